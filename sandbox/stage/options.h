#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sandbox/stage/made_folders.h"

namespace sandbox::app {

// What `play` and `window` both take: where the run's files are and the screen it plays on.
struct StageOptions {
    std::filesystem::path dataFolder;  // empty: a temporary folder with the plug-in's assets
    std::filesystem::path plugin;
    std::filesystem::path outFolder = ".";
    std::string resolution = "1920x1080";
    std::filesystem::path logFile;  // empty: the console goes to standard output only
    // Where the saved console variables go; empty: cfg/ beside a --data folder, as the game's host
    // keeps them, or inside the temporary data folder.
    std::filesystem::path configFolder;
};

// The game's host keeps cfg/ beside its data/ folder.
std::filesystem::path ConfigFolderBeside(const std::filesystem::path& dataFolder);

struct PlayOptions : StageOptions {
    std::filesystem::path script;
    bool realTime = false;
};

struct WindowOptions : StageOptions {
    std::filesystem::path script;  // empty: no script
    bool exitAfterScript = false;
    // Reload the plug-in when its library file is replaced (a rebuild).
    bool watch = false;
    // A screenshot takes the whole window, the hint bar and the host's panels included, rather than
    // the game's view that play's screenshots are.
    bool wholeWindowScreenshots = false;
    // The window's size, read from the resolution.
    int width = 1920;
    int height = 1080;
};

struct HelpAsked {};
struct OptionsError {
    std::string message;
};

template <typename Options>
using ParsedOptions = std::variant<Options, HelpAsked, OptionsError>;

enum class Program { Play, Window };

// The program's options as its --help lists them (name, value, what it does; --help last), from the
// table the parser reads; defaultPlugin is said as --plugin's default.
std::string OptionsHelp(Program program, std::string_view defaultPlugin);
// The same as a usage line's words: "[--data DIR] [--cfg DIR] ...".
std::string OptionsSynopsis(Program program);

// The arguments after `play` or `window`; defaultPlugin stands in when --plugin is not given. One
// parser knows both programs' options, so an option of the other program is named as such.
ParsedOptions<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            const std::filesystem::path& defaultPlugin);
ParsedOptions<WindowOptions> ParseWindowOptions(const std::vector<std::string>& args,
                                                const std::filesystem::path& defaultPlugin);

// The places a run writes in: --out, --data when one is named, and the --log file. A folder is made
// when it does not exist yet, into `made` (removed again unless the run keeps it); the log file is made
// or emptied. Answers why one cannot be used (not a folder, cannot be made, cannot be written), or
// nothing when all can.
[[nodiscard]] std::optional<std::string> PrepareStageFolders(const StageOptions& options, MadeFolders& made);

}  // namespace sandbox::app
