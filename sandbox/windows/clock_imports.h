#pragma once

namespace sandbox {

// MSVC's steady_clock::now() is inline in every module and reads msvcp140.dll's _Query_perf_counter
// and _Query_perf_frequency. Windows' form of the Linux seam: the loaded plug-in's import entries for
// those two are pointed at the sandbox's clock (sandbox::clock), so its steady clock runs on virtual
// time when the host's does, and on the system's counter otherwise. Answers false when the module
// imports neither (it then reads no steady clock).
bool BindSteadyClockImports(void* module);

}  // namespace sandbox
