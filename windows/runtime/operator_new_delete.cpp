// The replaceable allocation functions, as MSVC's static runtime puts them in every module: over
// ucrtbase.dll's heap, asking its new handler before giving up with std::bad_alloc.

#include <malloc.h>
#include <new>
#include <stdlib.h>

// Gives the module its operator new and delete in plain, array, nothrow, sized and aligned forms.
// The allocating forms end in one of two retry loops, which ask the new handler after each failed
// attempt and return null once it declines. The throwing forms turn that null into std::bad_alloc,
// while the nothrow forms hand it to the caller. Plain blocks come from malloc and go back through
// free; aligned ones come from _aligned_malloc and go back through _aligned_free, and the two
// families must not be mixed.
extern "C" __declspec(dllimport) int __cdecl _callnewh(size_t size);

namespace std {
// The earlier extern declaration in vcruntime_new.h gives this const object external linkage;
// without it, the name would be local to this file.
nothrow_t const nothrow{};
}

namespace {
void* Allocate(size_t size) noexcept {
    for (;;) {
        // malloc(0) may return null, which would look like exhaustion, so new char[0] asks for 1
        // byte and gets a distinct pointer.
        if (void* block = malloc(size == 0 ? 1 : size)) {
            return block;
        }
        // A nonzero result means a handler ran and may have released memory, so the loop tries
        // again. Zero means there is no handler or it gave up.
        if (_callnewh(size) == 0) {
            return nullptr;
        }
    }
}

void* AllocateAligned(size_t size, std::align_val_t alignment) noexcept {
    for (;;) {
        // The alignment must be a power of two, as _aligned_malloc requires.
        if (void* block = _aligned_malloc(size == 0 ? 1 : size, static_cast<size_t>(alignment))) {
            return block;
        }
        if (_callnewh(size) == 0) {
            return nullptr;
        }
    }
}
}  // namespace

void* __cdecl operator new(size_t size) {
    if (void* block = Allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* __cdecl operator new[](size_t size) { return operator new(size); }
void* __cdecl operator new(size_t size, std::nothrow_t const&) noexcept { return Allocate(size); }
void* __cdecl operator new[](size_t size, std::nothrow_t const&) noexcept { return Allocate(size); }

// free ignores null, so deleting a null pointer does nothing.
void __cdecl operator delete(void* block) noexcept { free(block); }
void __cdecl operator delete[](void* block) noexcept { free(block); }
// The size goes unused because the heap records each block's extent itself.
void __cdecl operator delete(void* block, size_t) noexcept { free(block); }
void __cdecl operator delete[](void* block, size_t) noexcept { free(block); }
void __cdecl operator delete(void* block, std::nothrow_t const&) noexcept { free(block); }
void __cdecl operator delete[](void* block, std::nothrow_t const&) noexcept { free(block); }

void* __cdecl operator new(size_t size, std::align_val_t alignment) {
    if (void* block = AllocateAligned(size, alignment)) {
        return block;
    }
    throw std::bad_alloc();
}
void* __cdecl operator new[](size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* __cdecl operator new(size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
    return AllocateAligned(size, alignment);
}
void* __cdecl operator new[](size_t size, std::align_val_t alignment, std::nothrow_t const&) noexcept {
    return AllocateAligned(size, alignment);
}

// _aligned_free finds the underlying heap block from the pointer alone, so the alignment isn't
// needed.
void __cdecl operator delete(void* block, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete(void* block, size_t, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, size_t, std::align_val_t) noexcept { _aligned_free(block); }
void __cdecl operator delete(void* block, std::align_val_t, std::nothrow_t const&) noexcept { _aligned_free(block); }
void __cdecl operator delete[](void* block, std::align_val_t, std::nothrow_t const&) noexcept { _aligned_free(block); }
