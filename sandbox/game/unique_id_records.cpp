#include <memory>
#include <mutex>
#include <unordered_map>

#include "sandbox/game/world_objects.h"

namespace sandbox {

namespace {

struct Records {
    std::mutex mutex;
    std::unordered_map<std::uint64_t, std::unique_ptr<UniqueIdObject>> byUid;
};

// Leaked on purpose: a wrapper in a static of the plug-in may read its id after ordinary statics are gone.
Records& AllRecords() {
    static auto* records = new Records();
    return *records;
}

}  // namespace

std::uintptr_t UniqueIdAddress(std::uint64_t uid) {
    Records& records = AllRecords();
    std::lock_guard lock(records.mutex);
    auto& record = records.byUid[uid];
    if (!record) {
        record = std::make_unique<UniqueIdObject>();
        record->uid = uid;
    }
    return record->Address();
}

// Records are never freed, so one found live stays readable without the world lock FindObject asks for.
std::uint64_t UidAtAddress(std::uintptr_t address) noexcept NO_THREAD_SAFETY_ANALYSIS {
    const UniqueIdObject* record = FindObject<UniqueIdObject>(address);
    return record == nullptr ? 0 : record->uid;
}

}  // namespace sandbox
