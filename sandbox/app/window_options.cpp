#include "sandbox/app/window_options.h"

#include <optional>
#include <string>

#include "sandbox/game/display_size.h"

namespace sandbox::app {

ParsedWindowOptions ParseWindowOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultPlugin) {
    WindowOptions options;
    options.plugin = defaultPlugin;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--help" || arg == "-h") return WindowHelpAsked{};
        if (arg == "--exit-after-script") {
            options.exitAfterScript = true;
            continue;
        }
        if (arg != "--script" && arg != "--data" && arg != "--plugin" && arg != "--out" && arg != "--resolution") {
            return WindowOptionsError{arg.starts_with("-") ? "unknown option " + arg
                                                           : "window takes no SCRIPT argument; use --script " + arg};
        }
        if (at + 1 >= args.size()) return WindowOptionsError{arg + " needs a value"};
        const std::string& value = args[++at];
        if (arg == "--script") {
            options.script = value;
        } else if (arg == "--data") {
            options.dataFolder = value;
        } else if (arg == "--plugin") {
            options.plugin = value;
        } else if (arg == "--out") {
            options.outFolder = value;
        } else if (const auto size = ReadDisplaySize(value)) {
            options.resolution = value;
            options.width = size->width;
            options.height = size->height;
        } else {
            return WindowOptionsError{"--resolution needs " + DisplaySizeExpected() + ", got " + value};
        }
    }
    if (options.exitAfterScript && options.script.empty()) {
        return WindowOptionsError{"--exit-after-script needs --script FILE"};
    }
    return options;
}

}  // namespace sandbox::app
