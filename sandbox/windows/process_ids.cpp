/*
 * Gives this process's id and tells whether another id is running.
 */
#include "sandbox/console/process_ids.h"

#include "sandbox/windows/win32.h"

namespace sandbox {

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

bool ProcessIsRunning(long id) {
    WinHandle process = OpenProcess(win32::kProcessQueryLimitedInformation, 0, static_cast<unsigned long>(id));
    if (process == nullptr) {
        return false;
    }
    unsigned long code = 0;
    // An ended process can still be opened while handles to it remain, so its exit code decides.
    const bool running = GetExitCodeProcess(process, &code) != 0 && code == win32::kStillActive;
    CloseHandle(process);
    return running;
}

}  // namespace sandbox
