#pragma once

#include <string_view>

namespace sandbox {

// Walks a text line by line: numbered from 1, without line ends (\n or \r\n) and leading blanks.
// Blank lines are skipped. body(number, line) answers false to stop.
template <typename Body>
void ForEachTextLine(std::string_view text, Body&& body) {
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        if (!body(number, line.substr(first))) {
            return;
        }
    }
}

}  // namespace sandbox
