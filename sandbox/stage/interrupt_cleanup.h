#pragma once

#include <filesystem>

namespace sandbox::app {

// Folders the program made for itself, removed when SIGINT or SIGTERM stops it.
void RemoveOnInterrupt(const std::filesystem::path& folder);
// The folder is being removed the ordinary way; the watcher forgets it.
void ForgetOnInterrupt(const std::filesystem::path& folder);

// Called once at the start of main, before any other thread: SIGINT and SIGTERM then go to a watcher
// thread, which removes the registered folders and ends the program as the signal would have.
void WatchInterrupts();

}  // namespace sandbox::app
