#include "overlay/icons_and_font.h"

#include <memory>
#include <string_view>

#include "host/wrappers/gui_manager_wrapper.h"
#include "plugin/host_boundary.h"
#include "plugin/veltrace.h"

namespace veltrace::overlay {

std::filesystem::path IconPath(const std::filesystem::path& dataFolder, std::string_view fileName) {
    const std::filesystem::path file(fileName);
    const std::filesystem::path subFolder("Veltrace");
    return dataFolder / subFolder / file;
}

}  // namespace veltrace::overlay

void Veltrace::LoadIcons() {
    struct Icon {
        std::string_view file;
        std::shared_ptr<ImageWrapper> Veltrace::* field;
    };
    static constexpr Icon kIcons[] = {
        {"streak-RL-icon.png", &Veltrace::streakIcon},
        {"win-RL-icon.png", &Veltrace::winIcon},
        {"loss-RL-icon.png", &Veltrace::lossIcon},
        {"mmr-RL-icon.png", &Veltrace::mmrIcon},
    };
    for (const Icon& icon : kIcons) {
        // The folder is asked for each time: the host may move it between calls.
        this->*icon.field = std::make_shared<ImageWrapper>(
            veltrace::overlay::IconPath(gameWrapper->GetDataFolder(), icon.file), false, true);
    }
}

// One attempt, with its console lines. The pointer LoadFont hands back only says the font exists; the
// stored one always comes from GetFont.
void Veltrace::LoadOverlayFont() {
    using veltrace::overlay::kOverlayFontName;
    veltrace::WriteConsoleLine("TRYING TO LOAD FONTS......");
    GuiManagerWrapper gui = gameWrapper->GetGUIManager();
    const auto [status, font] = gui.LoadFont(kOverlayFontName, veltrace::overlay::kOverlayFontFile,
                                             veltrace::overlay::kOverlayFontPixels, nullptr, nullptr);
    if (status == 0) {
        veltrace::WriteConsoleLine("FAIL");
    } else if (status == 1) {
        veltrace::WriteConsoleLine("Font Loading...");
    }
    if (font != nullptr) {
        veltrace::WriteConsoleLine("Font Successfully Loaded.");
        overlayFont = gui.GetFont(kOverlayFontName);
    }
}
