/*
 * Redirects a loaded module's imports of two msvcp140.dll functions to the functions defined here.
 * BindSteadyClockImports walks the import tables in the mapped image, reading fields through Read,
 * choosing the DLL with SameLetters and overwriting matching address slots through Replace.
 * Offsets count from the module's base as mapped in memory, so a raw copy of the file would not
 * do. It must run after the loader has filled the slots, or the loader would overwrite the new
 * addresses.
 */
#include "sandbox/windows/clock_imports.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "sandbox/game/virtual_clock.h"
#include "sandbox/windows/win32.h"

namespace sandbox {

namespace {

// The counter in nanoseconds, so the frequency is 10^9.
std::int64_t __cdecl SandboxPerfCounter() { return clock::Nanoseconds(); }
std::int64_t __cdecl SandboxPerfFrequency() { return clock::kNanosecondsPerSecond; }

// Copies the bytes out because a field at an arbitrary offset need not be aligned for T.
template <typename T>
T Read(const unsigned char* base, std::uint32_t offset) {
    T value{};
    std::memcpy(&value, base + offset, sizeof(T));
    return value;
}

// Ignores the case of ASCII letters only, so an import recorded as "MSVCP140.dll" still matches.
bool SameLetters(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(left[i]) != lower(right[i])) {
            return false;
        }
    }
    return true;
}

// Import slots can lie in read-only pages once the module is loaded, so the page is made writable
// for the store and then given its old protection back.
void Replace(std::uint64_t* slot, std::uint64_t value) {
    unsigned long old = 0;
    VirtualProtect(slot, sizeof(*slot), win32::kPageReadWrite, &old);
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), old, &old);
}

}  // namespace

bool BindSteadyClockImports(void* module) {
    const auto* base = static_cast<const unsigned char*>(module);
    // The DOS header keeps the PE header's offset at 0x3C. From there, 4 bytes of signature, 20 of
    // file header, 112 of optional header fields and 8 for the export directory lead to the import
    // directory.
    const auto pe = Read<std::uint32_t>(base, 0x3C);
    // The import directory is the second data directory of the PE32+ optional header.
    const std::uint32_t importDirectory = pe + 24 + 112 + 8;
    const auto imports = Read<std::uint32_t>(base, importDirectory);
    if (imports == 0) {
        return false;
    }
    bool bound = false;
    // Import descriptors are 20 bytes each, and one with no DLL name ends the list.
    for (std::uint32_t entry = imports;; entry += 20) {
        const auto names = Read<std::uint32_t>(base, entry);
        const auto dllName = Read<std::uint32_t>(base, entry + 12);
        const auto slots = Read<std::uint32_t>(base, entry + 16);
        if (dllName == 0) {
            break;
        }
        if (!SameLetters(reinterpret_cast<const char*>(base + dllName), "msvcp140.dll")) {
            continue;
        }
        for (std::uint32_t index = 0;; ++index) {
            // The name table is preferred because the loader has replaced the slots' contents with
            // addresses.
            const auto thunk = Read<std::uint64_t>(base, (names != 0 ? names : slots) + index * 8);
            if (thunk == 0) {
                break;
            }
            if ((thunk >> 63) != 0) {
                continue;  // imported by number
            }
            // The name follows a two-byte hint, hence the 2.
            const std::string_view name(reinterpret_cast<const char*>(base + static_cast<std::uint32_t>(thunk) + 2));
            auto* slot = reinterpret_cast<std::uint64_t*>(const_cast<unsigned char*>(base) + slots + index * 8);
            if (name == "_Query_perf_counter") {
                Replace(slot, reinterpret_cast<std::uint64_t>(&SandboxPerfCounter));
                bound = true;
            } else if (name == "_Query_perf_frequency") {
                Replace(slot, reinterpret_cast<std::uint64_t>(&SandboxPerfFrequency));
                bound = true;
            }
        }
    }
    return bound;
}

}  // namespace sandbox
