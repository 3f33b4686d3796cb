#include "sandbox/game/callback_gate.h"

#include <algorithm>

namespace sandbox {

void CallbackGate::Revoke(WorldLock& lock, CallbackRegistration& registration) {
    registration.active = false;
    const auto self = std::this_thread::get_id();
    // A call that revokes its own registration (or an unload from inside a callback) must not wait on itself.
    // The wait calls its predicate with the lock held again.
    finished_.wait(lock.ForWait(), [&]() REQUIRES(WorldMutex()) {
        return std::all_of(registration.running.begin(), registration.running.end(),
                           [self](std::thread::id running) { return running == self; });
    });
}

void CallbackGate::Finish(CallbackRegistration& registration) {
    {
        WorldLock lock(WorldMutex());
        const auto self =
            std::find(registration.running.begin(), registration.running.end(), std::this_thread::get_id());
        if (self != registration.running.end()) {
            registration.running.erase(self);
        }
    }
    finished_.notify_all();
}

}  // namespace sandbox
