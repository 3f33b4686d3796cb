#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "sandbox/sdk/wrapper_crash.h"

// The host library's half of the wrappers: the special members the host/ headers only declare.
//
// Wrappers of world objects keep the object's address in memory_address and leave every impl of
// their chain empty. Wrappers without a base keep the address of a host record in their impl
// pointer instead: the record is the host's, so the pointer is copied, never deleted, and never
// read as an Impl. Neither kind allocates, so handing a wrapper to a plug-in costs no allocation.
namespace sandbox {

template <typename Impl>
std::unique_ptr<Impl> HandleTo(std::uintptr_t address) noexcept {
    return std::unique_ptr<Impl>(reinterpret_cast<Impl*>(address));
}

template <typename Impl>
std::uintptr_t HandleAddress(const std::unique_ptr<Impl>& impl) noexcept {
    return reinterpret_cast<std::uintptr_t>(impl.get());
}

template <typename Impl>
void DropHandle(std::unique_ptr<Impl>& impl) noexcept {
    static_cast<void>(impl.release());
}

}  // namespace sandbox

// T and Base name classes, which parentheses would not compile.
// NOLINTBEGIN(bugprone-macro-parentheses)

// A wrapper of a world object: every member passes the address down its chain, and an empty wrapper
// is noted with its class (the most derived class notes it last), for the crash it may report.
#define SANDBOX_OBJECT_WRAPPER_MEMBERS(T, Base)                                                   \
    class T::Impl {};                                                                             \
    T::T(std::uintptr_t mem) : Base(mem) { sandbox::NoteEmptyWrapper(this, memory_address, #T); } \
    T::T(const T& other) : Base(other) { sandbox::NoteEmptyWrapper(this, memory_address, #T); }   \
    T& T::operator=(T rhs) {                                                                      \
        sandbox::ForgetEmptyWrapper(this, memory_address);                                        \
        Base::operator=(std::move(rhs));                                                          \
        sandbox::NoteEmptyWrapper(this, memory_address, #T);                                      \
        return *this;                                                                             \
    }                                                                                             \
    T::~T() { sandbox::ForgetEmptyWrapper(this, memory_address); }

// A wrapper that keeps a host record's address in its impl pointer; its constructors from
// addresses are written beside it.
#define SANDBOX_HANDLE_WRAPPER_MEMBERS(T)                                                       \
    class T::Impl {};                                                                           \
    T::T(const T& other) : impl(sandbox::HandleTo<Impl>(sandbox::HandleAddress(other.impl))) {} \
    T& T::operator=(T rhs) {                                                                    \
        sandbox::DropHandle(impl);                                                              \
        impl = sandbox::HandleTo<Impl>(sandbox::HandleAddress(rhs.impl));                       \
        return *this;                                                                           \
    }                                                                                           \
    T::~T() { sandbox::DropHandle(impl); }

// NOLINTEND(bugprone-macro-parentheses)
