#include <atomic>
#include <type_traits>

#include "host/wrappers/cvar_wrappers.h"
#include "sandbox/console/cvar_value_text.h"
#include "sandbox/sdk/host_access.h"

using sandbox::CVarObject;
using sandbox::Host;
using sandbox::WithObject;

namespace {

// Sets the variable through its host, which saves the configuration when needed.
void AssignThroughHost(std::uintptr_t address, const std::string& text) {
    sandbox::WorldLock lock(sandbox::WorldMutex());
    auto* cvar = sandbox::FindObject<CVarObject>(address);
    if (cvar == nullptr) {
        return;
    }
    if (Host* host = Host::FromAddress(cvar->host)) {
        host->AssignCvarLocked(*cvar, text);
    } else {
        cvar->Assign(text);
    }
}

// The cell holds the value from the moment it is bound.
template <typename Value>
void Bind(std::uintptr_t address, std::shared_ptr<Value> cell) {
    if (!cell) {
        return;
    }
    WithObject<CVarObject>(address, 0, [&](CVarObject& cvar) {
        if constexpr (std::is_same_v<Value, bool>) {
            std::atomic_ref<bool>(*cell).store(cvar.BoolValue(), std::memory_order_relaxed);
            cvar.boolCells.push_back(std::move(cell));
        } else {
            std::atomic_ref<float>(*cell).store(cvar.FloatValue(), std::memory_order_relaxed);
            cvar.floatCells.push_back(std::move(cell));
        }
        return 0;
    });
}

}  // namespace

std::string CVarWrapper::getCVarName() {
    return WithObject<CVarObject>(memory_address, std::string(), [](CVarObject& cvar) { return cvar.name; });
}

bool CVarWrapper::getBoolValue() {
    return WithObject<CVarObject>(memory_address, false, [](CVarObject& cvar) { return cvar.BoolValue(); });
}

int CVarWrapper::getIntValue() {
    return WithObject<CVarObject>(memory_address, 0, [](CVarObject& cvar) { return cvar.IntValue(); });
}

float CVarWrapper::getFloatValue() {
    return WithObject<CVarObject>(memory_address, 0.0f, [](CVarObject& cvar) { return cvar.FloatValue(); });
}

std::string CVarWrapper::getStringValue() {
    return WithObject<CVarObject>(memory_address, std::string(), [](CVarObject& cvar) { return cvar.value; });
}

void CVarWrapper::setValue(int value) { AssignThroughHost(memory_address, std::to_string(value)); }

void CVarWrapper::setValue(float value) { AssignThroughHost(memory_address, sandbox::FormatNumberText(value)); }

void CVarWrapper::setValue(std::string value) { AssignThroughHost(memory_address, value); }

void CVarWrapper::bindTo(std::shared_ptr<bool> cell) { Bind(memory_address, std::move(cell)); }

void CVarWrapper::bindTo(std::shared_ptr<float> cell) { Bind(memory_address, std::move(cell)); }

CVarWrapper CVarManagerWrapper::registerCvar(std::string cvar, std::string defaultValue, std::string desc,
                                             bool searchAble, bool hasMin, float min, bool hasMax, float max,
                                             bool saveToCfg) {
    return sandbox::WithHost(memory_address, CVarWrapper(), [&](Host& host) {
        if (host.FaultsLocked().emptyWrappers) {
            return CVarWrapper();
        }
        CVarObject* registered =
            host.RegisterCvarLocked(cvar, defaultValue, desc, searchAble, hasMin, min, hasMax, max, saveToCfg, owner_);
        return CVarWrapper(registered == nullptr ? 0 : registered->Address());
    });
}

CVarWrapper CVarManagerWrapper::getCvar(std::string cvar) {
    return sandbox::WithHost(memory_address, CVarWrapper(), [&](Host& host) {
        if (host.FaultsLocked().emptyWrappers) {
            return CVarWrapper();
        }
        CVarObject* found = host.FindCvarLocked(cvar);
        return CVarWrapper(found == nullptr ? 0 : found->Address());
    });
}

void CVarManagerWrapper::executeCommand(std::string command, bool) {
    Host* host = sandbox::WithHost(memory_address, static_cast<Host*>(nullptr), [](Host& found) { return &found; });
    // Commands call back into plug-ins (window reports), so they run without the world lock.
    if (host != nullptr) {
        host->ExecuteConsoleLine(command);
    }
}

void CVarManagerWrapper::log(std::string text) {
    sandbox::WithHost(memory_address, 0, [&](Host& host) {
        host.LogLocked(text, owner_);
        return 0;
    });
}
