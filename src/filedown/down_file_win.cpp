/*
 * Creates the download file on Windows: whatever holds the name is deleted, the file is made with
 * CREATE_NEW and no sharing, and its handle is wrapped in a C runtime descriptor and then a
 * stream.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "filedown/down_file.h"

namespace presslane {

std::FILE* create_down_file(const std::filesystem::path& path) {
    // DeleteFileW takes a symbolic link itself away, never what it points to.
    DeleteFileW(path.c_str());
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        // The descriptor was not made, so the handle is still owned here.
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    // Closing the descriptor also closes the handle it now owns.
    if (!file) _close(fd);
    return file;
}

}  // namespace presslane
