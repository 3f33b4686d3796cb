#include "sandbox/sdk/unique_id_wrapper.h"

#include "sandbox/game/world_objects.h"
#include "sandbox/sdk/wrapper_members.h"

SANDBOX_HANDLE_WRAPPER_MEMBERS(UniqueIDWrapper)

UniqueIDWrapper::UniqueIDWrapper() = default;

// The address of the id's record (sandbox::UniqueIdAddress).
UniqueIDWrapper::UniqueIDWrapper(std::uintptr_t mem) : impl(sandbox::HandleTo<Impl>(mem)) {}

namespace sandbox {

namespace {

// The host library's own way in to the protected handle.
struct IdHandle : UniqueIDWrapper {
    static constexpr auto kImpl = &IdHandle::impl;
};

}  // namespace

std::uint64_t UidOf(const UniqueIDWrapper& id) noexcept { return UidAtAddress(HandleAddress(id.*IdHandle::kImpl)); }

UniqueIDWrapper MakeUniqueId(std::uint64_t uid) { return UniqueIDWrapper(UniqueIdAddress(uid)); }

}  // namespace sandbox
