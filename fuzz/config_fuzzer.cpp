// Saved configuration text: read into values or refused as a whole; values read from it write out
// and read back as the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "sandbox/console/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = sandbox::config::ParseText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.error) {
        if (!read.values.empty()) {
            std::fprintf(stderr, "config invariant broken: values kept from a refused file\n");
            std::abort();
        }
        return 0;
    }
    const auto again = sandbox::config::ParseText(sandbox::config::FormatText(read.values));
    if (again.error || again.values != read.values) {
        std::fprintf(stderr, "config invariant broken: written values read back differently (%s)\n",
                     again.error.value_or("no error").c_str());
        std::abort();
    }
    return 0;
}
