#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The parts of a TrueType file that stb_truetype reads for the glyphs an atlas builds. stb_truetype
// trusts every offset and length in them; these readers check each one against the bytes.
namespace sandbox::font {

// A big-endian number of 1 to 4 bytes at `at`; the caller has checked that they lie inside.
inline std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The first face's tables; empty when the directory, or a table it lists, is not inside the bytes.
std::optional<std::map<std::string, Table>> TablesOf(std::string_view bytes);

// stb_truetype reads a glyph's outline, box and metrics without bounds checks: every byte it would
// read for the glyph must lie inside its table.
class GlyphData {
public:
    GlyphData(std::string_view bytes, std::map<std::string, Table> tables);

    // The tables the atlas builder reads are there and long enough for the fields it reads.
    bool Usable() const;
    bool GlyphInside(std::uint32_t glyph, int depth = 0) const;

private:
    Table Get(const char* tag) const { return tables_.at(tag); }
    bool MetricsInside(std::uint32_t glyph) const;
    bool OutlineInside(std::size_t at, std::size_t end, int depth) const;
    bool ComponentsInside(std::size_t at, std::size_t end, int depth) const;

    std::string_view bytes_;
    std::map<std::string, Table> tables_;
};

}  // namespace sandbox::font
