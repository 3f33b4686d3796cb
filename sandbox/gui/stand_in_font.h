#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace sandbox {

// The font the sandbox's pictures are drawn with when a data folder has no font of its own: one named
// file, so that the same script gives the same pixels whichever fonts a machine has installed.
inline constexpr const char* kStandInFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct StandInFont {
    StandInFont(std::filesystem::path file = {}, std::string fallbackNote = {})
        : path(std::move(file)), note(std::move(fallbackNote)) {}

    std::filesystem::path path;  // empty: no font at all
    std::string note;            // a console line when the font is not the named file
};

// The named file when it is there, else what `fontconfig` (the lookup) gives, with a note saying which
// font stands in and that pictures may differ.
StandInFont ChooseStandInFont(const std::filesystem::path& named,
                              const std::function<std::filesystem::path()>& fontconfig);

// fontconfig's best monospaced outline font, or empty. Looked up once per process.
std::filesystem::path FontconfigMonospaceFont();

// ChooseStandInFont for kStandInFontFile and fontconfig.
StandInFont SystemStandInFont();

}  // namespace sandbox
