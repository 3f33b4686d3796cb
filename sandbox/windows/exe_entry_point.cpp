// veltrace-sandbox.exe: the program's start, as MSVC's static runtime gives an EXE built with /MD, and
// a call into pluginsdk.dll, which holds the host and the program (through its import library).

#include <corecrt_startup.h>
#include <stdlib.h>

extern "C" int VeltraceSandboxMain(int argc, char** argv);

extern "C" int __cdecl mainCRTStartup() {
    _configure_narrow_argv(_crt_argv_unexpanded_arguments);
    _initialize_narrow_environment();
    const int status = VeltraceSandboxMain(*__p___argc(), *__p___argv());
    exit(status);
}
