#include "sandbox/stage/options.h"

#include <cerrno>
#include <fstream>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

#include "sandbox/game/display_size.h"
#include "sandbox/stage/writable_folder.h"

namespace sandbox::app {

namespace {

enum class Program { Play, Window };

// Every option of both programs.
struct OptionRule {
    std::string_view name;
    bool play;
    bool window;
    bool takesValue;
};
constexpr OptionRule kOptions[] = {
    {"--data", true, true, true},
    {"--plugin", true, true, true},
    {"--out", true, true, true},
    {"--resolution", true, true, true},
    {"--log", true, true, true},
    {"--cfg", true, true, true},
    {"--real-time", true, false, false},
    {"--script", false, true, true},
    {"--exit-after-script", false, true, false},
    {"--watch", false, true, false},
    {"--whole-window-screenshots", false, true, false},
};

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
        if (arg == "--help" || arg == "-h") {
            help = true;
            return std::nullopt;
        }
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
        if (!(program == Program::Play ? rule->play : rule->window)) {
            return arg + " is an option of `" + std::string(other) + "`, not of `" + std::string(own) + "`";
        }
        if (!rule->takesValue) {
            if (auto problem = set(arg, "")) {
                return problem;
            }
            continue;
        }
        if (at + 1 >= args.size()) {
            return arg + " needs a value";
        }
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
        options.resolution = value;
    } else {
        return "--resolution needs " + DisplaySizeExpected() + ", got " + value;
    }
    return std::nullopt;
}

}  // namespace

ParsedOptions<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args,
                                            const std::filesystem::path& defaultPlugin) {
    PlayOptions options;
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
    if (const auto size = ReadDisplaySize(options.resolution)) {
        options.width = size->width;
        options.height = size->height;
    }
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
    const bool exists = std::filesystem::exists(folder, error);
    if (exists && !std::filesystem::is_directory(folder, error)) {
        return named + " is not a folder";
    }
    if (!exists) {
        if (const auto failure = made.Make(option, folder)) {
            return named + " cannot be made into a folder: " + failure.message();
        }
    }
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
    if (data.filename().empty()) {
        data = data.parent_path();  // "data/" names the folder data
    }
    return data.parent_path() / "cfg";
}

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
