/*
 * Answers questions about process ids through POSIX calls.
 */
#include "sandbox/console/process_ids.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace sandbox {

long CurrentProcessId() { return static_cast<long>(::getpid()); }

// Signal 0 tests without sending anything; EPERM still means the process exists.
bool ProcessIsRunning(long id) { return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM; }

}  // namespace sandbox
