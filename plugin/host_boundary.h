#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace veltrace {

// One line on the host console through globalCvarManager; dropped while there is no manager.
void WriteConsoleLine(std::string text);

// Logs one line for the exception being handled (call it only inside a catch handler), through
// globalCvarManager when there is one.
// Never throws: it runs where nothing may unwind into the host.
void ReportEscapedException(std::string_view operation) noexcept;

// Runs a host-called operation so that no exception crosses back into the host.
template <typename Body>
void GuardHostCall(std::string_view operation, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        ReportEscapedException(operation);
    }
}

// The same for an operation that answers the host: `fallback` when the body threw.
template <typename Result, typename Body>
Result GuardHostQuery(std::string_view operation, Result fallback, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        ReportEscapedException(operation);
        return fallback;
    }
}

}  // namespace veltrace
