/*
 * Asks fontconfig for the file of its best monospaced outline font and remembers the answer, an
 * empty one included, for the rest of the process.
 */
#include <fontconfig/fontconfig.h>

#include "sandbox/gui/font_registry.h"

namespace sandbox {
namespace {

// Works on a configuration of its own and destroys it on the way out, along with both patterns.
std::filesystem::path AskFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return {};
    std::filesystem::path found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace:spacing=mono:outline=true"));
    if (pattern != nullptr) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        // Checks for a match before asking for its file; the path is copied out because the
        // pattern owns the text.
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            found = reinterpret_cast<const char*>(file);
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace

std::filesystem::path SystemMonospaceFont() {
    static const std::filesystem::path found = AskFontconfig();
    return found;
}

}  // namespace sandbox
