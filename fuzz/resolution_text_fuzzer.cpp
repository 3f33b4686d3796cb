// Feeds arbitrary bytes to the resolution parse and checks it against the C library's strtoll.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "overlay/resolution_text.h"

namespace {

// The C library's reading of one part: white space, one sign, decimal digits, stop at the first
// other character; nothing when there are no digits or the number leaves the 32-bit range.
std::optional<std::int32_t> ReferencePart(std::string_view part) {
    // strtoll stops at the first NUL, which the parse also treats as a non-digit.
    const std::string copy(part.substr(0, part.find('\0')));
    const char* start = copy.c_str();
    // strtoll's white space is the C locale's, the same six characters the parse skips.
    const char* digits = start + std::strspn(start, " \t\n\v\f\r");
    if (*digits == '+' || *digits == '-') {
        ++digits;
    }
    if (*digits < '0' || *digits > '9') {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(start, &end, 10);
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "resolution parse: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = veltrace::overlay::ParseResolutionText(text);

    const std::size_t split = text.find('x');
    const std::string_view widthPart = split == std::string_view::npos ? text : text.substr(0, split);
    const std::string_view heightPart = split == std::string_view::npos ? text : text.substr(split + 1);
    const auto width = ReferencePart(widthPart);
    const auto height = ReferencePart(heightPart);

    if (parsed.has_value() != (width && height)) {
        Fail(parsed ? "accepted a text the C library rejects" : "rejected a text the C library accepts");
    }
    if (parsed && (parsed->width != *width || parsed->height != *height)) {
        Fail("read other numbers than the C library");
    }
    // Whatever it read, the plain form of those numbers reads back the same.
    if (parsed) {
        const std::string plain = std::to_string(parsed->width) + "x" + std::to_string(parsed->height);
        const auto again = veltrace::overlay::ParseResolutionText(plain);
        if (!again || again->width != parsed->width || again->height != parsed->height) {
            Fail("did not read back its own numbers");
        }
    }
    return 0;
}
