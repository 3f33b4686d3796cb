/*
 * Converts saved variables between text and a sorted map, and moves an unusable file aside.
 * ReadFile passes the bytes of a bounded read to ParseText, which hands each line that is not a
 * comment to ParseLine. The first bad line ends the walk and discards the values already gathered,
 * so a caller gets the whole file or none of it. FormatText produces the same one-record-per-line
 * form.
 */
#include "sandbox/console/config_file.h"

#include <system_error>

#include <fmt/format.h>

#include "sandbox/console/bounded_file_read.h"
#include "sandbox/console/text_lines.h"

namespace sandbox::config {

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Parses `NAME "VALUE"`; answers what was expected when the line is not of that form.
std::optional<std::string> ParseLine(std::string_view line, Values& values) {
    // This position only moves forward: over the name, the blanks, the quoted value and the
    // trailing blanks.
    std::size_t at = 0;
    while (at < line.size() && IsNameCharacter(line[at])) {
        ++at;
    }
    if (at == 0) {
        return "expected a variable name";
    }
    std::string name(line.substr(0, at));
    if (at >= line.size() || (line[at] != ' ' && line[at] != '\t')) {
        return "expected a blank after the name";
    }
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    if (at >= line.size() || line[at] != '"') {
        return "expected a value in double quotes";
    }
    ++at;
    std::string value;
    bool closed = false;
    while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') {
            closed = true;
            break;
        }
        // A backslash takes the next character as it is, whatever it is: a\"b becomes a"b, and \n
        // becomes the letter n, not a line break.
        if (c == '\\' && at < line.size()) {
            value.push_back(line[at++]);
            continue;
        }
        value.push_back(c);
    }
    if (!closed) {
        return "expected a closing double quote";
    }
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
        ++at;
    }
    if (at != line.size()) {
        return "expected the end of the line after the value";
    }
    // Stored only once the whole line has passed. Assignment lets a later line for the same name
    // replace an earlier one.
    values[std::move(name)] = std::move(value);
    return std::nullopt;
}

}  // namespace

ReadResult ParseText(std::string_view text) {
    ReadResult result;
    ForEachTextLine(text, [&](int number, std::string_view line) {
        if (line.starts_with("//") || line.starts_with("#")) {
            return true;
        }
        // Tested before parsing, because ParseLine would accept a zero byte inside the quotes as
        // part of the value.
        if (line.find('\0') != std::string_view::npos) {
            result.error = fmt::format("line {}: expected text, found a zero byte", number);
        } else if (auto problem = ParseLine(line, result.values)) {
            result.error = fmt::format("line {}: {}", number, *problem);
        }
        return !result.error;
    });
    if (result.error) {
        result.values.clear();
    }
    return result;
}

ReadResult ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    // Only a certain absence counts as nothing saved. When the check itself fails, the read below
    // is still tried and supplies the reason.
    if (!std::filesystem::exists(file, error) && !error) {
        return {};
    }
    const BoundedFileRead read = ReadBoundedFile(file, kLargestConfigBytes);
    if (!read.bytes) {
        return {{}, read.reason, true};
    }
    return ParseText(*read.bytes);
}

// The map's order makes equal values give equal text. A value a"b\c is written as a\"b\\c, which
// ParseLine turns back.
std::string FormatText(const Values& values) {
    std::string text;
    for (const auto& [name, value] : values) {
        text += name;
        text += " \"";
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                text.push_back('\\');
            }
            // A line break inside a value would split the record; keep it on its line.
            text.push_back(c == '\n' || c == '\r' ? ' ' : c);
        }
        text += "\"\n";
    }
    return text;
}

// Takes the first free number from 1 to 999, so earlier set-aside files are kept: with .bad-1
// present, the file becomes .bad-2. Answers nothing when the rename fails or all the numbers are
// taken.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    for (int n = 1; n < 1000; ++n) {
        auto aside = std::filesystem::path(file).concat(fmt::format(".bad-{}", n));
        std::error_code error;
        if (std::filesystem::exists(aside, error)) {
            continue;
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            return std::nullopt;
        }
        return aside;
    }
    return std::nullopt;
}

}  // namespace sandbox::config
