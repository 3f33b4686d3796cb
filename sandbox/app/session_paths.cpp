/*
 * Handles the options that play and window share, and readies the output folder.
 * SetSessionPathOption expects a name that IsSessionPathOption has accepted. Problems come back as
 * a message for the user, and an empty optional means success.
 */
#include "sandbox/app/session_paths.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "sandbox/game/display_size.h"

namespace sandbox::app {

bool IsSessionPathOption(const std::string& option) {
    return option == "--data" || option == "--plugin" || option == "--out" || option == "--resolution";
}

std::optional<std::string> SetSessionPathOption(SessionPaths& paths, const std::string& option,
                                                const std::string& value) {
    if (option == "--data") {
        paths.dataFolder = value;
    } else if (option == "--plugin") {
        paths.plugin = value;
    } else if (option == "--out") {
        // Whatever is none of the three names above is taken for --resolution, so a name added to
        // IsSessionPathOption needs its own branch before this one. The value is checked here but
        // kept as text.
        paths.outFolder = value;
    } else if (ReadDisplaySize(value)) {
        paths.resolution = value;
    } else {
        return "--resolution needs " + DisplaySizeExpected() + ", got " + value;
    }
    return std::nullopt;
}

std::optional<std::string> PrepareOutputFolder(const std::filesystem::path& folder) {
    const std::string named = "--out " + folder.string();
    std::error_code error;
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        return named + " is not a folder";
    }
    // Makes missing parent folders too, and a folder that already exists is no error. The call
    // sets `error` afresh, so nothing left by the checks above counts.
    std::filesystem::create_directories(folder, error);
    if (error) return named + " cannot be made into a folder: " + error.message();
    // A folder that was already there may still refuse new files; creating one takes search
    // permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return named + " cannot be written: " + std::generic_category().message(errno);
    }
    return std::nullopt;
}

}  // namespace sandbox::app
