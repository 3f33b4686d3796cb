/*
 * Keeps a console variable as text and works out its float, int and bool forms from that text on
 * each request. Assign trims the new text, applies the bounds, stores it and then has RefreshCells
 * copy the result into the bound cells.
 */
#include "sandbox/console/cvar_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "sandbox/console/cvar_value_text.h"

namespace sandbox {

// Text that is not a number reads as 0, and so as false.
float CVarObject::FloatValue() const noexcept { return ParseNumberText(value).value_or(0.0f); }

// The fraction is dropped toward zero: "2.9" gives 2 and "-2.9" gives -2.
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
    // Only a variable with a bound must hold a number; others take any text, even empty.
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
        // The typed form survives unless clamping changed the number: with a maximum of 10, "5.0"
        // stays "5.0" and "15" becomes "10".
        if (clamped != *number) {
            next = FormatNumberText(clamped);
        }
    }
    // Compared as text, so going from "1" to "1.0" is a change.
    if (next == value) {
        return Assigned::Unchanged;
    }
    value = std::move(next);
    // Must follow the store, since the cells are filled from the new value.
    RefreshCells();
    return Assigned::Changed;
}

// Plug-ins read their bound cells on the render thread while the console writes them on the game
// thread, so both sides go through atomic references.
void CVarObject::RefreshCells() const {
    for (const auto& cell : boolCells) {
        std::atomic_ref<bool>(*cell).store(BoolValue(), std::memory_order_relaxed);
    }
    for (const auto& cell : floatCells) {
        std::atomic_ref<float>(*cell).store(FloatValue(), std::memory_order_relaxed);
    }
}

}  // namespace sandbox
