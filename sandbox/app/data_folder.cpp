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
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    }
    return name.data();
}

void InstallOverlayIcons(const std::filesystem::path& artwork, const std::filesystem::path& dataFolder) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder / "Veltrace", error);
    for (const char* icon : {"streak-RL-icon.png", "win-RL-icon.png", "loss-RL-icon.png", "mmr-RL-icon.png"}) {
        std::filesystem::copy_file(artwork / icon, dataFolder / "Veltrace" / icon,
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
}

std::optional<std::string> InstallIconsIntoNewDataFolder(const std::filesystem::path& artwork,
                                                         const std::filesystem::path& dataFolder) {
    std::error_code error;
    if (std::filesystem::exists(dataFolder / "Veltrace", error) || error) {
        return std::nullopt;
    }
    InstallOverlayIcons(artwork, dataFolder);
    return fmt::format("The data folder {} had no Veltrace folder; installed the bundled overlay icons into {}",
                       dataFolder.string(), (dataFolder / "Veltrace").string());
}

SessionDataFolder::SessionDataFolder(const std::filesystem::path& artwork)
    : path_(MakeTemporaryFolder("veltrace-sandbox")) {
    RemoveOnInterrupt(path_);
    InstallOverlayIcons(artwork, path_);
}

SessionDataFolder::~SessionDataFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
    ForgetOnInterrupt(path_);
}

ChosenDataFolder::ChosenDataFolder(const std::filesystem::path& named, const std::filesystem::path& artwork) {
    if (named.empty()) {
        temporary_ = std::make_unique<SessionDataFolder>(artwork);
        path_ = temporary_->path();
    } else {
        path_ = named;
        note_ = InstallIconsIntoNewDataFolder(artwork, named);
    }
}

}  // namespace sandbox::app
