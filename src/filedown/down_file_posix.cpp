#include <fcntl.h>
#include <unistd.h>

#include "filedown/down_file.h"

namespace presslane {

std::FILE* create_down_file(const std::filesystem::path& path) {
    // unlink takes a symbolic link itself away, never what it points to.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) ::close(fd);
    return file;
}

}  // namespace presslane
