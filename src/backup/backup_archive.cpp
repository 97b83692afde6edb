/*
 * Packs the record files and the kept articles of the scraps folder into one zip with a list of
 * sizes and SHA-256 digests, and puts such an archive back. files() picks what goes in; write()
 * digests each file, zips them under a ".part" name and runs check() on that file before renaming
 * it to the target. check() and restore() share read(), which tests the zip against its list and,
 * for a restore, also unpacks it into backup-restore.part. restore() then backs up the current
 * records to kept_as, and swap_in() moves whole top-level names through backup-replaced.part,
 * undoing those moves on any failure.
 */
#include "backup/backup_archive.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "backup/sha256.h"
#include "common/record_files.h"
#include "common/zip_archive.h"

namespace presslane {

namespace {

namespace fs = std::filesystem;

constexpr const char* kScrapFolder = "scraps";
// Beside the records while a restore runs: the archive's records unpacked, and the records they
// replace. Left-overs of a restore that was cut off are removed by the next one.
constexpr const char* kUnpacked = "backup-restore.part";
constexpr const char* kReplaced = "backup-replaced.part";
// The folder under the record folder where kept_backup_path places the backups made before a
// restore.
constexpr const char* kKeptFolder = "backups";

// Uses symlink_status, so a dangling link still counts as present; an error while reading the
// status counts as absent.
bool exists_at(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Errors are ignored, so removing a path that is not there is no failure.
void remove_tree(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

// The file's size and SHA-256; false when it cannot be read whole.
bool digest_file(const fs::path& path, BackupManifest::File& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    Sha256 hash;
    char buffer[64 * 1024];
    // size counts only the bytes actually read, so it always describes the same bytes as the
    // digest.
    file.size = 0;
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        hash.update(std::string_view(buffer, static_cast<std::size_t>(got)));
        file.size += static_cast<std::uint64_t>(got);
    }
    // The loop also ends at end of file, which is the normal end; only bad() marks a failed read.
    if (in.bad()) return false;
    file.sha256 = hash.hex();
    return true;
}

// The names directly in the record folder that a backup replaces as a whole.
std::vector<std::string> top_names() {
    // The record names in kBackedUp order, then "scraps", which swap_in moves as one folder.
    std::vector<std::string> names(std::begin(record_files::kBackedUp),
                                   std::end(record_files::kBackedUp));
    names.emplace_back(kScrapFolder);
    return names;
}

}  // namespace

BackupArchive::BackupArchive(std::filesystem::path folder, std::string version)
    : folder_(std::move(folder)), version_(std::move(version)) {}

// Record files come in kBackedUp order and only when they are regular files. The scraps folder's
// regular files that is_backup_path accepts follow, sorted by name, so two backups of the same
// records list them alike. A missing scraps folder sets ec and adds nothing.
std::vector<std::string> BackupArchive::files() const {
    std::vector<std::string> files;
    for (const char* name : record_files::kBackedUp) {
        std::error_code ec;
        if (fs::is_regular_file(folder_ / name, ec)) files.emplace_back(name);
    }
    std::vector<std::string> kept;
    std::error_code ec;
    // increment(ec) ends the loop on an error instead of throwing.
    for (fs::directory_iterator it(folder_ / kScrapFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code type_error;
        const std::string path = std::string(kScrapFolder) + "/" + it->path().filename().string();
        // A file whose type cannot be read is left out, and so are names is_backup_path rejects,
        // such as ".part" or ".new" files.
        if (it->is_regular_file(type_error) && is_backup_path(path)) kept.push_back(path);
    }
    std::sort(kept.begin(), kept.end());
    files.insert(files.end(), kept.begin(), kept.end());
    return files;
}

bool BackupArchive::write(const fs::path& target, const std::string& made, std::string& reason,
                          std::size_t* written) const {
    BackupManifest manifest{version_, made, {}};
    for (const std::string& path : files()) {
        BackupManifest::File file{path, 0, {}};
        if (!digest_file(folder_ / path, file)) {
            // A kept article removed meanwhile is simply no longer part of the records.
            if (!exists_at(folder_ / path)) continue;
            reason = "기록 파일을 읽지 못했습니다: " + path;
            return false;
        }
        manifest.files.push_back(file);
    }
    // Written under another name and read back before it takes the target's: a backup that
    // cannot be restored is never left where the reader expects one.
    const fs::path part = fs::path(target).concat(".part");
    // Clears a ".part" left by an earlier attempt, so the zip is written fresh at that path.
    remove_tree(part);
    bool ok = false;
    {
        ZipWriter zip(part);
        // The && chain skips every later add and the close once one step fails; the part file is
        // then removed.
        ok = zip.add(kManifestEntry, manifest_text(manifest));
        for (const BackupManifest::File& file : manifest.files) {
            ok = ok && zip.add_file(file.path, folder_ / file.path);
        }
        ok = ok && zip.close();
    }
    if (!ok) {
        remove_tree(part);
        reason = "백업 파일을 쓰지 못했습니다. 저장할 곳과 디스크 공간을 확인해 주세요.";
        return false;
    }
    std::string read_back;
    // Reads the part back in full, recomputing every size and digest against the list just
    // written.
    if (!check(part, read_back)) {
        remove_tree(part);
        reason = "만든 백업 파일을 다시 읽어 보니 기록과 다릅니다 (" + read_back +
                 "). 잠시 후 다시 해 주세요.";
        return false;
    }
    std::error_code ec;
    // On a failed rename the target keeps whatever it held before, and only the part file is
    // removed.
    fs::rename(part, target, ec);
    if (ec) {
        remove_tree(part);
        reason = "백업 파일을 쓰지 못했습니다. 저장할 곳과 디스크 공간을 확인해 주세요.";
        return false;
    }
    // Counts the listed files only, not the list entry itself.
    if (written) *written = manifest.files.size();
    return true;
}

std::optional<BackupManifest> BackupArchive::check(const fs::path& archive,
                                                   std::string& reason) const {
    return read(archive, {}, reason);
}

std::optional<BackupManifest> BackupArchive::read(const fs::path& archive,
                                                  const fs::path& unpack_to,
                                                  std::string& reason) const {
    std::string error;
    const std::optional<ZipReader> zip = ZipReader::open(archive, error);
    if (!zip) {
        reason = "zip 파일이 아니거나 손상된 파일입니다.";
        return std::nullopt;
    }
    // An archive without the list entry is refused before anything else is read.
    const int list = zip->find(kManifestEntry);
    if (list < 0) {
        reason = "프레스레인의 백업 파일이 아닙니다 (백업 목록이 없습니다).";
        return std::nullopt;
    }
    // Bounded by kMaxManifestBytes, so an oversized list entry is never read whole.
    const std::optional<std::string> text = zip->read_all(list, kMaxManifestBytes);
    if (!text) {
        reason = "백업 파일의 목록이 손상되었습니다.";
        return std::nullopt;
    }
    std::optional<BackupManifest> manifest = parse_manifest(*text, version_, reason);
    if (!manifest) return std::nullopt;

    std::uint64_t total = 0;
    for (const BackupManifest::File& file : manifest->files) {
        const int index = zip->find(file.path);
        if (index < 0) {
            reason = "백업 파일에서 빠진 파일이 있습니다: " + path_for_message(file.path);
            return std::nullopt;
        }
        // Compares the size the zip records for each entry before any content is read.
        if (zip->entries()[static_cast<std::size_t>(index)].size != file.size) {
            reason = "백업 파일이 손상되었습니다 (크기가 목록과 다릅니다): " +
                     path_for_message(file.path);
            return std::nullopt;
        }
        total += file.size;
    }
    std::set<std::string> listed_paths;
    for (const BackupManifest::File& file : manifest->files) listed_paths.insert(file.path);
    // Any entry that is neither listed, nor the list itself, nor an empty folder entry ending in
    // '/' rejects the archive.
    for (const ZipReader::Entry& entry : zip->entries()) {
        const bool listed = listed_paths.count(entry.name) > 0;
        const bool folder = entry.name.ends_with('/') && entry.size == 0;
        if (!listed && !folder && entry.name != kManifestEntry) {
            reason = "백업 파일에 목록에 없는 파일이 있습니다: " + path_for_message(entry.name);
            return std::nullopt;
        }
    }
    if (!unpack_to.empty()) {
        std::error_code ec;
        const fs::space_info space = fs::space(unpack_to, ec);
        // The unpacked records and the backup of the current ones both need room.
        if (ec || space.available < 2 * total + (16u << 20)) {
            reason = "디스크 공간이 모자라 되살릴 수 없습니다.";
            return std::nullopt;
        }
    }
    for (const BackupManifest::File& file : manifest->files) {
        std::ofstream out;
        if (!unpack_to.empty()) {
            const fs::path path = unpack_to / file.path;
            std::error_code ec;
            fs::create_directories(path.parent_path(), ec);
            out.open(path, std::ios::binary | std::ios::trunc);
            if (!out) {
                reason = "되살릴 파일을 쓰지 못했습니다. 디스크 공간을 확인해 주세요.";
                return std::nullopt;
            }
        }
        Sha256 hash;
        std::uint64_t got = 0;
        // Reads at most file.size bytes; the callback returns false once a write fails, which
        // stops the read. For check() it only digests.
        const bool whole = zip->read(zip->find(file.path), file.size, [&](std::string_view piece) {
            hash.update(piece);
            got += piece.size();
            if (out.is_open()) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return !out.is_open() || bool(out);
        });
        // Closing first means a failed final flush also counts as a write failure.
        if (!unpack_to.empty()) out.close();
        if (!unpack_to.empty() && out.fail()) {
            reason = "되살릴 파일을 쓰지 못했습니다. 디스크 공간을 확인해 주세요.";
            return std::nullopt;
        }
        // A cut-off read, a short count or a different digest all mean the content does not match
        // the list.
        if (!whole || got != file.size || hash.hex() != file.sha256) {
            reason = "백업 파일이 손상되었습니다 (내용이 목록과 다릅니다): " +
                     path_for_message(file.path);
            return std::nullopt;
        }
    }
    return manifest;
}

bool BackupArchive::restore(const fs::path& archive, const fs::path& kept_as,
                            const std::string& made, std::string& reason) const {
    const fs::path unpacked = folder_ / kUnpacked;
    // Removes what a cut-off restore left in either part folder before starting.
    remove_tree(unpacked);
    remove_tree(folder_ / kReplaced);
    std::error_code ec;
    fs::create_directory(unpacked, ec);
    if (ec) {
        reason = "기록 폴더에 쓸 수 없습니다.";
        return false;
    }
    // A refused archive leaves the records untouched; only the unpacked copy is removed.
    if (!read(archive, unpacked, reason)) {
        remove_tree(unpacked);
        return false;
    }
    // An error here is not checked; a folder that cannot be made shows up as a failed write below.
    fs::create_directories(kept_as.parent_path(), ec);
    std::string not_kept;
    // The current records are backed up before any record moves, so a failure here stops the
    // restore with nothing changed.
    if (!write(kept_as, made, not_kept)) {
        remove_tree(unpacked);
        reason = "지금의 기록을 따로 보관하지 못해 되살리지 않았습니다: " + not_kept;
        return false;
    }
    const bool swapped = swap_in(unpacked, reason);
    // The unpacked folder goes either way; after a swap it holds only what was not moved in.
    remove_tree(unpacked);
    return swapped;
}

// First moves every present top-level name into backup-replaced.part, then moves each unpacked
// name in. A name the archive lacks stays behind in the replaced folder and is deleted with it, so
// it is gone after the restore.
bool BackupArchive::swap_in(const fs::path& unpacked, std::string& reason) const {
    const fs::path replaced = folder_ / kReplaced;
    std::error_code ec;
    fs::create_directory(replaced, ec);
    std::vector<std::string> aside;
    std::vector<std::string> in;
    // Renames within one folder: each is one step, and undoing them puts the records back.
    auto undo = [&] {
        for (const std::string& name : in) remove_tree(folder_ / name);
        for (const std::string& name : aside) {
            std::error_code ignored;
            fs::rename(replaced / name, folder_ / name, ignored);
        }
        remove_tree(replaced);
        reason = "기록 파일을 바꾸지 못했습니다. 기록은 그대로입니다.";
        return false;
    };
    // Without the replaced folder nothing has moved yet, and undo only sets the reason.
    if (ec) return undo();
    for (const std::string& name : top_names()) {
        if (!exists_at(folder_ / name)) continue;
        fs::rename(folder_ / name, replaced / name, ec);
        if (ec) return undo();
        aside.push_back(name);
    }
    for (const std::string& name : top_names()) {
        if (!exists_at(unpacked / name)) continue;
        fs::rename(unpacked / name, folder_ / name, ec);
        if (ec) return undo();
        in.push_back(name);
    }
    remove_tree(replaced);
    return true;
}

// Drops '-' and ':' from made, so a moment written as YYYY-MM-DDTHH:MM:SSZ gives the name
// before-restore-YYYYMMDDTHHMMSSZ.zip.
fs::path BackupArchive::kept_backup_path(const std::string& made) const {
    std::string stamp;
    for (const char c : made) {
        if (c != '-' && c != ':') stamp += c;
    }
    return folder_ / kKeptFolder / ("before-restore-" + stamp + ".zip");
}

}  // namespace presslane
