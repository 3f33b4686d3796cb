#pragma once

#include <cstdint>

#include "host/wrappers/unique_id_wrapper.h"

namespace sandbox {

// The player id a wrapper names; 0 for the empty wrapper.
std::uint64_t UidOf(const UniqueIDWrapper& id) noexcept;

// A wrapper naming the player id, as the host hands them out.
UniqueIDWrapper MakeUniqueId(std::uint64_t uid);

}  // namespace sandbox
