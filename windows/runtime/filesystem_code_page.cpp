// The narrow-to-wide conversion behind std::filesystem::path made from char text, which MSVC's static
// runtime library provides (msvcp140.dll does not export it): the C locale's code page when that is
// UTF-8, else the system's ANSI code page, converted by MultiByteToWideChar.

#include <xfilesystem_abi.h>

#include "windows_imports.h"

extern "C" __declspec(dllimport) unsigned int __cdecl ___lc_codepage_func();

__std_code_page __stdcall __std_fs_code_page() noexcept {
    return ___lc_codepage_func() == static_cast<unsigned int>(__std_code_page::_Utf8) ? __std_code_page::_Utf8
                                                                                      : __std_code_page::_Acp;
}

__std_fs_convert_result __stdcall __std_fs_convert_narrow_to_wide(__std_code_page codePage, char const* input,
                                                                  int inputSize, wchar_t* output,
                                                                  int outputSize) noexcept {
    int const length = MultiByteToWideChar(static_cast<unsigned int>(codePage), windows::errInvalidChars, input,
                                           inputSize, output, outputSize);
    if (length == 0 && inputSize != 0) {
        return {0, static_cast<__std_win_error>(GetLastError())};
    }
    return {length, __std_win_error::_Success};
}
