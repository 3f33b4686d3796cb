#include "plugin/host_boundary.h"

#include <exception>
#include <string>
#include <utility>

#include "plugin/entry_points.h"

namespace veltrace {

void WriteConsoleLine(std::string text) {
    if (globalCvarManager) {
        globalCvarManager->log(std::move(text));
    }
}

void ReportEscapedException(std::string_view operation) noexcept {
    try {
        if (!globalCvarManager) {
            return;
        }
        std::string line = "Veltrace: ";
        line.append(operation);
        line.append(" stopped: ");
        try {
            throw;
        } catch (const std::exception& error) {
            line.append(error.what());
        } catch (...) {
            line.append("unknown error");
        }
        globalCvarManager->log(std::move(line));
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing is left to tell the failure to
        // Logging itself failed (out of memory, a throwing console); the line is lost, the host is not.
    }
}

}  // namespace veltrace
