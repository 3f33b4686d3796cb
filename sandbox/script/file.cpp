/*
 * Loads a script's text within the size limit, turning a failed read into an error message that
 * starts with the file's path.
 */
#include "sandbox/script/file.h"

#include <fmt/format.h>

#include "sandbox/console/bounded_file_read.h"

namespace sandbox::app {

ScriptFileText ReadScriptFile(const std::filesystem::path& file) {
    BoundedFileRead read = ReadBoundedFile(file, kLargestScriptBytes);
    if (!read.bytes) {
        return {std::nullopt, fmt::format("{}: cannot read the script: {}", file.string(), read.reason)};
    }
    return {std::move(read.bytes), {}};
}

}  // namespace sandbox::app
