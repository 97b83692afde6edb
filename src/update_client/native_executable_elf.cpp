/*
 * Decides whether a release file is an executable for this machine by comparing its ELF header
 * with that of the running program, read from /proc/self/exe. Both headers are read at Elf64_Ehdr
 * size and checked for the ELF magic; a short read or any other magic rejects the file.
 */
#include <cstring>
#include <fstream>
#include <optional>

#include <elf.h>

#include "update_client/native_executable.h"
#include "update_client/release_file.h"

namespace presslane {
namespace {

// Elf64_Ehdr is the larger header; its first fields lie where those of Elf32_Ehdr do.
std::optional<Elf64_Ehdr> elf_header(const Elf64_Ehdr& header, bool whole) {
    if (!whole || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
    return header;
}

std::optional<Elf64_Ehdr> own_header() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    Elf64_Ehdr header{};
    const bool whole = bool(in.read(reinterpret_cast<char*>(&header), sizeof header));
    return elf_header(header, whole);
}

}  // namespace

bool is_native_executable(const ReleaseFile& file) {
    // The static means the program's own header is read only once, on the first call.
    static const std::optional<Elf64_Ehdr> own = own_header();
    Elf64_Ehdr header{};
    const auto got =
        file.read_at(0, std::span(reinterpret_cast<std::uint8_t*>(&header), sizeof header));
    const std::optional<Elf64_Ehdr> other = elf_header(header, got && *got == sizeof header);
    if (!own || !other) return false;
    return other->e_ident[EI_CLASS] == own->e_ident[EI_CLASS] &&
           other->e_ident[EI_DATA] == own->e_ident[EI_DATA] && other->e_machine == own->e_machine &&
           (other->e_type == ET_EXEC || other->e_type == ET_DYN);
}

bool is_native_executable(const std::filesystem::path& file) {
    return is_native_executable(ReleaseFile(file));
}

}  // namespace presslane
