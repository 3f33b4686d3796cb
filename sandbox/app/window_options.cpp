#include "sandbox/app/window_options.h"

#include <charconv>
#include <optional>
#include <string>

#include "sandbox/frames/frame_image.h"

namespace sandbox::app {

namespace {

std::optional<int> Side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > frames::kLargestFrameSide) {
        return std::nullopt;
    }
    return value;
}

bool ReadResolution(const std::string& text, WindowOptions& options) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto width = Side(std::string_view(text).substr(0, x));
    const auto height = Side(std::string_view(text).substr(x + 1));
    if (!width || !height) return false;
    options.resolution = text;
    options.width = *width;
    options.height = *height;
    return true;
}

}  // namespace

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
        } else if (!ReadResolution(value, options)) {
            return WindowOptionsError{"--resolution needs WIDTHxHEIGHT, each 1 to " +
                                      std::to_string(frames::kLargestFrameSide) + " (e.g. 1280x720), got " + value};
        }
    }
    if (options.exitAfterScript && options.script.empty()) {
        return WindowOptionsError{"--exit-after-script needs --script FILE"};
    }
    return options;
}

}  // namespace sandbox::app
