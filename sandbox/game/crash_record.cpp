#include "sandbox/game/crash_record.h"

#include <cstdio>
#include <mutex>

namespace sandbox {

namespace {

struct CrashRecord {
    std::mutex mutex;
    std::optional<std::string> first;
};

// Leaked on purpose: a wrapper of static storage may still report after ordinary statics are gone.
CrashRecord& Record() {
    static auto* record = new CrashRecord();
    return *record;
}

}  // namespace

void RecordCrash(const std::string& text) noexcept {
    CrashRecord& record = Record();
    std::lock_guard lock(record.mutex);
    if (record.first) {
        return;  // the game would not have lived to see a second one
    }
    try {
        record.first = text;
    } catch (...) {
        record.first.emplace();
    }
    std::fprintf(stderr, "sandbox host: %s\n", text.c_str());
    std::fflush(stderr);
}

std::optional<std::string> RecordedCrash() {
    CrashRecord& record = Record();
    std::lock_guard lock(record.mutex);
    return record.first;
}

std::optional<std::string> TakeCrash() {
    CrashRecord& record = Record();
    std::lock_guard lock(record.mutex);
    std::optional<std::string> taken;
    taken.swap(record.first);
    return taken;
}

}  // namespace sandbox
