#include "sandbox/stage/interrupt_cleanup.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace sandbox::app {

namespace {

std::mutex& FoldersMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::filesystem::path>& Folders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// A thread of its own rather than a signal handler: removing a folder is not async-signal-safe.
void Watch(sigset_t set) {
    int received = 0;
    while (sigwait(&set, &received) != 0) {
    }
    {
        std::lock_guard lock(FoldersMutex());
        for (const auto& folder : Folders()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    ::signal(received, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, received);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    pthread_kill(pthread_self(), received);
}

}  // namespace

void RemoveOnInterrupt(const std::filesystem::path& folder) {
    std::lock_guard lock(FoldersMutex());
    Folders().push_back(folder);
}

void ForgetOnInterrupt(const std::filesystem::path& folder) {
    std::lock_guard lock(FoldersMutex());
    std::erase(Folders(), folder);
}

void WatchInterrupts() {
    const sigset_t set = StopSignals();
    // Every thread started from here on inherits the mask, so only the watcher takes these signals.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(Watch, set).detach();
}

}  // namespace sandbox::app
