#pragma once

#include <string_view>

namespace sandbox {

// Walks a text line by line: numbered from 1, without line ends (\n, \r\n or a lone \r, as editors on
// any system write them) and leading blanks. A UTF-8 byte-order mark at the start is not part of the
// first line. Blank lines are skipped. body(number, line) answers false to stop.
template <typename Body>
void ForEachTextLine(std::string_view text, Body&& body) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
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
