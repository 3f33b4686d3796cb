#pragma once

#include <mutex>

namespace sandbox {

// One lock guards every host's state and the object registry. It is never held while plug-in code runs,
// because plug-in code calls straight back into the host.
std::mutex& WorldMutex();

using WorldLock = std::unique_lock<std::mutex>;

}  // namespace sandbox
