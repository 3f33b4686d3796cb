/*
 * Reads the arguments of play in one pass from left to right, ending at the first help request or
 * error. Options that play shares with window are recognised and stored by the session path
 * functions.
 */
#include "sandbox/app/play_options.h"

#include <optional>
#include <utility>

namespace sandbox::app {

ParsedPlayOptions ParsePlayOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultPlugin) {
    PlayOptions options;
    options.plugin = defaultPlugin;
    std::optional<std::string> script;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--help" || arg == "-h") return PlayHelpAsked{};
        if (arg == "--real-time") {
            options.realTime = true;
        } else if (IsSessionPathOption(arg)) {
            if (at + 1 >= args.size()) return PlayOptionsError{arg + " needs a value"};
            // Moving `at` on here uses up the value, so it is never looked at as an option itself:
            // `--out --real-time` names a folder called --real-time.
            if (auto error = SetSessionPathOption(options, arg, args[++at])) return PlayOptionsError{std::move(*error)};
        } else if (arg.starts_with("--")) {
            return PlayOptionsError{"unknown option " + arg};
        } else if (script) {
            return PlayOptionsError{"one script at a time, got " + *script + " and " + arg};
        } else {
            script = arg;
        }
    }
    if (!script) return PlayOptionsError{"play needs a SCRIPT"};
    options.script = *script;
    return options;
}

}  // namespace sandbox::app
