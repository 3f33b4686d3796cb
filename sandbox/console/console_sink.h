#pragma once

#include <functional>
#include <string>

namespace sandbox {

// Where the host's console lines go as they are logged (an echo to a terminal, a test's list).
using ConsoleSink = std::function<void(const std::string& line)>;

}  // namespace sandbox
