/*
 * Passes text to the host's log, moving it because log takes its string by value.
 */
#include "overlay/console_line.h"

#include <utility>

#include "plugin/module_state.h"

namespace veltrace::overlay {

void WriteConsoleLine(std::string text) {
    if (globalCvarManager) {
        globalCvarManager->log(std::move(text));
    }
}

}  // namespace veltrace::overlay
