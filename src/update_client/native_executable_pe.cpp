#include <windows.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <optional>

#include "update_client/native_executable.h"
#include "update_client/release_file.h"

namespace presslane {
namespace {

// What decides whether a PE image runs here: the machine it was built for and its flags.
struct PeHeader {
    std::uint16_t machine = 0;
    std::uint16_t characteristics = 0;
};

// The header, read through `read(offset, bytes, size)`, which is true when it read them all.
template <typename Read>
std::optional<PeHeader> pe_header(Read read) {
    IMAGE_DOS_HEADER dos{};
    if (!read(0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew <= 0)
        return std::nullopt;
    DWORD signature = 0;
    IMAGE_FILE_HEADER header{};
    const std::uint64_t at = std::uint64_t(dos.e_lfanew);
    if (!read(at, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE ||
        !read(at + sizeof signature, &header, sizeof header))
        return std::nullopt;
    return PeHeader{header.Machine, header.Characteristics};
}

std::optional<PeHeader> pe_header(const ReleaseFile& file) {
    return pe_header([&file](std::uint64_t offset, void* bytes, std::size_t size) {
        const auto got = file.read_at(offset, std::span(static_cast<std::uint8_t*>(bytes), size));
        return got && *got == size;
    });
}

// The running program's own file, which is open for running and so only to be read.
std::optional<PeHeader> pe_header(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return pe_header([&in](std::uint64_t offset, void* bytes, std::size_t size) {
        return bool(in.seekg(std::streamoff(offset))) &&
               bool(in.read(static_cast<char*>(bytes), std::streamsize(size)));
    });
}

std::filesystem::path own_program() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

bool is_native_executable(const ReleaseFile& file) {
    static const std::optional<PeHeader> own = pe_header(own_program());
    const std::optional<PeHeader> other = pe_header(file);
    if (!own || !other) return false;
    return other->machine == own->machine &&
           (other->characteristics & IMAGE_FILE_EXECUTABLE_IMAGE) != 0;
}

bool is_native_executable(const std::filesystem::path& file) {
    return is_native_executable(ReleaseFile(file));
}

}  // namespace presslane
