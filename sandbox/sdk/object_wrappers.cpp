/*
 * Gives world-object wrappers their root, which stores an address unchecked; only address 0 counts
 * as null, so a wrapper whose object is gone does not.
 */
#include "host/wrappers/object_wrapper.h"
#include "sandbox/sdk/wrapper_members.h"

ObjectWrapper::ObjectWrapper(std::uintptr_t mem) : memory_address(mem) {}

SANDBOX_OBJECT_WRAPPER_MEMBERS(ActorWrapper, ObjectWrapper)

bool ActorWrapper::IsNull() { return memory_address == 0; }
bool ActorWrapper::IsNull() const { return memory_address == 0; }
ActorWrapper::operator bool() { return memory_address != 0; }
ActorWrapper::operator bool() const { return memory_address != 0; }
