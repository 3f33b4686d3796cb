/*
 * Turns the command lines of play and window into options, writes their help from the same table,
 * and readies the places a run writes in. WalkArguments checks each option against kOptions and
 * hands it to the program's callbacks; settings both programs share end in SetStageOption. The
 * answer is the options, a request for help or the first problem found. Folders and the log file
 * are made later, when PrepareStageFolders gets the parsed options and records the folders it
 * makes in MadeFolders.
 */
#include "sandbox/stage/options.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "sandbox/game/display_size.h"
#include "sandbox/stage/writable_folder.h"

namespace sandbox::app {

namespace {

// Every option of both programs, and what each program's --help says of it: the parser and the help
// read this one table. An empty help leaves the option out of that program; a help's lines after the
// first go under it, and {plugin} stands for the default plug-in library.
struct OptionRule {
    std::string_view name;
    std::string_view value;  // empty: the option takes no value
    std::string_view playHelp;
    std::string_view windowHelp;

    bool Of(Program program) const { return !(program == Program::Play ? playHelp : windowHelp).empty(); }
    bool TakesValue() const { return !value.empty(); }
};
// Stands in windowHelp for the text of playHelp. It must not be empty, or Of would leave the
// option out of window.
constexpr std::string_view kSameAsPlay = "=";
// Help and synopsis list the options in this order. A new entry also needs a branch in
// SetStageOption or in its program's callback, since the parser passes on whatever is listed here.
constexpr OptionRule kOptions[] = {
    {"--script", "FILE", "", "play the script's events (the format of play --help); wait takes real seconds"},
    {"--exit-after-script", "", "", "when the script is done, print the counters and exit"},
    {"--watch", "", "",
     "when the plug-in library file is replaced (a rebuild), unload the plug-in\n"
     "and load the new file between two frames; settings are kept"},
    {"--data", "DIR", "the host's data folder, kept between runs (default: a temporary folder)", kSameAsPlay},
    {"--cfg", "DIR", "where config.cfg is saved (default: cfg/ beside --data, as in the game)", kSameAsPlay},
    {"--plugin", "PATH", "plug-in library (default: {plugin})", kSameAsPlay},
    {"--out", "DIR",
     "folder for screenshots, timelines and summaries; a script writes nowhere\nelse (default: the current folder)",
     "folder for screenshots and summaries; a script writes nowhere else\n(default: the current folder)"},
    {"--resolution", "WxH", "video settings resolution (default: 1920x1080)",
     "video settings resolution and window size (default: 1920x1080)"},
    {"--log", "FILE",
     "write what standard output shows to FILE as well, line for line (the\nfile is made or emptied first)",
     kSameAsPlay},
    {"--real-time", "", "use the real monotonic clock instead of virtual time", ""},
    {"--whole-window-screenshots", "", "",
     "screenshot takes the whole window as shown, the hint bar and the F6\n"
     "console included (default: the game's view, as play's screenshots: the\n"
     "overlay and the host's settings window when open, without the sandbox's\n"
     "hint bar and console)"},
};

std::string_view HelpOf(const OptionRule& rule, Program program) {
    if (program == Program::Play) {
        return rule.playHelp;
    }
    return rule.windowHelp == kSameAsPlay ? rule.playHelp : rule.windowHelp;
}

std::string Named(const OptionRule& rule) {
    return rule.TakesValue() ? fmt::format("{} {}", rule.name, rule.value) : std::string(rule.name);
}

const OptionRule* FindOption(std::string_view name) {
    for (const OptionRule& rule : kOptions) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// A value-less option is stored as "".
using SetOption = std::function<std::optional<std::string>(std::string_view option, const std::string& value)>;
using TakeArgument = std::function<std::optional<std::string>(const std::string& argument)>;

// Walks the arguments of one program: its options go to `set`, other words to `take`. Answers the
// first problem, or nothing; `help` tells whether --help was asked for.
[[nodiscard]] std::optional<std::string> WalkArguments(Program program, const std::vector<std::string>& args,
                                                       bool& help, const SetOption& set, const TakeArgument& take) {
    const std::string_view own = program == Program::Play ? "play" : "window";
    const std::string_view other = program == Program::Play ? "window" : "play";
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        // Help ends the walk at once: arguments after it are not looked at, while a problem before
        // it has already been answered.
        if (arg == "--help" || arg == "-h") {
            help = true;
            return std::nullopt;
        }
        // An empty argument has no dash either, so it goes to take like a script name.
        if (!arg.starts_with("-")) {
            if (auto problem = take(arg)) {
                return problem;
            }
            continue;
        }
        const OptionRule* rule = FindOption(arg);
        if (rule == nullptr) {
            return "unknown option " + arg;
        }
        // One table for both programs lets a misplaced option be told from an unknown one: play
        // --watch is answered as an option of window.
        if (!rule->Of(program)) {
            return arg + " is an option of `" + std::string(other) + "`, not of `" + std::string(own) + "`";
        }
        if (!rule->TakesValue()) {
            if (auto problem = set(arg, "")) {
                return problem;
            }
            continue;
        }
        if (at + 1 >= args.size()) {
            return arg + " needs a value";
        }
        // The next argument is the value whatever it looks like, so --out --log names a folder
        // called --log. Advancing at keeps the value from being read as an option itself.
        if (auto problem = set(arg, args[++at])) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SetStageOption(StageOptions& options, std::string_view option, const std::string& value) {
    if (option == "--data") {
        options.dataFolder = value;
    } else if (option == "--plugin") {
        options.plugin = value;
    } else if (option == "--out") {
        options.outFolder = value;
    } else if (option == "--log") {
        options.logFile = value;
    } else if (option == "--cfg") {
        options.configFolder = value;
    } else if (ReadDisplaySize(value)) {
        // Whatever is left is taken for --resolution without a test of the name, so an option not
        // handled above or by the caller would be read as a size. The text is kept as given;
        // window reads the numbers from it later.
        options.resolution = value;
    } else {
        return "--resolution needs " + DisplaySizeExpected() + ", got " + value;
    }
    return std::nullopt;
}

}  // namespace

std::string OptionsHelp(Program program, std::string_view defaultPlugin) {
    // A name longer than this puts its help on the next line.
    constexpr std::size_t kLongest = 20;
    std::size_t width = 0;
    // The column is as wide as the longest name that still fits. For play that is --resolution WxH
    // with 16 characters, so its help starts after 20, two spaces on each side included. For
    // window it is --exit-after-script with 19, while --whole-window-screenshots, with 26, goes on
    // a line of its own.
    for (const OptionRule& rule : kOptions) {
        if (rule.Of(program) && Named(rule).size() <= kLongest) {
            width = std::max(width, Named(rule).size());
        }
    }
    const std::string indent(2 + width + 2, ' ');
    std::string text;
    for (const OptionRule& rule : kOptions) {
        if (!rule.Of(program)) {
            continue;
        }
        std::string help(HelpOf(rule, program));
        // 8 is the length of {plugin}; the first occurrence in a help text is replaced.
        if (const auto at = help.find("{plugin}"); at != std::string::npos) {
            help.replace(at, 8, defaultPlugin);
        }
        const std::string named = Named(rule);
        text +=
            named.size() <= kLongest ? fmt::format("  {:<{}}  ", named, width) : fmt::format("  {}\n{}", named, indent);
        // Each pass moves one line with its newline from help to text and adds the indent for the
        // next, so what remains at the end is the last line, without a newline.
        for (auto end = help.find('\n'); end != std::string::npos; end = help.find('\n')) {
            text += help.substr(0, end + 1) + indent;
            help.erase(0, end + 1);
        }
        text += help + '\n';
    }
    return text + fmt::format("  {:<{}}  this text\n", "--help", width);
}

std::string OptionsSynopsis(Program program) {
    std::string text;
    for (const OptionRule& rule : kOptions) {
        if (rule.Of(program)) {
            text += fmt::format("{}[{}]", text.empty() ? "" : " ", Named(rule));
        }
    }
    return text;
}

ParsedOptions<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            const std::filesystem::path& defaultPlugin) {
    PlayOptions options;
    // Set before the walk, so that --plugin can replace it.
    options.plugin = defaultPlugin;
    std::optional<std::string> script;
    bool help = false;
    const auto problem = WalkArguments(
        Program::Play, args, help,
        [&](std::string_view option, const std::string& value) -> std::optional<std::string> {
            if (option == "--real-time") {
                options.realTime = true;
                return std::nullopt;
            }
            return SetStageOption(options, option, value);
        },
        [&](const std::string& argument) -> std::optional<std::string> {
            if (script) {
                return "one script at a time, got " + *script + " and " + argument;
            }
            script = argument;
            return std::nullopt;
        });
    // Help is looked at first, so play --help is answered without a SCRIPT.
    if (help) {
        return HelpAsked{};
    }
    if (problem) {
        return OptionsError{*problem};
    }
    if (!script) {
        return OptionsError{"play needs a SCRIPT"};
    }
    options.script = *script;
    return options;
}

ParsedOptions<WindowOptions> ParseWindowOptions(const std::vector<std::string>& args,
                                                const std::filesystem::path& defaultPlugin) {
    WindowOptions options;
    options.plugin = defaultPlugin;
    bool help = false;
    const auto problem = WalkArguments(
        Program::Window, args, help,
        [&](std::string_view option, const std::string& value) -> std::optional<std::string> {
            if (option == "--script") {
                options.script = value;
            } else if (option == "--watch") {
                options.watch = true;
            } else if (option == "--exit-after-script") {
                options.exitAfterScript = true;
            } else if (option == "--whole-window-screenshots") {
                options.wholeWindowScreenshots = true;
            } else {
                return SetStageOption(options, option, value);
            }
            return std::nullopt;
        },
        [](const std::string& argument) -> std::optional<std::string> {
            return "window takes no SCRIPT argument; use --script " + argument;
        });
    if (help) {
        return HelpAsked{};
    }
    if (problem) {
        return OptionsError{*problem};
    }
    // A size given with --resolution has already passed this same check in SetStageOption, so here
    // it is read again for its numbers.
    if (const auto size = ReadDisplaySize(options.resolution)) {
        options.width = size->width;
        options.height = size->height;
    }
    // Checked after the walk, so the two options may come in either order.
    if (options.exitAfterScript && options.script.empty()) {
        return OptionsError{"--exit-after-script needs --script FILE"};
    }
    return options;
}

namespace {

std::optional<std::string> PrepareFolder(const std::string& option, const std::filesystem::path& folder,
                                         MadeFolders& made) {
    const std::string named = option + " " + folder.string();
    std::error_code error;
    // An error here reads as a folder that does not exist; Make then tries to create it and
    // answers the system's reason if that fails.
    const bool exists = std::filesystem::exists(folder, error);
    if (exists && !std::filesystem::is_directory(folder, error)) {
        return named + " is not a folder";
    }
    if (!exists) {
        if (const auto failure = made.Make(option, folder)) {
            return named + " cannot be made into a folder: " + failure.message();
        }
    }
    // A folder made just now is tested too; when it fails the test it stays in made, which removes
    // it unless Keep is called.
    if (auto problem = FolderWriteProblem(folder)) {
        return named + " cannot be written: " + *problem;
    }
    return std::nullopt;
}

// The run writes the file from the start, so it is made (or emptied) now, when a failure is still a
// bad option rather than a console lost half-way.
std::optional<std::string> PrepareLogFile(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return "--log " + file.string() + " is a folder";
    }
    // The stream itself carries no reason, so errno is cleared first: a value left by an earlier
    // call would otherwise be reported as the cause.
    errno = 0;
    if (!std::ofstream(file, std::ios::trunc)) {
        return "--log " + file.string() + " cannot be written: " +
               (errno != 0 ? std::generic_category().message(errno) : std::string("cannot open it"));
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path ConfigFolderBeside(const std::filesystem::path& dataFolder) {
    std::filesystem::path data = std::filesystem::absolute(dataFolder).lexically_normal();
    // Normalising keeps a trailing slash, which leaves an empty file name: /games/data/ is cut to
    // /games/data here, and the answer is /games/cfg. Without this step it would be
    // /games/data/cfg, inside the data folder.
    if (data.filename().empty()) {
        data = data.parent_path();  // "data/" names the folder data
    }
    return data.parent_path() / "cfg";
}

// The first problem ends the work, and folders made before it are left to made to remove. The log
// comes last, so a refused folder leaves an earlier log's contents alone, and the log may lie in a
// folder made here.
std::optional<std::string> PrepareStageFolders(const StageOptions& options, MadeFolders& made) {
    if (auto problem = PrepareFolder("--out", options.outFolder, made)) {
        return problem;
    }
    if (!options.dataFolder.empty()) {
        if (auto problem = PrepareFolder("--data", options.dataFolder, made)) {
            return problem;
        }
    }
    if (options.logFile.empty()) {
        return std::nullopt;
    }
    return PrepareLogFile(options.logFile);
}

}  // namespace sandbox::app
