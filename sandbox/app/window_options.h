#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "sandbox/app/session_paths.h"

namespace sandbox::app {

struct WindowOptions : SessionPaths {
    std::filesystem::path script;  // empty: no script
    bool exitAfterScript = false;
    // Reload the plug-in when its library file is replaced (a rebuild).
    bool watch = false;
    // The window's size, read from the resolution.
    int width = 1920;
    int height = 1080;
};

struct WindowHelpAsked {};
struct WindowOptionsError {
    std::string message;
};

using ParsedWindowOptions = std::variant<WindowOptions, WindowHelpAsked, WindowOptionsError>;

// The arguments after `window`; defaultPlugin stands in when --plugin is not given.
ParsedWindowOptions ParseWindowOptions(const std::vector<std::string>& args, const std::filesystem::path& defaultPlugin);

}  // namespace sandbox::app
