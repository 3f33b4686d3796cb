// Stand-in for vcruntime_new.h: the replaceable allocation functions and std::nothrow, declared as the
// Visual C++ runtime declares them (the static runtime defines them; see static_runtime/).
#pragma once

#include <vcruntime.h>

extern "C++" {

namespace std {
// A scoped enum with no enumerators, so a plain size_t never converts to it implicitly. That keeps
// operator delete(void*, size_t) and operator delete(void*, align_val_t) apart as overloads.
enum class align_val_t : size_t {};

struct nothrow_t {
    // Being explicit, it stops a bare {} argument from turning into a nothrow_t and picking the
    // nothrow overloads by accident.
    explicit nothrow_t() = default;
};
extern nothrow_t const nothrow;
}  // namespace std

[[nodiscard]] void* __cdecl operator new(size_t size);
// Reports failure by returning null, and being noexcept makes the new expression test for null
// before it runs the constructor.
[[nodiscard]] void* __cdecl operator new(size_t size, std::nothrow_t const&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t size);
[[nodiscard]] void* __cdecl operator new[](size_t size, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void* block) noexcept;
// A delete expression does not choose this form; the compiler calls it when a constructor throws
// inside new (std::nothrow).
void __cdecl operator delete(void* block, std::nothrow_t const&) noexcept;
void __cdecl operator delete[](void* block) noexcept;
void __cdecl operator delete[](void* block, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void* block, size_t size) noexcept;
void __cdecl operator delete[](void* block, size_t size) noexcept;

// Blocks from the align_val_t forms must go back through an align_val_t delete:
// operator_new_delete.cpp takes them from _aligned_malloc, and the plain forms call free.
[[nodiscard]] void* __cdecl operator new(size_t size, std::align_val_t alignment);
[[nodiscard]] void* __cdecl operator new(size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept;
[[nodiscard]] void* __cdecl operator new[](size_t size, std::align_val_t alignment);
[[nodiscard]] void* __cdecl operator new[](size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void* block, std::align_val_t alignment) noexcept;
void __cdecl operator delete(void* block, std::align_val_t alignment, std::nothrow_t const&) noexcept;
void __cdecl operator delete[](void* block, std::align_val_t alignment) noexcept;
void __cdecl operator delete[](void* block, std::align_val_t alignment, std::nothrow_t const&) noexcept;
void __cdecl operator delete(void* block, size_t size, std::align_val_t alignment) noexcept;
void __cdecl operator delete[](void* block, size_t size, std::align_val_t alignment) noexcept;

#define __PLACEMENT_NEW_INLINE
[[nodiscard]] inline void* __cdecl operator new(size_t, void* where) noexcept { return where; }
// Runs when a constructor throws during placement new. It does nothing because the storage still
// belongs to the caller.
inline void __cdecl operator delete(void*, void*) noexcept {}

#define __PLACEMENT_VEC_NEW_INLINE
[[nodiscard]] inline void* __cdecl operator new[](size_t, void* where) noexcept { return where; }
inline void __cdecl operator delete[](void*, void*) noexcept {}
}
