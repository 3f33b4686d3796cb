/*
 * Takes fonts from request to atlas in two steps, joined by pending_ and ready_. Load checks the
 * file and queues its bytes under the font's name; ApplyPending, at the frame boundary, hands the
 * queue to the atlas and records the resulting pointers, which Get and later Loads answer from.
 * The mutex guards this shared state, but is let go while a file is read and while the console
 * sink runs.
 */
#include "sandbox/gui/font_registry.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "sandbox/console/bounded_file_read.h"
#include "sandbox/gui/font_file_check.h"

namespace sandbox {
namespace {

constexpr std::uintmax_t kLargestFontFile = std::uintmax_t{64} * 1024 * 1024;

// The file's bytes once they passed the font check, or the reason they did not.
[[nodiscard]] std::optional<std::string> ReadFontFile(const std::filesystem::path& path, float pixelSize,
                                                      std::vector<char>& out) {
    const BoundedFileRead file = ReadBoundedFile(path, kLargestFontFile);
    if (!file.bytes) {
        return file.reason;
    }
    if (auto problem = CheckFontBytes(*file.bytes, pixelSize)) {
        return problem;
    }
    // The output is filled only once the check has passed, so a failed read leaves it as it was.
    out.assign(file.bytes->begin(), file.bytes->end());
    return std::nullopt;
}

ImFontConfig LeanConfig() {
    ImFontConfig config;
    // Large glyphs gain nothing from horizontal oversampling, and it triples the atlas.
    config.OversampleH = 1;
    config.OversampleV = 1;
    return config;
}

}  // namespace

FontRegistry::FontRegistry(const std::filesystem::path& dataFolder, ConsoleSink say)
    : fontsFolder_(dataFolder / "fonts"), say_(std::move(say)) {}

std::pair<int, ImFont*> FontRegistry::Load(const std::string& name, const std::string& file, int size,
                                           const ImFontConfig* config, const ImWchar* ranges) {
    {
        std::lock_guard lock(mutex_);
        // Counted before the attempt, so requests that fail or repeat show up too.
        ++requestCount_;
        lastRequest_ = FontRequest{name, file, size, config != nullptr, ranges != nullptr};
    }
    auto answer = LoadAsAsked(name, file, size, config, ranges);
    std::lock_guard lock(mutex_);
    // The real load has already run, so a forced status changes the answer but not what was
    // queued, and the font pointer stays as found.
    if (forcedStatus_) {
        answer.first = *forcedStatus_;
    }
    return answer;
}

void FontRegistry::ForceAnswers(std::optional<int> status, bool lookupFails) {
    std::lock_guard lock(mutex_);
    forcedStatus_ = status;
    lookupFails_ = lookupFails;
}

// Must be called without the mutex held: it locks it itself, as does SayOnce, and a std::mutex
// cannot be locked twice by one thread.
std::pair<int, ImFont*> FontRegistry::LoadAsAsked(const std::string& name, const std::string& file, int size,
                                                  const ImFontConfig* config, const ImWchar* ranges) {
    {
        std::lock_guard lock(mutex_);
        // The name alone decides: asking for a known name with another file or size gets the font
        // already there.
        if (const auto it = ready_.find(name); it != ready_.end()) {
            return {kFontReady, it->second};
        }
        for (const Request& request : pending_) {
            if (request.name == name) {
                return {kFontQueued, nullptr};
            }
        }
    }
    if (size < 1 || size > kLargestFontPixels) {
        SayOnce(name, "Font \"" + name + "\" size " + std::to_string(size) + " is outside 1 to " +
                          std::to_string(kLargestFontPixels));
        return {kFontFailed, nullptr};
    }
    const std::filesystem::path path = fontsFolder_ / file;
    std::error_code error;
    // With the error code, a failing file system call does not throw and counts as a missing file.
    if (!std::filesystem::exists(path, error)) {
        SayOnce(name, "Font \"" + file + "\" is not in " + fontsFolder_.string());
        return {kFontFailed, nullptr};
    }

    Request request;
    request.name = name;
    request.sizePixels = static_cast<float>(size);
    request.config = config != nullptr ? *config : LeanConfig();
    // Read and checked without the lock, so a slow disk does not hold up the render side or other
    // lookups.
    if (const auto problem = ReadFontFile(path, request.sizePixels, request.fontData)) {
        SayOnce(name, "Font file \"" + path.string() + "\" could not be read as a font: " + *problem);
        return {kFontFailed, nullptr};
    }

    // Held from this second look until the request is queued, so two threads cannot both queue one
    // name.
    std::lock_guard lock(mutex_);
    // Another thread may have asked for the same name while the file was being read.
    if (const auto it = ready_.find(name); it != ready_.end()) {
        return {kFontReady, it->second};
    }
    for (const Request& queued : pending_) {
        if (queued.name == name) {
            return {kFontQueued, nullptr};
        }
    }
    if (ranges != nullptr) {
        // The caller's array may not outlive the call; the atlas needs it for every rebuild.
        std::vector<ImWchar> copy;
        // Ranges are pairs of first and last character, ended by a zero: 0x20, 0xFF, 0 is one
        // pair. The terminator is added back after the loop.
        for (const ImWchar* r = ranges; r[0] != 0 && r[1] != 0; r += 2) {
            copy.insert(copy.end(), {r[0], r[1]});
        }
        copy.push_back(0);
        // A deque leaves its elements in place when it grows at the end, so this pointer stays
        // valid. Copies are not removed, since the atlas goes on using them.
        request.ranges = rangeCopies_.emplace_back(std::move(copy)).data();
    }
    pending_.push_back(std::move(request));
    return {kFontQueued, nullptr};
}

ImFont* FontRegistry::Get(const std::string& name) const {
    std::lock_guard lock(mutex_);
    if (lookupFails_) {
        return nullptr;
    }
    // A font still waiting in pending_ is not found here; it appears after ApplyPending.
    const auto it = ready_.find(name);
    return it == ready_.end() ? nullptr : it->second;
}

std::size_t FontRegistry::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requestCount_;
}

std::optional<FontRequest> FontRegistry::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

bool FontRegistry::ApplyPending(ImFontAtlas& atlas) {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) {
        return false;
    }
    for (Request& request : pending_) {
        ImFontConfig config = request.config;
        // The atlas will release the data with ImGui's own allocator, so the bytes are copied into
        // memory from IM_ALLOC rather than lent from the request's vector.
        config.FontDataOwnedByAtlas = true;
        // A name longer than the field is cut, and still ends in a zero.
        std::snprintf(config.Name, sizeof(config.Name), "%s", request.name.c_str());
        void* data = IM_ALLOC(request.fontData.size());
        std::memcpy(data, request.fontData.data(), request.fontData.size());
        ready_[request.name] = atlas.AddFontFromMemoryTTF(data, static_cast<int>(request.fontData.size()),
                                                          request.sizePixels, &config, request.ranges);
    }
    pending_.clear();
    // Built once for the whole batch, with the lock still held, so another thread cannot fetch one
    // of these pointers before the build.
    atlas.Build();
    return true;
}

void FontRegistry::SayOnce(const std::string& name, const std::string& line) {
    {
        std::lock_guard lock(mutex_);
        // The key holds both name and line, so a font that later fails for another reason is
        // reported again.
        if (!said_.insert(name + '\n' + line).second) {
            return;
        }
    }
    // Called after the lock is released, so a sink that calls back into the registry does not
    // deadlock.
    if (say_) {
        say_(line);
    }
}

}  // namespace sandbox
