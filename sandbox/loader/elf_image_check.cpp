/*
 * Compares what an ELF file's headers claim with the file's real size, working inwards: magic,
 * file header, program header table, then each segment to be mapped. Each step makes sure that
 * what the next one reads is there. A text result describes the problem; an empty one means none
 * was found or the file is left to the dynamic linker.
 */
#include "sandbox/loader/elf_image_check.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace sandbox {

namespace {

std::string CutShort(std::uintmax_t needed, std::uintmax_t size) {
    return fmt::format("it is cut short: its headers need {} bytes, the file has {}", needed, size);
}

}  // namespace

std::optional<std::string> ElfImageProblem(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return fmt::format("its size cannot be read ({})", error.message());
    }
    std::ifstream in(file, std::ios::binary);
    char magic[SELFMAG] = {};
    // A file that cannot be opened or has fewer than four bytes ends here too.
    if (!in.read(magic, SELFMAG) || std::memcmp(magic, ELFMAG, SELFMAG) != 0) {
        return std::nullopt;
    }
    Elf64_Ehdr header{};
    in.seekg(0);
    if (size < sizeof header || !in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        return CutShort(sizeof header, size);
    }
    if (header.e_ident[EI_CLASS] != ELFCLASS64) {
        return std::nullopt;
    }
    // The table is read below as an array of Elf64_Phdr, so another entry size would shift each
    // field.
    if (header.e_phentsize != sizeof(Elf64_Phdr)) {
        return fmt::format("its program headers are {} bytes each, not {}", header.e_phentsize, sizeof(Elf64_Phdr));
    }
    const std::uintmax_t headersEnd = header.e_phoff + std::uintmax_t{header.e_phnum} * sizeof(Elf64_Phdr);
    // The first test catches an offset so large that the sum wrapped round. With 3 headers of 56
    // bytes at offset 64, headersEnd is 232.
    if (header.e_phoff > size || headersEnd > size) {
        return CutShort(headersEnd, size);
    }
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    in.seekg(static_cast<std::streamoff>(header.e_phoff));
    if (!in.read(reinterpret_cast<char*>(segments.data()),
                 static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr)))) {
        return CutShort(headersEnd, size);
    }
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) {
            continue;
        }
        // p_filesz counts, not p_memsz: memory beyond the file's part is zero-filled and needs no
        // bytes. An end below p_offset means the sum wrapped.
        const std::uintmax_t end = std::uintmax_t{segment.p_offset} + segment.p_filesz;
        if (end < segment.p_offset || end > size) {
            return fmt::format("it is cut short: its code and data run to byte {}, the file has {}", end, size);
        }
    }
    return std::nullopt;
}

}  // namespace sandbox
