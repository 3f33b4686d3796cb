#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <imgui.h>

#include "sandbox/console/console_sink.h"

namespace sandbox {

// GuiManagerWrapper::LoadFont answers.
inline constexpr int kFontFailed = 0;
inline constexpr int kFontQueued = 1;  // in the atlas after the next frame boundary
inline constexpr int kFontReady = 2;

// Sizes outside this range would either assert in the atlas builder or make an atlas too large to upload.
inline constexpr int kLargestFontPixels = 512;

// What a plug-in asked LoadFont for.
struct FontRequest {
    std::string name;
    std::string file;
    int size = 0;
    bool withConfig = false;
    bool withRanges = false;

    bool operator==(const FontRequest&) const = default;
};

// The host's fonts by name. The game side asks for them; the render side adds them to the GUI atlas at
// its frame boundary, since the atlas may only change between frames.
class FontRegistry {
public:
    FontRegistry(const std::filesystem::path& dataFolder, ConsoleSink say);

    // Takes <data>/fonts/<file>, as the game's host does, and nothing else: a file that is missing or not
    // a font answers kFontFailed every time it is asked, with one console line saying why.
    std::pair<int, ImFont*> Load(const std::string& name, const std::string& file, int size, const ImFontConfig* config,
                                 const ImWchar* ranges);
    ImFont* Get(const std::string& name) const;
    // How often LoadFont was called, and the last call. Not a list: a plug-in without its font asks on
    // every frame, for as long as the window runs.
    std::size_t RequestCount() const;
    std::optional<FontRequest> LastRequest() const;
    // Fault mode: Load answers this status (with the font it has, or null) and Get finds nothing.
    void ForceAnswers(std::optional<int> status, bool lookupFails);

    // Render side, atlas unlocked: adds the waiting fonts. True when the atlas was rebuilt and its
    // texture needs uploading again.
    bool ApplyPending(ImFontAtlas& atlas);

private:
    struct Request {
        std::string name;
        std::vector<char> fontData;
        float sizePixels = 0.0f;
        ImFontConfig config;
        const ImWchar* ranges = nullptr;
    };

    std::pair<int, ImFont*> LoadAsAsked(const std::string& name, const std::string& file, int size,
                                        const ImFontConfig* config, const ImWchar* ranges);
    // Each line once per font name: the plug-in retries every frame until it has a font.
    void SayOnce(const std::string& name, const std::string& line);

    std::filesystem::path fontsFolder_;
    ConsoleSink say_;

    mutable std::mutex mutex_;
    std::map<std::string, ImFont*> ready_;
    std::vector<Request> pending_;
    std::deque<std::vector<ImWchar>> rangeCopies_;  // the atlas keeps pointers into these
    std::set<std::string> said_;                    // font name and line
    std::size_t requestCount_ = 0;
    std::optional<FontRequest> lastRequest_;
    std::optional<int> forcedStatus_;
    bool lookupFails_ = false;
};

}  // namespace sandbox
