/*
 * Builds nine data folders under one temporary root, one for each pairing of an icon state with a
 * font state, and hands out their paths. The first request builds them all, and later ones only
 * index an array. The static owner deletes the root when the process ends. Sessions share these
 * folders, so saved settings have to be cleared separately.
 */
#include "session_data_folders.h"

#include <array>
#include <fstream>
#include <string>

#include "sandbox/stage/data_folder.h"

namespace veltrace::fuzz {

namespace {

// Both counts must match the enumerators in the header, because the loops below cast 0, 1 and 2
// straight to them.
constexpr std::size_t kIconKinds = 3;
constexpr std::size_t kFontKinds = 3;

void MakeFolder(const std::filesystem::path& folder, Icons icons, Font font) {
    std::filesystem::create_directories(folder / "Veltrace");
    const auto assets = std::filesystem::path(VELTRACE_SOURCE_DIR) / "assets";
    for (const char* icon : sandbox::app::kOverlayIcons) {
        // Missing icons take neither branch, which leaves an existing but empty Veltrace folder.
        if (icons == Icons::Real) {
            std::filesystem::copy_file(assets / icon, folder / "Veltrace" / icon);
        } else if (icons == Icons::Corrupt) {
            // A PNG signature with nothing after it.
            std::ofstream(folder / "Veltrace" / icon, std::ios::binary) << "\x89PNG\r\n\x1a\n";
        }
    }
    if (font == Font::Missing) {
        return;
    }
    std::filesystem::create_directories(folder / "fonts");
    if (font == Font::Shipped) {
        std::filesystem::copy_file(assets / sandbox::app::kOverlayFontFile,
                                   folder / "fonts" / sandbox::app::kOverlayFontFile);
    } else {
        std::ofstream(folder / "fonts" / sandbox::app::kOverlayFontFile, std::ios::binary) << "not a font";
    }
}

// Sessions save console variables with fsync; in memory that costs nothing, on a disk it costs the most.
std::filesystem::path MemoryBackedTemporaryFolder() {
    // With an error code, a system without /dev/shm yields false here instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

class Folders {
public:
    Folders() : root_(sandbox::app::MakeTemporaryFolder("veltrace-fuzz", MemoryBackedTemporaryFolder())) {
        for (std::size_t icons = 0; icons < kIconKinds; ++icons) {
            for (std::size_t font = 0; font < kFontKinds; ++font) {
                // Path must use the same formula: corrupt icons (2) with a missing font (1) give
                // slot 2 * 3 + 1 = 7 and folder "2-1".
                auto& path = paths_[icons * kFontKinds + font];
                path = root_ / (std::to_string(icons) + "-" + std::to_string(font));
                MakeFolder(path, static_cast<Icons>(icons), static_cast<Font>(font));
            }
        }
    }
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would delete the root while the other object still hands out paths into it.
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    const std::filesystem::path& Path(Icons icons, Font font) const {
        return paths_[static_cast<std::size_t>(icons) * kFontKinds + static_cast<std::size_t>(font)];
    }

private:
    std::filesystem::path root_;
    std::array<std::filesystem::path, kIconKinds * kFontKinds> paths_;
};

}  // namespace

const std::filesystem::path& DataFolderPath(Icons icons, Font font) {
    static const Folders folders;
    return folders.Path(icons, font);
}

void ForgetSavedSettings(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder / "cfg", ignored);
}

}  // namespace veltrace::fuzz
