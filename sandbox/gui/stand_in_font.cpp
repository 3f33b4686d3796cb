/*
 * Picks the font file to draw with when no other is given: the named file if it exists, else
 * fontconfig's monospaced match with a note, else an empty result. ChooseStandInFont holds the
 * decision and takes the lookup as a function, so it can run without fontconfig. The two functions
 * after it bind it to the real lookup and keep their answers for the life of the process.
 */
#include "sandbox/gui/stand_in_font.h"

#include <system_error>

#include <fontconfig/fontconfig.h>

namespace sandbox {
namespace {

// Any failed step gives an empty path. Both substitutions must come before FcFontMatch, which then
// answers with the closest font, not necessarily an exact fit.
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
        // The string belongs to match, so it is copied into found before match is destroyed.
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            found = reinterpret_cast<const char*>(file);
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace

StandInFont ChooseStandInFont(const std::filesystem::path& named,
                              const std::function<std::filesystem::path()>& fontconfig) {
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    if (std::filesystem::is_regular_file(named, error)) return StandInFont(named);
    const std::filesystem::path found = fontconfig ? fontconfig() : std::filesystem::path{};
    if (found.empty()) return {};
    return StandInFont(found, "The sandbox's font " + named.string() + " is missing (Debian package fonts-dejavu-core); " +
                                  found.string() + " stands in, so pictures may differ from those of other machines");
}

std::filesystem::path FontconfigMonospaceFont() {
    static const std::filesystem::path found = AskFontconfig();
    return found;
}

StandInFont SystemStandInFont() {
    // A font installed or removed later is not noticed until the next process.
    static const StandInFont chosen = ChooseStandInFont(kStandInFontFile, FontconfigMonospaceFont);
    return chosen;
}

}  // namespace sandbox
