#pragma once

#include <filesystem>
#include <string>

namespace sandbox::app {

// A fresh, empty folder under the system's temporary folder: <prefix>-<pid>-<n>.
std::filesystem::path MakeTemporaryFolder(const std::string& prefix);

// Copies the overlay's icon files from the artwork folder into <data>/Veltrace/, where the plug-in
// asks for them. Missing artwork is skipped: the images then simply never load.
void InstallOverlayIcons(const std::filesystem::path& artwork, const std::filesystem::path& dataFolder);

}  // namespace sandbox::app
