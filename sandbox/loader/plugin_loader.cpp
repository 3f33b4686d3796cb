/*
 * Loads plug-in libraries, starts their plug-in objects and takes them down again. Load checks the
 * file, opens it, checks its descriptor, creates the object and connects it to the host, then
 * calls onLoad; a failure before that connection goes through Refuse, which closes the library if
 * it was opened. The id from the host's NewOwner ties together the entry in loaded_, the plug-in's
 * wrappers and its windows, and is what Unload and the lookups take. Closing the library comes
 * last, since the object's code and the descriptor lie in it.
 */
#include "sandbox/loader/plugin_loader.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "sandbox/game/exception_text.h"
#include "sandbox/loader/shared_library.h"
#include "sandbox/loader/unload_sequence.h"

namespace sandbox {

using BakkesMod::Plugin::BakkesModPlugin;
using BakkesMod::Plugin::PluginDescriptor;

namespace {

// Gives the first mismatch, or an empty string when the descriptor is acceptable. Load and Release
// call the two entries without a null test, so both must be present here.
std::string Checked(const PluginDescriptor& descriptor) {
    if (descriptor.interfaceVersion != BakkesMod::Plugin::kPluginInterfaceVersion) {
        return fmt::format("it was built for plug-in interface version {}, the host speaks version {}",
                           descriptor.interfaceVersion, BakkesMod::Plugin::kPluginInterfaceVersion);
    }
    if (descriptor.pluginKind != BakkesMod::Plugin::kPluginKindStandard) {
        return fmt::format("its plug-in kind is {}, the host loads kind {}", descriptor.pluginKind,
                           BakkesMod::Plugin::kPluginKindStandard);
    }
    if (descriptor.createEntry == nullptr || descriptor.releaseEntry == nullptr) {
        return "its descriptor lacks the create or release entry";
    }
    return {};
}

}  // namespace

// Keeps a reference, and the destructor still unloads through it, so the host must outlive the
// loader.
PluginLoader::PluginLoader(Host& host) : host_(host) {}

PluginLoader::~PluginLoader() { UnloadAll(); }

// Pass null for handle when the library has not been opened yet; with a handle, the library is
// closed here and the caller must not use it again.
void PluginLoader::Refuse(const std::filesystem::path& library, const std::string& reason, void* handle) {
    lastRefusal_ = reason;
    host_.Note(fmt::format("Cannot load plug-in {}: {}", library.string(), reason));
    if (handle != nullptr) {
        if (const auto problem = CloseLibrary(handle)) {
            host_.Note(fmt::format("The refused plug-in {} is still loaded: {}", library.string(), *problem));
        }
    }
}

std::optional<std::uint64_t> PluginLoader::Load(const std::filesystem::path& library,
                                                const std::filesystem::path& shownAs) {
    // Messages and the stored entry use this name, while the file tests and the opening use
    // library. The two differ when the caller passes shownAs.
    const std::filesystem::path& shown = shownAs.empty() ? library : shownAs;
    std::error_code error;
    if (!std::filesystem::is_regular_file(library, error)) {
        const bool folder = std::filesystem::is_directory(library, error);
        Refuse(shown, folder ? "it is a folder, not a library file" : "no such file", nullptr);
        return std::nullopt;
    }
    // Runs before OpenLibrary, so a file with a known problem is not opened at all.
    if (const auto problem = LibraryImageProblem(library)) {
        Refuse(shown, *problem, nullptr);
        return std::nullopt;
    }
    const OpenedLibrary opened = OpenLibrary(library);
    if (opened.handle == nullptr) {
        Refuse(shown, fmt::format("not a loadable library ({})", opened.error), nullptr);
        return std::nullopt;
    }
    void* handle = opened.handle;
    // The symbol is data, not a function: its address is the descriptor itself, valid while the
    // library stays open.
    const auto* descriptor = static_cast<const PluginDescriptor*>(FindLibrarySymbol(handle, "exports"));
    if (descriptor == nullptr) {
        Refuse(shown, "it exports no plug-in descriptor \"exports\"", handle);
        return std::nullopt;
    }
    if (const std::string problem = Checked(*descriptor); !problem.empty()) {
        Refuse(shown, problem, handle);
        return std::nullopt;
    }
    std::shared_ptr<BakkesModPlugin> plugin;
    try {
        // The entry gives a pointer to a shared_ptr. Copying it gives the host its own reference;
        // a null pointer and an empty shared_ptr both end in the refusal below.
        std::shared_ptr<BakkesModPlugin>* shared = descriptor->createEntry();
        if (shared != nullptr) {
            plugin = *shared;
        }
    } catch (...) {
        Refuse(shown, fmt::format("its create entry failed: {}", ExceptionText(std::current_exception())), handle);
        return std::nullopt;
    }
    if (!plugin) {
        Refuse(shown, "its create entry gave no plug-in object", handle);
        return std::nullopt;
    }

    Loaded loaded;
    loaded.owner = host_.NewOwner();
    loaded.shownAs = shown;
    loaded.library = handle;
    loaded.descriptor = descriptor;
    loaded.plugin = plugin;
    // Both wrappers carry the owner id and are set before onLoad, which may already use them.
    plugin->cvarManager = host_.MakeCVarManager(loaded.owner);
    plugin->gameWrapper = host_.MakeGameWrapper(loaded.owner);
    // Stored before onLoad, so Plugin and TypeName find the id while it runs, and an onLoad that
    // throws still leaves an entry for Unload.
    loaded_.push_back(loaded);
    try {
        plugin->onLoad();
    } catch (...) {
        // What it registered before failing stays, as it would in the game.
        host_.Note(fmt::format("Plug-in {} failed while loading: {}", shown.string(),
                               ExceptionText(std::current_exception())));
    }
    // Reached after a failed onLoad as well: the plug-in still gets its windows and Load still
    // returns its id.
    host_.AddPluginWindows(loaded.owner, plugin.get());
    host_.Note(fmt::format("Loaded plug-in {} {} from {}", descriptor->typeName != nullptr ? descriptor->typeName : "?",
                           descriptor->versionText != nullptr ? descriptor->versionText : "?", shown.string()));
    return loaded.owner;
}

void PluginLoader::Release(Loaded& loaded) {
    // The callback gives up this entry's reference before releaseEntry is called. Both steps need
    // the library's code, so CloseLibrary must stay after the sequence.
    RunUnloadSequence(host_, loaded.owner, *loaded.plugin, loaded.shownAs.string(), [&loaded] {
        loaded.plugin.reset();
        loaded.descriptor->releaseEntry();
    });
    if (const auto problem = CloseLibrary(loaded.library)) {
        host_.Log(fmt::format("Plug-in {} is still loaded after its unload: {}", loaded.shownAs.string(), *problem));
    }
}

bool PluginLoader::Unload(std::uint64_t id) {
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->owner == id) {
            // The entry leaves loaded_ before Release runs, so lookups no longer find the plug-in
            // during its unload, and later changes to loaded_ cannot disturb the local copy.
            Loaded loaded = std::move(*it);
            loaded_.erase(it);
            Release(loaded);
            return true;
        }
    }
    return false;
}

void PluginLoader::UnloadAll() {
    while (!loaded_.empty()) {
        // Newest first: plug-ins loaded as A, B, C go as C, B, A. Unload removes the entry, which
        // is what ends the loop.
        Unload(loaded_.back().owner);
    }
}

// The pointer leads into loaded_, so use it at once and do not keep it across a load or unload.
const PluginLoader::Loaded* PluginLoader::Find(std::uint64_t id) const {
    const auto found =
        std::find_if(loaded_.begin(), loaded_.end(), [id](const Loaded& loaded) { return loaded.owner == id; });
    return found == loaded_.end() ? nullptr : &*found;
}

std::shared_ptr<BakkesModPlugin> PluginLoader::Plugin(std::uint64_t id) const {
    const Loaded* loaded = Find(id);
    // The caller shares ownership and should let go before Unload, as the object's code lives in
    // the library closed there.
    return loaded == nullptr ? nullptr : loaded->plugin;
}

std::string PluginLoader::TypeName(std::uint64_t id) const {
    const Loaded* loaded = Find(id);
    // Copies the text out of the descriptor. An unknown id and a missing name both give an empty
    // string.
    return loaded == nullptr || loaded->descriptor->typeName == nullptr ? std::string() : loaded->descriptor->typeName;
}

}  // namespace sandbox
