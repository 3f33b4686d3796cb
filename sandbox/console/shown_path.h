#pragma once

#include <filesystem>
#include <string>

namespace sandbox {

// A joined path as the programs print it. On Windows, a folder given as "out/wine" joined with a name
// is "out/wine\x.png"; a path that holds a '/' is shown with '/' throughout, so the line reads as the
// user wrote the folder, and as Linux's run prints it.
inline std::string ShownPath(const std::filesystem::path& path) {
    if constexpr (std::filesystem::path::preferred_separator == '\\') {
        const std::string text = path.string();
        return text.find('/') == std::string::npos ? text : path.generic_string();
    } else {
        return path.string();
    }
}

}  // namespace sandbox
