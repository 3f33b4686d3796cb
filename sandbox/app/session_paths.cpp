#include "sandbox/app/session_paths.h"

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
        paths.outFolder = value;
    } else if (ReadDisplaySize(value)) {
        paths.resolution = value;
    } else {
        return "--resolution needs " + DisplaySizeExpected() + ", got " + value;
    }
    return std::nullopt;
}

}  // namespace sandbox::app
