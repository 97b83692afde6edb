#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backup/backup_manifest.h"

namespace presslane {

// The reader's records as one zip file: every record file of the record folder that exists, the
// kept articles of its "scraps" folder, and the list (backup_manifest.h) of what the archive holds,
// each file's size and SHA-256 and the program's version.
class BackupArchive {
public:
    // folder: the record folder (record_place). version: this program's version.
    BackupArchive(std::filesystem::path folder, std::string version);

    // What a backup made now would hold, as paths relative to the folder, records first.
    std::vector<std::string> files() const;

    // Writes the backup to target and reads it back whole before it takes the target's name:
    // false, with the reason, and nothing at target, when it could not be written or does not
    // read back as written. made: the moment, as utc_time_text writes it. written: the number of
    // files the backup holds besides its list.
    bool write(const std::filesystem::path& target, const std::string& made, std::string& reason,
               std::size_t* written = nullptr) const;

    // Reads the archive whole and checks it against its list: a zip file, a list this program
    // knows, from this version or an older one, every listed file present with its size and
    // SHA-256, nothing unlisted, no path outside the records. Changes nothing on disk. The list,
    // or nothing with the reason.
    std::optional<BackupManifest> check(const std::filesystem::path& archive,
                                        std::string& reason) const;

    // Puts the archive's records in place of the folder's: checks the archive as check() does
    // while it unpacks it beside the records, keeps the current records as a backup of their own
    // at kept_as, then swaps the unpacked records in. A record the archive does not hold is gone
    // afterwards, as it was when the backup was made. False, with the reason and the records as
    // they were, on any failure.
    bool restore(const std::filesystem::path& archive, const std::filesystem::path& kept_as,
                 const std::string& made, std::string& reason) const;

    // The folder of the backups kept before a restore, and the name of one made at that moment.
    std::filesystem::path kept_backup_path(const std::string& made) const;

private:
    // check(), unpacking every file under unpack_to when it is not empty.
    std::optional<BackupManifest> read(const std::filesystem::path& archive,
                                       const std::filesystem::path& unpack_to,
                                       std::string& reason) const;
    bool swap_in(const std::filesystem::path& unpacked, std::string& reason) const;

    std::filesystem::path folder_;
    std::string version_;
};

}  // namespace presslane
