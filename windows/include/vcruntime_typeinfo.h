// Stand-in for vcruntime_typeinfo.h: type_info as the Visual C++ runtime lays it out (a vftable, then the
// undecorated-name cache and the decorated name), its members over vcruntime140.dll's exports, and
// std::bad_cast and std::bad_typeid defined inline as the runtime defines them.
#pragma once

#include <vcruntime_exception.h>

#pragma pack(push, _CRT_PACKING)

extern "C" {
struct __type_info_node;
extern __type_info_node __type_info_root_node;

// The name array is declared with one element but is the start of a longer null-terminated string
// that runs past the struct. sizeof therefore doesn't cover the name and a member-wise copy would
// cut it off, hence the deleted constructors and assignment.
struct __std_type_info_data {
    char const* _UndecoratedName;
    char const _DecoratedName[1];
    __std_type_info_data() = delete;
    __std_type_info_data(__std_type_info_data const&) = delete;
    __std_type_info_data& operator=(__std_type_info_data const&) = delete;
};

_VCRTIMP int __cdecl __std_type_info_compare(__std_type_info_data const* lhs, __std_type_info_data const* rhs);
_VCRTIMP size_t __cdecl __std_type_info_hash(__std_type_info_data const* data);
// Takes data without const because the undecorated name is cached in it after the first request.
_VCRTIMP char const* __cdecl __std_type_info_name(__std_type_info_data* data, __type_info_node* root);
}

extern "C++" class type_info {
public:
    type_info(type_info const&) = delete;
    type_info& operator=(type_info const&) = delete;

    [[nodiscard]] size_t hash_code() const noexcept { return __std_type_info_hash(&_Data); }
    // Compares through the runtime and not by address, since two modules can each hold a
    // descriptor for the same type.
    [[nodiscard]] bool operator==(type_info const& other) const noexcept {
        return __std_type_info_compare(&_Data, &other._Data) == 0;
    }
    [[nodiscard]] bool before(type_info const& other) const noexcept {
        return __std_type_info_compare(&_Data, &other._Data) < 0;
    }
    [[nodiscard]] char const* name() const noexcept { return __std_type_info_name(&_Data, &__type_info_root_node); }
    [[nodiscard]] char const* raw_name() const noexcept { return _Data._DecoratedName; }

    // Being virtual, it puts the vftable pointer ahead of _Data, where the compiler's descriptors
    // have it. type_info_vftable.cpp supplies the table.
    virtual ~type_info() noexcept;

private:
    // Mutable so that name(), a const member, can pass it to __std_type_info_name, which takes a
    // non-const pointer.
    mutable __std_type_info_data _Data;
};

namespace std {
using ::type_info;

class bad_cast : public exception {
public:
    bad_cast() noexcept : exception("bad cast", 1) {}
    // Only the pointer is kept, so message must outlive the exception; a literal does.
    static bad_cast __construct_from_string_literal(char const* const message) noexcept { return bad_cast(message, 1); }

private:
    bad_cast(char const* const message, int) noexcept : exception(message, 1) {}
};

class bad_typeid : public exception {
public:
    bad_typeid() noexcept : exception("bad typeid", 1) {}
    static bad_typeid __construct_from_string_literal(char const* const message) noexcept {
        return bad_typeid(message, 1);
    }

private:
    // Lets __non_rtti_object reach the private constructor below, which passes its text on
    // uncopied.
    friend class __non_rtti_object;
    bad_typeid(char const* const message, int) noexcept : exception(message, 1) {}
};

class __non_rtti_object : public bad_typeid {
public:
    static __non_rtti_object __construct_from_string_literal(char const* const message) noexcept {
        return __non_rtti_object(message, 1);
    }

private:
    // The int only selects the constructor that keeps the pointer; its value is not read at any
    // level.
    __non_rtti_object(char const* const message, int) noexcept : bad_typeid(message, 1) {}
};
}  // namespace std

#pragma pack(pop)
