/*
 * Loads the whole file into memory and checks it from the outside in: DOS header, PE signature,
 * machine and format, DLL flag, then the extent of each section. The first check that fails
 * supplies the answer. Header fields are read through At, so an offset taken from the file cannot
 * lead a read past the end of the buffer.
 */
#include "sandbox/windows/pe_image_check.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <fmt/format.h>

namespace sandbox {

namespace {

constexpr std::uint16_t kMachineAmd64 = 0x8664;
constexpr std::uint16_t kCharacteristicDll = 0x2000;
constexpr std::uint16_t kOptionalMagicPe32Plus = 0x20B;
constexpr std::size_t kSectionHeaderSize = 40;

// Answers nothing when the value would pass the end. The offset is 64 bits wide, so sums built
// from the file's 32-bit fields do not wrap before the comparison.
template <typename T>
std::optional<T> At(const std::vector<char>& bytes, std::uint64_t offset) {
    if (offset + sizeof(T) > bytes.size()) {
        return std::nullopt;
    }
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

}  // namespace

std::optional<std::string> PeImageProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "it cannot be opened";
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || bytes[0] != 'M' || bytes[1] != 'Z') {
        return "it is not a Windows DLL (no MZ header)";
    }
    const auto peOffset = At<std::uint32_t>(bytes, 0x3C);
    // A missing offset becomes a missing signature, so both cases share one answer.
    const auto signature = peOffset ? At<std::uint32_t>(bytes, *peOffset) : std::nullopt;
    if (!signature || *signature != 0x00004550u) {
        return "it is not a PE image (no PE header)";
    }
    // Skips the 4-byte signature. The file header takes the next 20 bytes, and the optional header
    // begins with its magic at 20.
    const std::uint64_t header = *peOffset + 4;
    const auto machine = At<std::uint16_t>(bytes, header);
    const auto sections = At<std::uint16_t>(bytes, header + 2);
    const auto optionalSize = At<std::uint16_t>(bytes, header + 16);
    const auto characteristics = At<std::uint16_t>(bytes, header + 18);
    const auto magic = At<std::uint16_t>(bytes, header + 20);
    if (!machine || !sections || !optionalSize || !characteristics || !magic) {
        return "its PE header is cut short";
    }
    if (*machine != kMachineAmd64 || *magic != kOptionalMagicPe32Plus) {
        return fmt::format("it is not built for x64 (machine 0x{:04x})", *machine);
    }
    if ((*characteristics & kCharacteristicDll) == 0) {
        return "it is a program, not a DLL";
    }
    // The optional header's size comes from the file. With the PE header at 0x80 and a size of
    // 0xF0, the table starts at 0x84 + 0x14 + 0xF0 = 0x188.
    const std::uint64_t table = header + 20 + *optionalSize;
    for (std::uint16_t index = 0; index < *sections; ++index) {
        const std::uint64_t entry = table + index * kSectionHeaderSize;
        const auto rawSize = At<std::uint32_t>(bytes, entry + 16);
        const auto rawOffset = At<std::uint32_t>(bytes, entry + 20);
        if (!rawSize || !rawOffset) {
            return "its section table is cut short";
        }
        // Added in 64 bits: in 32 bits, 0xFFFFFF00 + 0x200 would wrap to 0x100 and pass. A section
        // ending exactly at the file's end is accepted.
        if (std::uint64_t{*rawOffset} + *rawSize > bytes.size()) {
            return fmt::format("its section {} reaches past the end of the file", index);
        }
    }
    return std::nullopt;
}

}  // namespace sandbox
