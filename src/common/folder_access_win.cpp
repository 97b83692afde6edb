#include <windows.h>

#include <string>
#include <system_error>

#include "common/folder_access.h"

namespace presslane {

// The folder's access rights are not enough to tell (a program folder under Program Files is
// often virtualised or guarded by policy): a scratch file is created there and deleted again.
bool folder_is_writable(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    const std::filesystem::path probe =
        folder / (L".presslane-probe-" + std::to_wstring(GetCurrentProcessId()));
    const HANDLE file = CreateFileW(
        probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// A folder under %APPDATA% inherits the user's own rights.
bool make_private_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace presslane
