// The Windows build has no FreeType: the face is only checked to be a TrueType or OpenType file here,
// and the table checks of CheckFontBytes, which follow, guard the atlas builder.

#include <cstring>

#include "sandbox/gui/font_face_check.h"

namespace sandbox {

std::optional<std::string> FontFaceProblem(std::string_view bytes) {
    static constexpr const char* kSignatures[] = {"\x00\x01\x00\x00", "OTTO", "true"};
    if (bytes.size() >= 4) {
        for (const char* signature : kSignatures) {
            if (std::memcmp(bytes.data(), signature, 4) == 0) {
                return std::nullopt;
            }
        }
    }
    return "not a TrueType or OpenType font";
}

}  // namespace sandbox
