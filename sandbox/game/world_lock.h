#pragma once

#include <mutex>

#include "sandbox/game/thread_annotations.h"

namespace sandbox {

// A std::mutex the thread-safety analysis knows as a capability (libstdc++'s carries no annotations).
class CAPABILITY("mutex") AnnotatedMutex {
public:
    void lock() ACQUIRE() { mutex_.lock(); }
    void unlock() RELEASE() { mutex_.unlock(); }

private:
    friend class WorldLock;
    std::mutex mutex_;
};

// One lock guards every host's state and the object registry. It is never held while plug-in code runs,
// because plug-in code calls straight back into the host.
AnnotatedMutex& WorldMutex();

// Holds WorldMutex() from construction to destruction, unless unlocked before.
class SCOPED_CAPABILITY WorldLock {
public:
    explicit WorldLock(AnnotatedMutex& mutex) ACQUIRE(mutex) : lock_(mutex.mutex_) {}
    ~WorldLock() RELEASE() {}
    WorldLock(const WorldLock&) = delete;
    WorldLock& operator=(const WorldLock&) = delete;

    void unlock() RELEASE() { lock_.unlock(); }

    // For a condition variable's wait, which releases the lock while it waits and holds it again
    // before it returns (and before each call of its predicate).
    std::unique_lock<std::mutex>& ForWait() { return lock_; }

private:
    std::unique_lock<std::mutex> lock_;
};

}  // namespace sandbox
