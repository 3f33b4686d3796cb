#include "sandbox/loader/shared_library.h"

#include <dlfcn.h>

#include "sandbox/loader/elf_image_check.h"

namespace sandbox {

std::optional<std::string> LibraryImageProblem(const std::filesystem::path& file) { return ElfImageProblem(file); }

OpenedLibrary OpenLibrary(const std::filesystem::path& file) {
    // dlopen of a bare name searches the library path; a path with a slash names exactly this file.
    const auto path = file.has_parent_path() ? file : std::filesystem::path(".") / file;
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        return {nullptr, reason != nullptr ? reason : "unknown reason"};
    }
    return {handle, {}};
}

void* FindLibrarySymbol(void* handle, const char* name) { return ::dlsym(handle, name); }

// glibc may keep a library mapped after dlclose (a unique symbol of libstdc++'s pins it): not judged here.
std::optional<std::string> CloseLibrary(void* handle) {
    ::dlclose(handle);
    return std::nullopt;
}

}  // namespace sandbox
