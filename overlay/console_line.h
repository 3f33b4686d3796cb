#pragma once

#include <string>

namespace veltrace::overlay {

// One line on the host console through globalCvarManager; dropped while there is no manager.
void WriteConsoleLine(std::string text);

}  // namespace veltrace::overlay
