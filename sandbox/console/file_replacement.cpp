/*
 * Clears away temporary files left beside a target by matching their names and asking whether the
 * process in each name still runs.
 */
#include "sandbox/console/file_replacement.h"

#include <charconv>
#include <system_error>

#include "sandbox/console/process_ids.h"

namespace sandbox {

int RemoveStaleTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
    std::error_code error;
    std::filesystem::directory_iterator entries(file.parent_path(), error);
    if (error) {
        // A folder that is missing or cannot be listed has nothing to remove.
        return 0;
    }
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        long pid = 0;
        const auto [end, parsed] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // The rest of the name must be one positive number, so "12a", "0" and an empty rest are
        // passed over.
        if (parsed != std::errc() || end != digits.data() + digits.size() || pid <= 0) {
            continue;
        }
        // A sandbox sharing this data folder may be writing its file right now.
        if (pid != CurrentProcessId() && ProcessIsRunning(pid)) {
            continue;
        }
        // Files with this process's own id get here too, so this must not run during its own write
        // to the same target.
        if (std::filesystem::remove(entry.path(), error)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace sandbox
