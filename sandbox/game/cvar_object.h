#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sandbox/game/object_registry.h"

namespace sandbox {

// A console variable. Values are kept as text, as typed; numbers are read from that text.
struct CVarObject : RegisteredObject<ObjectKind::CVar> {
    std::uintptr_t host = 0;         // the host that owns it
    std::uint64_t registeredBy = 0;  // the plug-in that registered it (0: the host)
    std::string name;
    std::string defaultValue;
    std::string description;
    std::string value;
    bool searchable = true;
    bool hasMin = false;
    float min = 0.0f;
    bool hasMax = false;
    float max = 0.0f;
    bool saveToConfig = false;
    std::vector<std::shared_ptr<bool>> boolCells;
    std::vector<std::shared_ptr<float>> floatCells;

    float FloatValue() const noexcept;
    int IntValue() const noexcept;
    bool BoolValue() const noexcept;

    // Takes the text as the new value, clamped into the bounds, and refreshes the bound cells.
    // A bounded variable refuses text that is not a number; the answer says why. A value outside the
    // bounds is described in *clamped ("NAME: 500 is above the maximum 30; set to 30") when given.
    enum class Assigned { Unchanged, Changed, NotANumber };
    Assigned Assign(const std::string& text, std::string* clamped = nullptr);
    void RefreshCells() const;
};

}  // namespace sandbox
