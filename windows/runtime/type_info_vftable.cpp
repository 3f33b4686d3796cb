// type_info's vftable, ??_7type_info@@6B@, which MSVC's static runtime defines: every type descriptor
// the compiler emits for RTTI and exceptions points at it. Its one slot is the scalar deleting
// destructor; descriptors are never deleted, so it only runs the destructor vcruntime140.dll exports.

#include <typeinfo>

namespace {
void* __cdecl DestroyTypeInfo(type_info* self, unsigned int) {
    self->~type_info();
    return self;
}
}  // namespace

extern "C" void* const typeInfoVftable[] __asm__("??_7type_info@@6B@") = {reinterpret_cast<void*>(&DestroyTypeInfo)};
