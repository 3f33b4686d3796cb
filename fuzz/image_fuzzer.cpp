// Image bytes from a data folder: decoded to pixels or refused with one line naming the file, never
// more than the host's largest side, and the pixels always as many as the size says.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "sandbox/gui/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string label = "Veltrace/win-RL-icon.png";
    const auto decoded = sandbox::DecodeImage(std::string_view(reinterpret_cast<const char*>(data), size), label);
    if (const auto* refusal = std::get_if<std::string>(&decoded)) {
        if (refusal->find(label) == std::string::npos) {
            std::fprintf(stderr, "image refusal does not name the file: %s\n", refusal->c_str());
            std::abort();
        }
        return 0;
    }
    const auto& image = std::get<sandbox::DecodedImage>(decoded);
    if (image.width < 1 || image.height < 1 || image.width > sandbox::kLargestImageSide ||
        image.height > sandbox::kLargestImageSide ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
        std::fprintf(stderr, "image invariant broken: %d x %d with %zu bytes\n", image.width, image.height,
                     image.rgba.size());
        std::abort();
    }
    return 0;
}
