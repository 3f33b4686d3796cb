// Interrupts on Windows: Ctrl+C, Ctrl+Break and closing the console run the handler on a thread of
// its own, which removes the registered folders and ends the process as the interrupt would have.

#include <algorithm>
#include <mutex>
#include <system_error>
#include <vector>

#include "sandbox/stage/interrupt_cleanup.h"
#include "sandbox/windows/win32.h"

namespace sandbox::app {

namespace {

std::mutex foldersMutex;
std::vector<std::filesystem::path> folders;

// STATUS_CONTROL_C_EXIT, the status a console program ends with when Ctrl+C ends it.
constexpr unsigned int kInterruptedStatus = 0xC000013Au;

int __stdcall OnInterrupt(unsigned long event) {
    if (event != win32::kCtrlC && event != win32::kCtrlBreak && event != win32::kCtrlClose) {
        return 0;
    }
    {
        std::lock_guard lock(foldersMutex);
        for (const auto& folder : folders) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    ExitProcess(kInterruptedStatus);
    return 1;
}

}  // namespace

void RemoveOnInterrupt(const std::filesystem::path& folder) {
    std::lock_guard lock(foldersMutex);
    folders.push_back(folder);
}

void ForgetOnInterrupt(const std::filesystem::path& folder) {
    std::lock_guard lock(foldersMutex);
    std::erase(folders, folder);
}

void WatchInterrupts() { SetConsoleCtrlHandler(OnInterrupt, 1); }

}  // namespace sandbox::app
