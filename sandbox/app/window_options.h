#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace sandbox::app {

struct WindowOptions {
    std::filesystem::path script;  // empty: no script
    bool exitAfterScript = false;
    std::filesystem::path dataFolder;  // empty: a temporary folder with the overlay icons
    std::filesystem::path plugin;
    std::filesystem::path outFolder = ".";
    std::string resolution = "1920x1080";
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
