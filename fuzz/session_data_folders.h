#pragma once

#include <filesystem>

namespace veltrace::fuzz {

// Data folders the fuzzed sessions run in, made once per process and removed at its end.
enum class Icons { Real, Missing, Corrupt };
enum class Font { Shipped, Missing, Unreadable };

// Font::Shipped installs the plug-in's own font (a large atlas, so slow); Font::Missing leaves it out,
// as a player who did not install it; Font::Unreadable puts a file there that is not a font.
const std::filesystem::path& DataFolderPath(Icons icons, Font font);
// Drops what an earlier session saved, so every input starts from the same files.
void ForgetSavedSettings(const std::filesystem::path& folder);

}  // namespace veltrace::fuzz
