#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sandbox/game/exception_text.h"
#include "sandbox/game/thread_annotations.h"
#include "sandbox/game/world_lock.h"

namespace sandbox {

// One piece of plug-in code the host may call (a hook, a rating notifier, a queued function, a window).
// Revoking it is final: no call starts afterwards, and Revoke waits for calls already running on other
// threads, so the plug-in object behind it can be released safely right after.
struct CallbackRegistration {
    CallbackRegistration() = default;
    virtual ~CallbackRegistration() = default;
    CallbackRegistration(const CallbackRegistration&) = delete;
    CallbackRegistration& operator=(const CallbackRegistration&) = delete;

    // Frees the plug-in's function object once the registration is revoked.
    virtual void ReleaseCode() {}

    std::uint64_t id = 0;
    std::uint64_t owner = 0;
    bool active GUARDED_BY(WorldMutex()) = true;
    std::vector<std::thread::id> running GUARDED_BY(WorldMutex());
};

class CallbackGate {
public:
    // Runs call() unless the registration was revoked. The world lock must NOT be held. An exception
    // escaping the plug-in becomes the text handed to onEscape (which must not throw).
    template <typename Call>
    bool Invoke(CallbackRegistration& registration, Call&& call,
                const std::function<void(const std::string&)>& onEscape) EXCLUDES(WorldMutex()) {
        {
            WorldLock lock(WorldMutex());
            if (!registration.active) {
                return false;
            }
            registration.running.push_back(std::this_thread::get_id());
        }
        std::string escaped;
        try {
            call();
        } catch (...) {
            escaped = ExceptionText(std::current_exception());
        }
        Finish(registration);
        if (!escaped.empty() && onEscape) {
            onEscape(escaped);
        }
        return true;
    }

    // Call with the world lock held (it is released while waiting).
    void Revoke(WorldLock& lock, CallbackRegistration& registration) REQUIRES(WorldMutex());

private:
    void Finish(CallbackRegistration& registration) EXCLUDES(WorldMutex());

    std::condition_variable finished_;
};

}  // namespace sandbox
