#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sandbox {

// Where the host's console lines go as they are logged (an echo to a terminal, a test's list).
using ConsoleSink = std::function<void(const std::string& line)>;

// The sandbox's own notes start with this; every other line is the game's console.
inline constexpr std::string_view kSandboxNotePrefix = "[sandbox] ";

// A console line as the programs print it: a note as it is, a line of the game's console after
// "[console] ".
inline std::string ShownConsoleLine(const std::string& line) {
    return line.starts_with(kSandboxNotePrefix) ? line : "[console] " + line;
}

}  // namespace sandbox
