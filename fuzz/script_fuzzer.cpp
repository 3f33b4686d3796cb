// Script text: parsed into events or one error naming the file and a line of the text, never an
// output file outside --out, never more moments than the limit, lines in order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sandbox/script/events.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "script invariant broken: %s\n", what.c_str());
    std::abort();
}

// Judges the name by its text alone, without looking at the disk. Parts are compared whole, so
// "a..b.png" passes, while "a/../b.png" is refused although it would end up inside.
bool StaysInside(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    for (const auto& part : path) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = sandbox::app::ParseScript(text, "fuzz.vts");
    // The parse gives either an error or events, and a refusal must still point at the name passed
    // in and at a line counted from 1.
    if (const auto* error = std::get_if<sandbox::app::ScriptError>(&parsed)) {
        if (error->file != "fuzz.vts" || error->line < 1 || error->message.empty()) {
            Fail(error->Describe());
        }
        return 0;
    }
    using Kind = sandbox::app::ScriptEvent::Kind;
    int lastLine = 0;
    for (const auto& event : std::get<std::vector<sandbox::app::ScriptEvent>>(parsed)) {
        if (event.line <= lastLine) {
            Fail("line numbers out of order");
        }
        lastLine = event.line;
        const bool writes = event.kind == Kind::Screenshot || event.kind == Kind::Timeline ||
                            event.kind == Kind::Animation || event.kind == Kind::Summary;
        // The text is judged as a path only for the four kinds that write a file.
        if (writes && !StaysInside(event.text)) {
            Fail("an output outside the output folder: " + event.text);
        }
        if (event.kind == Kind::Timeline && (event.times.empty() || event.times.size() > 32)) {
            Fail("a timeline of " + std::to_string(event.times.size()) + " moments");
        }
        // The size is tested first, so both times exist when they are compared. An equal start and
        // end pass.
        if (event.kind == Kind::Animation &&
            (event.times.size() != 2 || event.times[0] > event.times[1] || event.number < 1.0 || event.number > 50.0)) {
            Fail("an animation without a start, an end and a rate from 1 to 50");
        }
    }
    return 0;
}
