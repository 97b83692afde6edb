#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using zip_t = struct zip;

namespace presslane {

// A zip archive being written (libzip). Nothing reaches the disk before close(): libzip then writes
// a scratch file beside the target and renames it over the target, so a failure (a full disk, a
// file that vanished) leaves the target as it was and no part of the new archive behind.
class ZipWriter {
public:
    explicit ZipWriter(const std::filesystem::path& target);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // False when the target's folder cannot take an archive; every later call then fails too.
    bool ok() const { return zip_ != nullptr; }
    // Adds an entry holding these bytes, stored as they are or compressed (deflate). The name is
    // UTF-8 with "/" between folders. Entries keep the order they were added in.
    bool add(const std::string& name, std::string bytes, bool compress = true);
    // Adds an entry whose bytes are read from the file when the archive is closed.
    bool add_file(const std::string& name, const std::filesystem::path& source);
    // Writes the archive; false (the target as it was) on any failure.
    bool close();

private:
    bool compress_last(std::int64_t index, bool compress);

    zip_t* zip_ = nullptr;
    // The bytes of add(), which libzip reads only when the archive is closed.
    std::deque<std::string> buffers_;
};

// A zip archive read entry by entry (libzip). Every read checks the entry's CRC.
class ZipReader {
public:
    struct Entry {
        std::string name;
        std::uint64_t size = 0;  // as the archive's directory states it
    };

    // The archive, or nothing (error says why) when the file is missing or is not a zip archive.
    static std::optional<ZipReader> open(const std::filesystem::path& archive, std::string& error);
    ~ZipReader();
    ZipReader(ZipReader&& other) noexcept;
    ZipReader& operator=(ZipReader&&) = delete;
    ZipReader(const ZipReader&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // The entry's index, or -1 when the archive has no entry of that name.
    int find(std::string_view name) const;
    // Hands the entry's bytes to sink in pieces. False when the entry cannot be read whole, its
    // CRC is wrong, it holds more than limit bytes (whatever its directory states), or sink
    // returns false; sink then never sees more than limit bytes.
    bool read(int index, std::uint64_t limit,
              const std::function<bool(std::string_view piece)>& sink) const;
    // The entry's bytes, read as read() reads them; nothing on failure.
    std::optional<std::string> read_all(int index, std::uint64_t limit) const;

private:
    ZipReader() = default;

    zip_t* zip_ = nullptr;
    std::vector<Entry> entries_;
    // The first entry of each name, by name: an archive of many thousand entries is looked up
    // as fast as a small one.
    std::unordered_map<std::string, int> index_;
};

}  // namespace presslane
