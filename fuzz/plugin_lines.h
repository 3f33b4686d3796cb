#pragma once

#include <string>

namespace veltrace::fuzz {

// True for the lines the plug-in may write: the missing-player lines, the font attempt's lines, the
// unreadable-resolution line and the line of an exception stopped at the host boundary.
bool IsPluginLine(const std::string& line);

}  // namespace veltrace::fuzz
