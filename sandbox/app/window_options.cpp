/*
 * Reads the arguments of window in one pass, ending at the first help request or error, and then
 * makes the checks that need the complete set. Switches are dealt with first, so whatever is left
 * must be an option with a value.
 */
#include "sandbox/app/window_options.h"

#include <optional>
#include <string>
#include <utility>

#include "sandbox/game/display_size.h"

namespace sandbox::app {

ParsedWindowOptions ParseWindowOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultPlugin) {
    WindowOptions options;
    options.plugin = defaultPlugin;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string& arg = args[at];
        if (arg == "--help" || arg == "-h") return WindowHelpAsked{};
        if (arg == "--exit-after-script" || arg == "--watch") {
            (arg == "--watch" ? options.watch : options.exitAfterScript) = true;
            continue;
        }
        if (arg != "--script" && !IsSessionPathOption(arg)) {
            // A bare word gets a hint instead: `window demo.vts` is told to use --script demo.vts.
            return WindowOptionsError{arg.starts_with("-") ? "unknown option " + arg
                                                           : "window takes no SCRIPT argument; use --script " + arg};
        }
        if (at + 1 >= args.size()) return WindowOptionsError{arg + " needs a value"};
        const std::string& value = args[++at];
        if (arg == "--script") {
            options.script = value;
        } else if (auto error = SetSessionPathOption(options, arg, value)) {
            return WindowOptionsError{std::move(*error)};
        }
    }
    // Done after the loop, so it covers the default resolution as well as the last one given.
    if (const auto size = ReadDisplaySize(options.resolution)) {
        options.width = size->width;
        options.height = size->height;
    }
    // Also waits for the end, so the two options may come in either order. An empty --script value
    // counts as none.
    if (options.exitAfterScript && options.script.empty()) {
        return WindowOptionsError{"--exit-after-script needs --script FILE"};
    }
    return options;
}

}  // namespace sandbox::app
