#include "sandbox/app/play_options.h"

#include <optional>

#include "sandbox/game/display_size.h"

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
        } else if (arg == "--data" || arg == "--plugin" || arg == "--out" || arg == "--resolution") {
            if (at + 1 >= args.size()) return PlayOptionsError{arg + " needs a value"};
            const std::string& value = args[++at];
            if (arg == "--data") {
                options.dataFolder = value;
            } else if (arg == "--plugin") {
                options.plugin = value;
            } else if (arg == "--out") {
                options.outFolder = value;
            } else if (ReadDisplaySize(value)) {
                options.resolution = value;
            } else {
                return PlayOptionsError{"--resolution needs " + DisplaySizeExpected() + ", got " + value};
            }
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
