#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sandbox/gui/font_tables.h"

namespace sandbox::font {

// stb_truetype's character lookup, with every read checked against the bytes: stb_truetype itself
// trusts the character map's lengths and search fields.
class CharacterMap {
public:
    explicit CharacterMap(std::string_view bytes) : bytes_(bytes) {}

    // Picks the map as stb_truetype does: the last Unicode one. False when the records leave the table.
    bool Find(const Table& cmap);
    // The glyph stb_truetype finds for a character (0: none), or nothing when its reads would leave
    // the bytes or the map is of a kind it does not read.
    std::optional<std::uint32_t> Glyph(std::uint32_t codepoint) const;

private:
    std::optional<std::uint32_t> Read(std::uint64_t at, int size) const;
    std::optional<std::uint32_t> SegmentGlyph(std::uint32_t codepoint) const;
    std::optional<std::uint32_t> GroupGlyph(std::uint32_t codepoint, bool sequential) const;

    std::string_view bytes_;
    std::uint64_t map_ = 0;
};

}  // namespace sandbox::font
