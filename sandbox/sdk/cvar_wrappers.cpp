/*
 * Carries a plug-in's console variable calls over to the sandbox's own objects. A wrapper keeps
 * just an address in its impl pointer: WithObject resolves a CVarWrapper's to the variable, and
 * WithSeat resolves a CVarManagerWrapper's to the host and the plug-in's owner number. The work
 * sits in a lambda handed to these helpers, beside a plain fallback result such as an empty
 * string, zero or a null wrapper. Variables leave the manager wrapped by Wrap, and writes go back
 * through the variable's host. Console commands differ in that they run after the seat lookup has
 * ended.
 */
#include <atomic>
#include <type_traits>
#include <typeinfo>

#include "host/wrappers/cvar_wrappers.h"
#include "sandbox/console/cvar_value_text.h"
#include "sandbox/game/crash_record.h"
#include "sandbox/sdk/host_access.h"
#include "sandbox/sdk/wrapper_members.h"

using sandbox::CVarObject;
using sandbox::Host;
using sandbox::WithObject;

namespace {

// Sets the variable through its host, which saves the configuration when needed.
void AssignThroughHost(const sandbox::WrapperCall& call, std::uintptr_t address, const std::string& text) {
    // The lambda returns 0 just to fit WithObject, which hands back a result; it is dropped here.
    WithObject<CVarObject>(call, address, 0, [&](CVarObject& cvar) REQUIRES(sandbox::WorldMutex()) {
        if (Host* host = Host::FromAddress(cvar.host)) {
            host->AssignCvarLocked(cvar, text);
        } else {
            // Reached when the stored address leads to no host: the text is still assigned,
            // without the host's share of the work.
            cvar.Assign(text);
        }
        return 0;
    });
}

// The cell holds the value from the moment it is bound.
template <typename Value>
void Bind(const sandbox::WrapperCall& call, std::uintptr_t address, std::shared_ptr<Value> cell) {
    WithObject<CVarObject>(call, address, 0, [&](CVarObject& cvar) {
        // An empty cell is recorded and then left out, so the lists below hold no null pointer
        // from here and the dereference further down is valid.
        if (!cell) {
            // The host writes the value through the cell at every change.
            sandbox::RecordCrash("bindTo with an empty cell: the real host would crash writing the value through it");
            return 0;
        }
        if constexpr (std::is_same_v<Value, bool>) {
            // The store must come before the move on the next line, which leaves `cell` empty.
            // Going through atomic_ref keeps the write whole for a thread that reads the cell
            // atomically; relaxed order promises nothing about other data.
            std::atomic_ref<bool>(*cell).store(cvar.BoolValue(), std::memory_order_relaxed);
            // The variable now shares ownership, so the cell stays alive even if the plug-in drops
            // its pointer. Cells are appended, so one variable can feed several.
            cvar.boolCells.push_back(std::move(cell));
        } else {
            std::atomic_ref<float>(*cell).store(cvar.FloatValue(), std::memory_order_relaxed);
            cvar.floatCells.push_back(std::move(cell));
        }
        return 0;
    });
}

// The sandbox needs no plug-in type to tell whose a variable is.
CVarWrapper Wrap(const CVarObject* cvar) { return CVarWrapper(cvar == nullptr ? 0 : cvar->Address(), typeid(void)); }

}  // namespace

// The impl pointer holds the variable's address (sandbox::CVarObject).
SANDBOX_HANDLE_WRAPPER_MEMBERS(CVarWrapper)

CVarWrapper::CVarWrapper(std::uintptr_t mem, std::type_index) : impl(sandbox::HandleTo<Impl>(mem)) {}

// Looks at the stored address alone and resolves nothing, so false does not prove that the
// variable can still be found.
bool CVarWrapper::IsNull() { return impl == nullptr; }

CVarWrapper::operator bool() { return impl != nullptr; }

std::string CVarWrapper::getCVarName() {
    return WithObject<CVarObject>({this, "getCVarName", "CVarWrapper"}, sandbox::HandleAddress(impl), std::string(),
                                  [](CVarObject& cvar) { return cvar.name; });
}

bool CVarWrapper::getBoolValue() {
    return WithObject<CVarObject>({this, "getBoolValue", "CVarWrapper"}, sandbox::HandleAddress(impl), false,
                                  [](CVarObject& cvar) { return cvar.BoolValue(); });
}

int CVarWrapper::getIntValue() {
    return WithObject<CVarObject>({this, "getIntValue", "CVarWrapper"}, sandbox::HandleAddress(impl), 0,
                                  [](CVarObject& cvar) { return cvar.IntValue(); });
}

float CVarWrapper::getFloatValue() {
    return WithObject<CVarObject>({this, "getFloatValue", "CVarWrapper"}, sandbox::HandleAddress(impl), 0.0f,
                                  [](CVarObject& cvar) { return cvar.FloatValue(); });
}

// Hands back the stored text as it is, where the three getters above convert it.
std::string CVarWrapper::getStringValue() {
    return WithObject<CVarObject>({this, "getStringValue", "CVarWrapper"}, sandbox::HandleAddress(impl), std::string(),
                                  [](CVarObject& cvar) { return cvar.value; });
}

void CVarWrapper::setValue(int value) {
    AssignThroughHost({this, "setValue", "CVarWrapper"}, sandbox::HandleAddress(impl), std::to_string(value));
}

// Formats with the sandbox's own helper; std::to_string would turn 0.5 into "0.500000".
void CVarWrapper::setValue(float value) {
    AssignThroughHost({this, "setValue", "CVarWrapper"}, sandbox::HandleAddress(impl),
                      sandbox::FormatNumberText(value));
}

void CVarWrapper::setValue(std::string value) {
    AssignThroughHost({this, "setValue", "CVarWrapper"}, sandbox::HandleAddress(impl), value);
}

void CVarWrapper::bindTo(std::shared_ptr<bool> cell) {
    Bind({this, "bindTo", "CVarWrapper"}, sandbox::HandleAddress(impl), std::move(cell));
}

void CVarWrapper::bindTo(std::shared_ptr<float> cell) {
    Bind({this, "bindTo", "CVarWrapper"}, sandbox::HandleAddress(impl), std::move(cell));
}

// The impl pointer holds the plug-in's seat (sandbox::PluginSeat).
SANDBOX_HANDLE_WRAPPER_MEMBERS(CVarManagerWrapper)

CVarManagerWrapper::CVarManagerWrapper(std::uintptr_t mem, std::type_index) : impl(sandbox::HandleTo<Impl>(mem)) {}

// The owner number from the seat goes along with the registration, which ties the variable to the
// plug-in that asked for it.
CVarWrapper CVarManagerWrapper::registerCvar(std::string cvar, std::string defaultValue, std::string desc,
                                             bool searchAble, bool hasMin, float min, bool hasMax, float max,
                                             bool saveToCfg) {
    return sandbox::WithSeat(sandbox::HandleAddress(impl), Wrap(nullptr),
                             [&](Host& host, std::uint64_t owner) REQUIRES(sandbox::WorldMutex()) {
                                 return Wrap(host.RegisterCvarLocked(cvar, defaultValue, desc, searchAble, hasMin, min,
                                                                     hasMax, max, saveToCfg, owner));
                             });
}

CVarWrapper CVarManagerWrapper::getCvar(std::string cvar) {
    return sandbox::WithSeat(
        sandbox::HandleAddress(impl), Wrap(nullptr), [&](Host& host, std::uint64_t) REQUIRES(sandbox::WorldMutex()) {
            // With the emptyWrappers fault switched on, the name is not even looked up and the
            // caller gets a null wrapper, so a plug-in's handling of that case can be tried.
            return host.FaultsLocked().emptyWrappers ? Wrap(nullptr) : Wrap(host.FindCvarLocked(cvar));
        });
}

// The unnamed second argument has no effect. Just the host pointer is taken out of the seat
// lookup.
void CVarManagerWrapper::executeCommand(std::string command, bool) {
    Host* host = sandbox::WithSeat(sandbox::HandleAddress(impl), static_cast<Host*>(nullptr),
                                   [](Host& found, std::uint64_t) { return &found; });
    // Commands call back into plug-ins (window reports), so they run without the world lock.
    if (host != nullptr) {
        host->ExecuteConsoleLine(command);
    }
}

void CVarManagerWrapper::log(std::string text) {
    sandbox::WithSeat(sandbox::HandleAddress(impl), 0,
                      [&](Host& host, std::uint64_t owner) REQUIRES(sandbox::WorldMutex()) {
                          host.LogLocked(text, owner);
                          return 0;
                      });
}
