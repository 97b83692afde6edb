#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "update_client/release_file.h"
#include "update_client/replace_file.h"

namespace presslane {
namespace {

void sync_folder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReleaseFile::ReleaseFile(const std::filesystem::path& path) : path_(path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    handle_ = fd;
}

ReleaseFile::~ReleaseFile() {
    if (is_open()) ::close(int(handle_));
}

std::optional<std::size_t> ReleaseFile::read_at(std::uint64_t offset,
                                                std::span<std::uint8_t> out) const {
    if (!is_open()) return std::nullopt;
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n =
            ::pread(int(handle_), out.data() + got, out.size() - got, off_t(offset + got));
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += std::size_t(n);
    }
    return got;
}

bool ReleaseFile::replace(const std::filesystem::path& target) {
    if (!is_open()) return false;
    const int fd = int(handle_);
    struct stat own {};
    if (::fstat(fd, &own) != 0 ||
        ::fchmod(fd, (own.st_mode & 07777) | S_IXUSR | S_IXGRP | S_IXOTH | S_IRUSR | S_IWUSR) != 0)
        return false;
    // The bytes reach the disk before the name does: after a power cut the folder holds the old
    // program or the whole new one, never a name for bytes that were not written.
    if (::fsync(fd) != 0) return false;
    // The name must still lead to the file that was checked, and not through a link.
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0 || named.st_dev != own.st_dev ||
        named.st_ino != own.st_ino)
        return false;
    // rename replaces an existing target atomically; a running program keeps its old file.
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    // The new name is made durable too; the program is in place whether or not this succeeds.
    sync_folder(target.parent_path());
    return true;
}

bool replace_file(const std::filesystem::path& downloaded, const std::filesystem::path& target) {
    ReleaseFile file(downloaded);
    return file.replace(target);
}

}  // namespace presslane
