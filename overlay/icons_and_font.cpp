#include "overlay/icons_and_font.h"

#include <memory>
#include <string_view>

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
        std::shared_ptr<ImageWrapper> Veltrace::*field;
    };
    static constexpr Icon kIcons[] = {
        {"streak-RL-icon.png", &Veltrace::streakIcon},
        {"win-RL-icon.png", &Veltrace::winIcon},
        {"loss-RL-icon.png", &Veltrace::lossIcon},
        {"mmr-RL-icon.png", &Veltrace::mmrIcon},
    };
    for (const Icon& icon : kIcons) {
        // The folder is asked for each time: the host may move it between calls.
        this->*icon.field =
            std::make_shared<ImageWrapper>(veltrace::overlay::IconPath(gameWrapper->GetDataFolder(), icon.file), false, true);
    }
}

void Veltrace::LoadOverlayFont() {
    veltrace::overlay::AttemptOverlayFont([this] { return gameWrapper->GetGUIManager(); }, overlayFont,
                                          veltrace::WriteConsoleLine);
}
