/*
 * Reads a console variable's text as a number on demand and takes new text for it. Assign trims,
 * clamps to the bounds, compares and stores, then copies the result into the cells plug-ins have
 * bound. Since the text is the only stored value, the numeric readers parse it anew at each call.
 */
#include "sandbox/game/cvar_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "sandbox/console/cvar_value_text.h"

namespace sandbox {

float CVarObject::FloatValue() const noexcept { return ParseNumberText(value).value_or(0.0f); }

int CVarObject::IntValue() const noexcept {
    const float number = FloatValue();
    // Out-of-range floats would make the conversion undefined.
    if (number >= static_cast<float>(std::numeric_limits<int>::max())) {
        // As a float the largest int rounds up to 2147483648, which no longer fits an int, so the
        // comparison includes equality.
        return std::numeric_limits<int>::max();
    }
    if (number <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(number);
}

bool CVarObject::BoolValue() const noexcept { return FloatValue() != 0.0f; }

CVarObject::Assigned CVarObject::Assign(const std::string& text, std::string* clamped) {
    std::string next = std::string(TrimBlanks(text));
    // Without bounds any text is accepted; with one, the text must parse, and a refusal leaves the
    // value untouched.
    if (hasMin || hasMax) {
        const auto number = ParseNumberText(next);
        if (!number) {
            return Assigned::NotANumber;
        }
        const bool below = hasMin && *number < min;
        const bool above = hasMax && *number > max;
        if (below || above) {
            const std::string bound = FormatNumberText(below ? min : max);
            if (clamped != nullptr) {
                *clamped = fmt::format("{}: {} is {} the {} {}; set to {}", name, next, below ? "below" : "above",
                                       below ? "minimum" : "maximum", bound, bound);
            }
            next = bound;
        }
    }
    // Compared as text, so "1" followed by "1.0" counts as a change in an unbounded variable
    // though the number is the same.
    if (next == value) {
        return Assigned::Unchanged;
    }
    value = std::move(next);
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
