/*
 * Puts the plug-in's icons and font into a host data folder and settles which folder a run uses.
 * ChosenDataFolder takes either the folder the user named, which gets the assets when it has no
 * Veltrace folder, or a TemporaryDataFolder that lives as long as it does. Both ways go through
 * InstallPluginAssets and end in MissingAssetsNotes, so trouble with the assets becomes console
 * notes rather than a failure here. Temporary folders are also registered with the interrupt
 * watcher from construction until they are removed.
 */
#include "sandbox/stage/data_folder.h"

#include <span>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "sandbox/console/shown_path.h"
#include "sandbox/stage/interrupt_cleanup.h"

namespace sandbox::app {

namespace {

// Copies the named files from one folder into another, made when missing.
std::optional<std::string> CopyInto(const std::filesystem::path& from, std::span<const char* const> files,
                                    const std::filesystem::path& folder) {
    std::error_code error;
    // create_directories reports no error for a folder that is already there, so an existing one
    // is simply filled.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return fmt::format("cannot make {}: {}", folder.string(), error.message());
    }
    for (const char* file : files) {
        // Overwriting lets the same files be installed again. The first failure ends the copying,
        // and files copied before it stay.
        std::filesystem::copy_file(from / file, folder / file, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) {
            return fmt::format("cannot copy {} into {}: {}", ShownPath(from / file), ShownPath(folder),
                               error.message());
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> InstallPluginAssets(const std::filesystem::path& assets,
                                               const std::filesystem::path& dataFolder) {
    if (auto problem = CopyInto(assets, kOverlayIcons, dataFolder / "Veltrace")) {
        return problem;
    }
    constexpr std::array<const char*, 2> font = {kOverlayFontFile, kOverlayFontLicence};
    return CopyInto(assets, font, dataFolder / "fonts");
}

std::optional<std::string> InstallAssetsIntoNewDataFolder(const std::filesystem::path& assets,
                                                          const std::filesystem::path& dataFolder) {
    std::error_code error;
    // A check that fails, for want of permission say, counts as having the folder: nothing is
    // installed over contents that could not be looked at.
    if (std::filesystem::exists(dataFolder / "Veltrace", error) || error) {
        return std::nullopt;
    }
    if (const auto problem = InstallPluginAssets(assets, dataFolder)) {
        return fmt::format(
            "The data folder {} had no Veltrace folder; the bundled overlay icons and font could not be installed: {}",
            dataFolder.string(), *problem);
    }
    return fmt::format(
        "The data folder {} had no Veltrace folder; installed the bundled overlay icons into {} and the font into {}",
        ShownPath(dataFolder), ShownPath(dataFolder / "Veltrace"), ShownPath(dataFolder / "fonts"));
}

std::vector<std::string> MissingAssetsNotes(const std::filesystem::path& dataFolder) {
    std::vector<std::string> notes;
    std::string missing;
    std::error_code error;
    for (const char* icon : kOverlayIcons) {
        // Anything but a regular file counts as missing, a folder of that name or a path that
        // cannot be read included.
        if (!std::filesystem::is_regular_file(dataFolder / "Veltrace" / icon, error)) {
            missing += fmt::format("{}{}", missing.empty() ? "" : ", ", icon);
        }
    }
    if (!missing.empty()) {
        notes.push_back(fmt::format("{} lacks {}; the overlay does not draw a row whose icon is missing",
                                    ShownPath(dataFolder / "Veltrace"), missing));
    }
    if (!std::filesystem::is_regular_file(dataFolder / "fonts" / kOverlayFontFile, error)) {
        notes.push_back(
            fmt::format("{} lacks {}; as in the game, the font cannot load, the plug-in says FAIL on every "
                        "frame it draws and writes its values in the GUI's default font",
                        ShownPath(dataFolder / "fonts"), kOverlayFontFile));
    }
    return notes;
}

OwnTemporaryFolder::OwnTemporaryFolder(const std::string& prefix) : path_(MakeTemporaryFolder(prefix)) {
    RemoveOnInterrupt(path_);
}

OwnTemporaryFolder::~OwnTemporaryFolder() {
    std::error_code error;
    // Removal comes before forgetting, so a signal that arrives in between still finds the folder
    // on the watcher's list. The error code keeps a failed removal from throwing out of the
    // destructor.
    std::filesystem::remove_all(path_, error);
    ForgetOnInterrupt(path_);
}

// folder_ is declared before problem_, so the folder exists when the assets are copied into it;
// swapping the members would use it unmade.
TemporaryDataFolder::TemporaryDataFolder(const std::filesystem::path& assets)
    : folder_("veltrace-sandbox"), problem_(InstallPluginAssets(assets, folder_.path())) {}

ChosenDataFolder::ChosenDataFolder(const std::filesystem::path& named, const std::filesystem::path& assets) {
    if (named.empty()) {
        temporary_ = std::make_unique<TemporaryDataFolder>(assets);
        path_ = temporary_->path();
        if (const auto& problem = temporary_->problem()) {
            notes_.push_back("The bundled overlay icons and font could not be installed: " + *problem);
        }
    } else {
        path_ = named;
        if (auto note = InstallAssetsIntoNewDataFolder(assets, named)) {
            notes_.push_back(std::move(*note));
        }
    }
    for (std::string& missing : MissingAssetsNotes(path_)) {
        notes_.push_back(std::move(missing));
    }
}

}  // namespace sandbox::app
