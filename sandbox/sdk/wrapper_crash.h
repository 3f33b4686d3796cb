#pragma once

#include <cstdint>

namespace sandbox {

// One call of a wrapper operation, named for the crash it may have to report.
struct WrapperCall {
    const void* wrapper;    // the wrapper object the operation was called on
    const char* operation;  // "GetTeamNum"
    const char* className;  // the class that declares the operation
};

// The class each empty game-object wrapper was made as, so that a crash names the class the plug-in
// holds (a PriWrapper) rather than the one declaring the operation. Every constructor and assignment
// notes the wrapper, every destructor and assignment forgets it; both do nothing for an address other
// than 0, so a wrapper of a live object costs nothing.
void NoteEmptyWrapper(const void* wrapper, std::uintptr_t address, const char* className) noexcept;
void ForgetEmptyWrapper(const void* wrapper, std::uintptr_t address) noexcept;

// The real host reads game memory at a wrapper's address: at 0 that crashes the game, at an address
// whose object is gone or of another kind it reads freed or foreign memory. Records that crash.
void ReportUnusableWrapper(const WrapperCall& call, std::uintptr_t address) noexcept;

// A host operation handed an empty function: the real host keeps it and calls it (`when`), which
// throws std::bad_function_call on the host's own thread. Records that crash.
void ReportEmptyFunction(const char* operation, const char* when) noexcept;

}  // namespace sandbox
