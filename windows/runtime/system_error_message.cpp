// The text of a Windows error code for std::system_category().message(), which MSVC's static runtime
// library provides: FormatMessageA's text without its trailing line break, freed with LocalFree.

#include <__msvc_system_error_abi.hpp>

#include "windows_imports.h"

size_t __stdcall __std_system_error_allocate_message(unsigned long messageId, char** text) noexcept {
    unsigned long length =
        FormatMessageA(windows::formatAllocateBuffer | windows::formatFromSystem | windows::formatIgnoreInserts,
                       nullptr, messageId, 0, reinterpret_cast<char*>(text), 0, nullptr);
    if (length == 0) {
        *text = nullptr;
        return 0;
    }
    while (length > 0 && ((*text)[length - 1] == '\n' || (*text)[length - 1] == '\r' || (*text)[length - 1] == ' ')) {
        --length;
    }
    return length;
}

void __stdcall __std_system_error_deallocate_message(char* text) noexcept { LocalFree(text); }
