#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace presslane {

// A downloaded release file, opened once for its checks and its replacement: the header check and
// the signature read this very open file, and the same file is flushed and renamed into place, so
// nothing put under its name meanwhile is installed unchecked. It is opened without following a
// symbolic link (a link in its place is refused, never read through) and must be a plain file; on
// Windows nobody else may write, delete or rename it while it is open.
class ReleaseFile {
public:
    explicit ReleaseFile(const std::filesystem::path& path);
    ~ReleaseFile();
    ReleaseFile(const ReleaseFile&) = delete;
    ReleaseFile& operator=(const ReleaseFile&) = delete;

    bool is_open() const { return handle_ != kClosed; }
    // Reads up to out.size() bytes from `offset` into out: how many (fewer only at the end), or
    // nothing when the file cannot be read.
    std::optional<std::size_t> read_at(std::uint64_t offset, std::span<std::uint8_t> out) const;
    // Marks it executable (where files have such a mark), flushes it to disk, then renames it over
    // `target` (in the same folder) in one step that is itself made durable, so the folder holds
    // either the old program or the new one and never neither. False, and the target untouched,
    // when the file is no longer the one under its name or the rename fails.
    bool replace(const std::filesystem::path& target);

private:
    static constexpr std::intptr_t kClosed = -1;
    std::filesystem::path path_;
    // A file descriptor, or a Windows file handle.
    std::intptr_t handle_ = kClosed;
};

}  // namespace presslane
