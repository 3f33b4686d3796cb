#include "sandbox/console/cvar_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sandbox/console/cvar_value_text.h"

namespace sandbox {

float CVarObject::FloatValue() const noexcept { return ParseNumberText(value).value_or(0.0f); }

int CVarObject::IntValue() const noexcept {
    const float number = FloatValue();
    // Out-of-range floats would make the conversion undefined.
    if (number >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (number <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
}

bool CVarObject::BoolValue() const noexcept { return FloatValue() != 0.0f; }

CVarObject::Assigned CVarObject::Assign(const std::string& text) {
    std::string next = std::string(TrimBlanks(text));
    if (hasMin || hasMax) {
        const auto number = ParseNumberText(next);
        if (!number) {
            return Assigned::NotANumber;
        }
        float clamped = *number;
        if (hasMin) {
            clamped = std::max(clamped, min);
        }
        if (hasMax) {
            clamped = std::min(clamped, max);
        }
        if (clamped != *number) {
            next = FormatNumberText(clamped);
        }
    }
    if (next == value) {
        return Assigned::Unchanged;
    }
    value = std::move(next);
    RefreshCells();
    return Assigned::Changed;
}

void CVarObject::RefreshCells() const {
    for (const auto& cell : boolCells) {
        *cell = BoolValue();
    }
    for (const auto& cell : floatCells) {
        *cell = FloatValue();
    }
}

}  // namespace sandbox
