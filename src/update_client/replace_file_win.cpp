#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "update_client/release_file.h"
#include "update_client/replace_file.h"

namespace presslane {
namespace {

HANDLE handle_of(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

ReleaseFile::ReleaseFile(const std::filesystem::path& path) : path_(path) {
    // Others may read it, nobody may write, delete or rename it while it is open; a reparse point
    // (a link) is opened as itself and then refused.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

ReleaseFile::~ReleaseFile() {
    if (is_open()) CloseHandle(handle_of(handle_));
}

std::optional<std::size_t> ReleaseFile::read_at(std::uint64_t offset,
                                                std::span<std::uint8_t> out) const {
    if (!is_open()) return std::nullopt;
    std::size_t got = 0;
    while (got < out.size()) {
        OVERLAPPED at{};
        at.Offset = DWORD((offset + got) & 0xffffffffu);
        at.OffsetHigh = DWORD((offset + got) >> 32);
        DWORD n = 0;
        const DWORD want = DWORD(std::min<std::size_t>(out.size() - got, 1u << 30));
        if (!ReadFile(handle_of(handle_), out.data() + got, want, &n, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            return std::nullopt;
        }
        if (n == 0) break;
        got += n;
    }
    return got;
}

bool ReleaseFile::replace(const std::filesystem::path& target) {
    if (!is_open()) return false;
    // The bytes reach the disk before the name does.
    if (!FlushFileBuffers(handle_of(handle_))) return false;
    // The open file itself is renamed, so the file checked is the file installed; a program still
    // running from the target makes it fail and leaves the target as it was.
    const std::wstring name = target.wstring();
    std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.c_str(), name.size() * sizeof(wchar_t));
    return SetFileInformationByHandle(handle_of(handle_), FileRenameInfo, rename,
                                      DWORD(buffer.size())) != 0;
}

bool replace_file(const std::filesystem::path& downloaded, const std::filesystem::path& target) {
    ReleaseFile file(downloaded);
    return file.replace(target);
}

}  // namespace presslane
