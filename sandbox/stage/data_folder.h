#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sandbox::app {

// A fresh, empty folder <prefix>-<pid>-XXXXXX under parent (the system's temporary folder when empty),
// with a name no other process or call has. Throws std::system_error when it cannot be made.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix, const std::filesystem::path& parent = {});

// The overlay's icon files, as the plug-in asks for them in <data>/Veltrace/ (a unit test holds them to
// the plug-in's rows, tests/unit/overlay_rows_test.cpp).
inline constexpr std::array<const char*, 4> kOverlayIcons = {"streak-RL-icon.png", "win-RL-icon.png",
                                                             "loss-RL-icon.png", "mmr-RL-icon.png"};
// The overlay's font, as the plug-in asks the host's GUI manager for it (in <data>/fonts/), and its
// licence, which travels with it.
inline constexpr const char* kOverlayFontFile = "UAV-OSD-Sans-Mono.ttf";
inline constexpr const char* kOverlayFontLicence = "UAV-OSD-Sans-Mono.LICENSE.txt";

// Copies the plug-in's assets from the asset folder into the data folder, where an install puts them:
// the icons into <data>/Veltrace/, the font and its licence into <data>/fonts/. Answers what could not
// be made or copied, with the system's reason, or nothing when every file is in place.
[[nodiscard]] std::optional<std::string> InstallPluginAssets(const std::filesystem::path& assets,
                                                             const std::filesystem::path& dataFolder);

// A data folder the user named that has no Veltrace/ folder yet (new, empty, or holding only saved
// settings) gets the bundled assets, as an installer would put them there. Answers the console line
// saying so or why it could not, or nothing when the folder already had its icons folder.
[[nodiscard]] std::optional<std::string> InstallAssetsIntoNewDataFolder(const std::filesystem::path& assets,
                                                                        const std::filesystem::path& dataFolder);

// Console lines naming what the data folder lacks of the plug-in's assets: icons, then the font.
std::vector<std::string> MissingAssetsNotes(const std::filesystem::path& dataFolder);

// A temporary folder of the program's own, removed with this object or when SIGINT or SIGTERM ends
// the program.
class OwnTemporaryFolder {
public:
    explicit OwnTemporaryFolder(const std::string& prefix);
    ~OwnTemporaryFolder();
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The host data folder of a run that names none: a temporary folder holding the plug-in's assets,
// removed with this object.
class TemporaryDataFolder {
public:
    explicit TemporaryDataFolder(const std::filesystem::path& assets);

    const std::filesystem::path& path() const { return folder_.path(); }
    // Why the assets could not be put in place, if so.
    const std::optional<std::string>& problem() const { return problem_; }

private:
    OwnTemporaryFolder folder_;
    std::optional<std::string> problem_;
};

// The data folder of a run: the one the user named (given the assets when new), or a temporary one.
class ChosenDataFolder {
public:
    ChosenDataFolder(const std::filesystem::path& named, const std::filesystem::path& assets);

    const std::filesystem::path& path() const { return path_; }
    // What the host console should say about the folder: assets installed or not, assets missing.
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::unique_ptr<TemporaryDataFolder> temporary_;
    std::filesystem::path path_;
    std::vector<std::string> notes_;
};

}  // namespace sandbox::app
