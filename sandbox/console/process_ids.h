#pragma once

namespace sandbox {

// This process's id, and whether a process of that id still runs (one form for each platform).
long CurrentProcessId();
bool ProcessIsRunning(long id);

}  // namespace sandbox
