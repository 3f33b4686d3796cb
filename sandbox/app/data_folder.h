#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox::app {

// A fresh, empty folder <prefix>-<pid>-XXXXXX under parent (the system's temporary folder when empty),
// with a name no other process or call has. Throws std::system_error when it cannot be made.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix, const std::filesystem::path& parent = {});

// Copies the overlay's icon files from the artwork folder into <data>/Veltrace/, where the plug-in
// asks for them. Missing artwork is skipped: the images then simply never load.
void InstallOverlayIcons(const std::filesystem::path& artwork, const std::filesystem::path& dataFolder);

// A data folder the user named that has no Veltrace/ folder yet (new, empty, or holding only saved
// settings) gets the bundled icons, as an installer would put them there. Answers the console line
// saying so, or nothing when the folder already had its icons folder.
std::optional<std::string> InstallIconsIntoNewDataFolder(const std::filesystem::path& artwork,
                                                         const std::filesystem::path& dataFolder);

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

// The data folder of a session: the one the user named (given its icons when new), or a temporary one.
class ChosenDataFolder {
public:
    ChosenDataFolder(const std::filesystem::path& named, const std::filesystem::path& artwork);

    const std::filesystem::path& path() const { return path_; }
    // What the host console should say about the folder, if anything.
    const std::optional<std::string>& note() const { return note_; }

private:
    std::unique_ptr<SessionDataFolder> temporary_;
    std::filesystem::path path_;
    std::optional<std::string> note_;
};

}  // namespace sandbox::app
