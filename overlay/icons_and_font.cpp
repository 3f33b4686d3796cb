/*
 * Builds icon paths with the path type's own operator, under which an absolute file name would
 * replace the folders before it.
 */
#include "overlay/icons_and_font.h"

namespace veltrace::overlay {

std::filesystem::path IconPath(const std::filesystem::path& dataFolder, std::string_view fileName) {
    const std::filesystem::path file(fileName);
    const std::filesystem::path subFolder(kIconFolder);
    return dataFolder / subFolder / file;
}

}  // namespace veltrace::overlay
