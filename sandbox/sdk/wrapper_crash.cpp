/*
 * Words the crashes the real host would have had and hands the text to RecordCrash. A shared
 * table, guarded by its own mutex, maps each empty wrapper to the class it was last noted as.
 * Constructors and assignments fill it, destructors clear it, and ReportUnusableWrapper reads it
 * to name the class.
 */
#include "sandbox/sdk/wrapper_crash.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "sandbox/game/crash_record.h"

namespace sandbox {

namespace {

struct EmptyWrappers {
    std::mutex mutex;
    std::unordered_map<const void*, const char*> classes;
};

// Leaked on purpose: wrappers of static storage may end after ordinary statics are gone.
EmptyWrappers& Empty() {
    static auto* empty = new EmptyWrappers();
    return *empty;
}

const char* ClassOf(const WrapperCall& call) {
    EmptyWrappers& empty = Empty();
    std::lock_guard lock(empty.mutex);
    const auto found = empty.classes.find(call.wrapper);
    // Noted names are the string literals the wrapper macros pass, so the pointer stays valid
    // after the lock is released.
    return found == empty.classes.end() ? call.className : found->second;
}

template <typename... Args>
void RecordCrashText(fmt::format_string<Args...> text, Args&&... args) noexcept {
    try {
        RecordCrash(fmt::format(text, std::forward<Args>(args)...));
    } catch (...) {
        // The function is noexcept, so a formatting error left uncaught would end the process; a
        // fixed text is recorded instead.
        RecordCrash("an operation the real host would crash on (its text could not be made)");
    }
}

}  // namespace

void NoteEmptyWrapper(const void* wrapper, std::uintptr_t address, const char* className) noexcept {
    if (address != 0) {
        return;
    }
    EmptyWrappers& empty = Empty();
    std::lock_guard lock(empty.mutex);
    try {
        // Assigning overwrites: an empty PriWrapper is noted as ActorWrapper,
        // PlayerReplicationInfoWrapper, PriXWrapper, then PriWrapper, and the last stays.
        empty.classes[wrapper] = className;
    } catch (...) {  // NOLINT(bugprone-empty-catch)
        // Out of memory: a crash on this wrapper names the declaring class instead.
    }
}

void ForgetEmptyWrapper(const void* wrapper, std::uintptr_t address) noexcept {
    if (address != 0) {
        return;
    }
    EmptyWrappers& empty = Empty();
    std::lock_guard lock(empty.mutex);
    // Each destructor in the chain comes here; erasing an absent key does nothing.
    empty.classes.erase(wrapper);
}

void ReportUnusableWrapper(const WrapperCall& call, std::uintptr_t address) noexcept {
    if (address == 0) {
        RecordCrashText("{} on an empty {}: the real host would crash here", call.operation, ClassOf(call));
    } else {
        // The table holds only empty wrappers, so here the declaring class is named.
        RecordCrashText(
            "{} on {} {:#x}, where no live object of its kind is: the real host would read freed or "
            "foreign memory here",
            call.operation, call.className, address);
    }
}

void ReportEmptyFunction(const char* operation, const char* when) noexcept {
    RecordCrashText("{} with an empty function: the real host would call it {} and crash", operation, when);
}

}  // namespace sandbox
