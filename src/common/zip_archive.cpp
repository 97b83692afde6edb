/*
 * Wraps libzip to write and to read zip archives. ZipWriter opens the target with create and
 * truncate, keeps add()'s bytes in buffers_ until zip_close() reads them, and sets each entry's
 * method right after adding it; a writer never closed is discarded. ZipReader::open() checks the
 * archive's consistency and records each entry's name and size plus a name-to-position map. find()
 * turns a name into the index that read() and read_all() take. read() streams an entry in 64 KiB
 * pieces and counts its bytes against the caller's limit.
 */
#include "common/zip_archive.h"

#include <zip.h>

namespace presslane {

ZipWriter::ZipWriter(const std::filesystem::path& target) {
    int error = 0;
    // The error code is not kept. A null zip_ makes ok() false, and add(), add_file() and close()
    // then return false.
    zip_ = zip_open(target.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
}

ZipWriter::~ZipWriter() {
    // zip_discard() frees the handle without writing, so a writer destroyed before close() leaves
    // the target untouched.
    if (zip_) zip_discard(zip_);
}

// Sets the method of the entry just added. When libzip refuses, the entry stays in the archive and
// the caller gets false.
bool ZipWriter::compress_last(std::int64_t index, bool compress) {
    if (index < 0) return false;
    const auto entry = static_cast<zip_uint64_t>(index);
    return zip_set_file_compression(zip_, entry, compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0;
}

bool ZipWriter::add(const std::string& name, std::string bytes, bool compress) {
    if (!zip_) return false;
    // A deque never moves its existing elements when one is appended, so data pointers handed to
    // libzip for earlier entries stay valid.
    const std::string& kept = buffers_.emplace_back(std::move(bytes));
    // A last argument of 0 means libzip never frees these bytes; buffers_ owns them for the
    // writer's lifetime.
    zip_source_t* source = zip_source_buffer(zip_, kept.data(), kept.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that zip_file_add() rejected still belongs to the caller.
        zip_source_free(source);
        return false;
    }
    return compress_last(index, compress);
}

bool ZipWriter::add_file(const std::string& name, const std::filesystem::path& source_path) {
    if (!zip_) return false;
    // Start 0 and length -1 take the whole file, which is only read at close(); a file changed or
    // removed before then makes close() fail.
    zip_source_t* source = zip_source_file(zip_, source_path.string().c_str(), 0, -1);
    if (!source) return false;
    const zip_int64_t index = zip_file_add(zip_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return compress_last(index, true);
}

bool ZipWriter::close() {
    if (!zip_) return false;
    // zip_close() frees the handle only on success. On failure it is discarded here, and zip_ is
    // nulled in both cases so the destructor never frees it twice.
    if (zip_close(zip_) != 0) {
        zip_discard(zip_);
        zip_ = nullptr;
        return false;
    }
    zip_ = nullptr;
    return true;
}

std::optional<ZipReader> ZipReader::open(const std::filesystem::path& archive, std::string& error) {
    int code = 0;
    // ZIP_CHECKCONS adds consistency checks of the central directory, so a damaged archive fails
    // here with a code.
    zip_t* zip = zip_open(archive.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip) {
        zip_error_t detail;
        zip_error_init_with_code(&detail, code);
        // The message is copied into error before zip_error_fini() releases it.
        error = zip_error_strerror(&detail);
        zip_error_fini(&detail);
        return std::nullopt;
    }
    // zip_ is set before the loop, so a failing return below discards the archive through the
    // destructor.
    ZipReader reader;
    reader.zip_ = zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE)) {
            error = "the archive's directory cannot be read";
            return std::nullopt;
        }
        reader.entries_.push_back({stat.name, stat.size});
        // emplace leaves an existing key alone, so for a repeated name find() returns the earliest
        // entry; entries_ still lists every one.
        reader.index_.emplace(stat.name, static_cast<int>(i));
    }
    return reader;
}

ZipReader::~ZipReader() {
    if (zip_) zip_discard(zip_);
}

// The source's pointer is nulled so only one destructor discards the archive; open() returns
// through this move.
ZipReader::ZipReader(ZipReader&& other) noexcept
    : zip_(other.zip_), entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    other.zip_ = nullptr;
}

int ZipReader::find(std::string_view name) const {
    const auto found = index_.find(std::string(name));
    return found == index_.end() ? -1 : found->second;
}

bool ZipReader::read(int index, std::uint64_t limit,
                     const std::function<bool(std::string_view)>& sink) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return false;
    zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
    if (!file) return false;
    char buffer[64 * 1024];
    std::uint64_t total = 0;
    bool whole = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            whole = false;
            break;
        }
        if (got == 0) break;
        // The total is checked before sink sees the piece, so the piece that crosses limit is
        // never passed. With limit 100000, the first 65536-byte piece goes through; the second
        // makes 131072 and stops the read.
        total += static_cast<std::uint64_t>(got);
        if (total > limit || !sink(std::string_view(buffer, static_cast<std::size_t>(got)))) {
            whole = false;
            break;
        }
    }
    // Closing reports a CRC that does not match what was read.
    const bool closed = zip_fclose(file) == 0;
    // Both are needed: a read stopped early is not whole, and a CRC mismatch shows up only at
    // close.
    return whole && closed;
}

std::optional<std::string> ZipReader::read_all(int index, std::uint64_t limit) const {
    std::string bytes;
    // The sink always accepts, so only a read error, a CRC failure or the limit stops it.
    if (!read(index, limit, [&bytes](std::string_view piece) {
            bytes.append(piece);
            return true;
        })) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace presslane
