/*
 * Decides whether a console line is a known one, first against six whole texts, then by two
 * patterns that leave the variable part unchecked.
 */
#include "plugin_lines.h"

#include <array>
#include <string_view>

namespace veltrace::fuzz {

bool IsPluginLine(const std::string& line) {
    static constexpr std::array<std::string_view, 6> kExact = {
        "Null controller", "Null player PRI",           "TRYING TO LOAD FONTS......", "FAIL",
        "Font Loading...", "Font Successfully Loaded.",
    };
    for (const std::string_view exact : kExact) {
        if (line == exact) {
            return true;
        }
    }
    const std::string_view text(line);
    if (text.starts_with("Cannot read the screen resolution \"")) {
        return true;
    }
    // Both markers may share a space, so "Veltrace: stopped: x" passes too.
    return text.starts_with("Veltrace: ") && text.find(" stopped: ") != std::string_view::npos;
}

}  // namespace veltrace::fuzz
