/*
 * Prepares the folder that holds the overlay's icons. With no folder named, a temporary one is
 * made, filled with icons and removed when its owner is destroyed; a named folder stays, and gets
 * icons only if it has no Veltrace subfolder yet. Icon problems come back as text and end up in
 * notes, while failing to make the temporary folder throws. Either way the icons are checked last,
 * once any copying is over.
 */
#include "sandbox/app/data_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "sandbox/app/interrupt_cleanup.h"

namespace sandbox::app {

std::filesystem::path MakeTemporaryFolder(const std::string& prefix, const std::filesystem::path& parent) {
    // mkdtemp makes the folder itself, owner-only, under a name nobody could have planted beforehand.
    const std::string pattern =
        ((parent.empty() ? std::filesystem::temp_directory_path() : parent) /
         fmt::format("{}-{}-XXXXXX", prefix, ::getpid()))
            .string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer ending in a null
    // character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    }
    return name.data();
}

// Returns nothing on success, otherwise the first problem met. Icons copied before a failed one
// stay in place.
std::optional<std::string> InstallOverlayIcons(const std::filesystem::path& artwork,
                                               const std::filesystem::path& dataFolder) {
    const std::filesystem::path folder = dataFolder / "Veltrace";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return fmt::format("cannot make {}: {}", folder.string(), error.message());
    }
    for (const char* icon : kOverlayIcons) {
        std::filesystem::copy_file(artwork / icon, folder / icon, std::filesystem::copy_options::overwrite_existing,
                                   error);
        if (error) {
            return fmt::format("cannot copy {} into {}: {}", (artwork / icon).string(), folder.string(),
                               error.message());
        }
    }
    return std::nullopt;
}

std::optional<std::string> InstallIconsIntoNewDataFolder(const std::filesystem::path& artwork,
                                                         const std::filesystem::path& dataFolder) {
    std::error_code error;
    // An existing Veltrace folder is left alone, so icons a user put there are not overwritten.
    // When the check itself fails, nothing is touched either.
    if (std::filesystem::exists(dataFolder / "Veltrace", error) || error) {
        return std::nullopt;
    }
    if (const auto problem = InstallOverlayIcons(artwork, dataFolder)) {
        return fmt::format("The data folder {} had no Veltrace folder; the bundled overlay icons could not be installed: {}",
                           dataFolder.string(), *problem);
    }
    return fmt::format("The data folder {} had no Veltrace folder; installed the bundled overlay icons into {}",
                       dataFolder.string(), (dataFolder / "Veltrace").string());
}

std::optional<std::string> MissingIconsNote(const std::filesystem::path& dataFolder) {
    std::string missing;
    for (const char* icon : kOverlayIcons) {
        std::error_code error;
        // The error is not looked at: an icon that cannot be examined counts as missing.
        if (!std::filesystem::is_regular_file(dataFolder / "Veltrace" / icon, error)) {
            // The separator goes in only once a name is there, so two missing icons a and b give
            // "a, b".
            missing += fmt::format("{}{}", missing.empty() ? "" : ", ", icon);
        }
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    return fmt::format("{} lacks {}; the overlay does not draw a row whose icon is missing",
                       (dataFolder / "Veltrace").string(), missing);
}

OwnTemporaryFolder::OwnTemporaryFolder(const std::string& prefix) : path_(MakeTemporaryFolder(prefix)) {
    RemoveOnInterrupt(path_);
}

OwnTemporaryFolder::~OwnTemporaryFolder() {
    std::error_code error;
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor. The path is forgotten only after the removal has been tried.
    std::filesystem::remove_all(path_, error);
    ForgetOnInterrupt(path_);
}

// folder_ must be declared before problem_, whose initializer already uses its path.
SessionDataFolder::SessionDataFolder(const std::filesystem::path& artwork)
    : folder_("veltrace-sandbox"), problem_(InstallOverlayIcons(artwork, folder_.path())) {}

ChosenDataFolder::ChosenDataFolder(const std::filesystem::path& named, const std::filesystem::path& artwork) {
    if (named.empty()) {
        temporary_ = std::make_unique<SessionDataFolder>(artwork);
        path_ = temporary_->path();
        if (temporary_->problem()) {
            notes_.push_back("The bundled overlay icons could not be installed: " + *temporary_->problem());
        }
    } else {
        path_ = named;
        if (auto note = InstallIconsIntoNewDataFolder(artwork, named)) {
            notes_.push_back(std::move(*note));
        }
    }
    // After a failed copy this can add a second note, naming the icons that are absent.
    if (auto missing = MissingIconsNote(path_)) {
        notes_.push_back(std::move(*missing));
    }
}

}  // namespace sandbox::app
