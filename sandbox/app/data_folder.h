#pragma once

#include <filesystem>
#include <string>

namespace sandbox::app {

// A fresh, empty folder under the system's temporary folder: <prefix>-<pid>-<n>.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix);

// Copies the overlay's icon files from the artwork folder into <data>/Veltrace/, where the plug-in
// asks for them. Missing artwork is skipped: the images then simply never load.
void InstallOverlayIcons(const std::filesystem::path& artwork, const std::filesystem::path& dataFolder);

// The host data folder of a session that names none: a temporary folder holding the overlay's icons,
// removed with this object.
class SessionDataFolder {
public:
    explicit SessionDataFolder(const std::filesystem::path& artwork);
    ~SessionDataFolder();
    SessionDataFolder(const SessionDataFolder&) = delete;
    SessionDataFolder& operator=(const SessionDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sandbox::app
