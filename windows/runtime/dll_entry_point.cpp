// The DLL's entry point, as MSVC's static runtime gives every DLL built with /MD: it runs the
// module's static constructors when the DLL is loaded and, from the DLL's own atexit table, its
// static destructors when it is unloaded, so they run at FreeLibrary and not at the process's exit,
// when the DLL's code is gone.

#include <corecrt_startup.h>

#include "windows_imports.h"

// The compiler puts a pointer to each static constructor in .CRT$XCU; the linker sorts the .CRT$XC*
// sections by name, so these two bound the list.
#pragma section(".CRT$XCA", long, read)
#pragma section(".CRT$XCZ", long, read)
extern "C" __declspec(allocate(".CRT$XCA")) _PVFV const __xc_a[] = {nullptr};
extern "C" __declspec(allocate(".CRT$XCZ")) _PVFV const __xc_z[] = {nullptr};

namespace {
_onexit_table_t moduleExitTable = {};
}

// ucrtbase.dll runs the constructors between two bounds; Wine's header does not declare it.
extern "C" __declspec(dllimport) void __cdecl _initterm(_PVFV* first, _PVFV* last);

// Static destructors register here (the compiler calls atexit), in the module's table, not the
// process's: ucrtbase.dll's atexit would run them after the DLL is unloaded.
extern "C" int __cdecl atexit(_PVFV function) {
    return _register_onexit_function(&moduleExitTable, reinterpret_cast<_onexit_t>(function)) == 0 ? 0 : -1;
}

extern "C" int __stdcall _DllMainCRTStartup(void*, unsigned long reason, void*) {
    if (reason == windows::processAttach) {
        if (_initialize_onexit_table(&moduleExitTable) != 0) {
            return 0;
        }
        _initterm(const_cast<_PVFV*>(__xc_a), const_cast<_PVFV*>(__xc_z));
    } else if (reason == windows::processDetach) {
        _execute_onexit_table(&moduleExitTable);
    }
    return 1;
}
