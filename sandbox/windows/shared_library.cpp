// Windows' loader: LoadLibraryW, GetProcAddress, FreeLibrary, after the PE x64 check.

#include <system_error>

#include "sandbox/loader/shared_library.h"
#include "sandbox/windows/clock_imports.h"
#include "sandbox/windows/pe_image_check.h"
#include "sandbox/windows/win32.h"

namespace sandbox {

std::optional<std::string> LibraryImageProblem(const std::filesystem::path& file) { return PeImageProblem(file); }

OpenedLibrary OpenLibrary(const std::filesystem::path& file) {
    // A full path names exactly this file; a bare name would be searched for along the DLL path.
    const auto path = std::filesystem::absolute(file);
    WinHandle module = LoadLibraryW(path.c_str());
    if (module == nullptr) {
        return {nullptr, std::system_category().message(static_cast<int>(GetLastError()))};
    }
    BindSteadyClockImports(module);
    return {module, {}};
}

void* FindLibrarySymbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(handle, name));
}

std::optional<std::string> CloseLibrary(void* handle) {
    std::wstring name(1024, L'\0');
    name.resize(GetModuleFileNameW(handle, name.data(), static_cast<unsigned long>(name.size())));
    FreeLibrary(handle);
    if (!name.empty() && GetModuleHandleW(name.c_str()) != nullptr) {
        return "FreeLibrary left the module loaded (GetModuleHandleW still finds it)";
    }
    return std::nullopt;
}

}  // namespace sandbox
