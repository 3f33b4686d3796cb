#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veltrace::test {

// A file's whole text; empty when it cannot be read.
inline std::string ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// How often `part` appears in `text`, without overlaps.
inline std::size_t CountIn(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

}  // namespace veltrace::test
