/*
 * Checks and creates folders with POSIX calls: write and search rights through access, and private
 * folders made parent first with mode 0700.
 */
#include "common/folder_access.h"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace presslane {

bool folder_is_writable(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool make_private_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    const std::filesystem::path parent = folder.parent_path();
    // Parents are made first, recursively; the parent != folder test stops at a root, whose parent
    // path is itself.
    if (!parent.empty() && parent != folder && !make_private_folder(parent)) return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace presslane
