#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox::app {

// What `play` and `window` both take: where the session's files are and the screen it plays on.
struct SessionPaths {
    std::filesystem::path dataFolder;  // empty: a temporary folder with the overlay's icons
    std::filesystem::path plugin;
    std::filesystem::path outFolder = ".";
    std::string resolution = "1920x1080";
};

// --data, --plugin, --out and --resolution: the options that take a value for SessionPaths.
bool IsSessionPathOption(const std::string& option);

// Stores one of those options' value; says what is wrong with the value when it cannot.
std::optional<std::string> SetSessionPathOption(SessionPaths& paths, const std::string& option,
                                                const std::string& value);

// Makes the output folder when it does not exist yet; answers why it cannot hold the session's files
// (not a folder, cannot be made, cannot be written), or nothing when it can.
std::optional<std::string> PrepareOutputFolder(const std::filesystem::path& folder);

}  // namespace sandbox::app
