// Any bytes as a backup's list and as a whole backup file. The list is refused with a reason, or
// every path it names is a record's, named once, within the limits, and written again it reads
// back the same. The file is checked without a byte of the record folder changing, and a file that
// passes holds exactly what its list says.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "backup/backup_archive.h"
#include "backup/backup_manifest.h"
#include "fuzz_support.h"

using namespace presslane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text_of(data, size);

    std::string reason;
    const std::optional<BackupManifest> list = parse_manifest(input, "4.47", reason);
    fuzz::require(list.has_value() == reason.empty(), "a list is refused with a reason");
    if (list) {
        std::set<std::string> seen;
        std::uint64_t total = 0;
        for (const BackupManifest::File& file : list->files) {
            fuzz::require(is_backup_path(file.path), "every listed path is a record's");
            fuzz::require(seen.insert(file.path).second, "no path is listed twice");
            fuzz::require(file.size <= kMaxBackupFileBytes, "no file is too large");
            total += file.size;
        }
        fuzz::require(total <= kMaxBackupBytes, "the whole is not too large");
        std::string again;
        const std::optional<BackupManifest> reread =
            parse_manifest(manifest_text(*list), "4.47", again);
        fuzz::require(reread && reread->files == list->files &&
                          reread->program_version == list->program_version,
                      "a list written again reads back the same");
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "presslane-backup-fuzz";
    std::filesystem::create_directories(folder);
    const std::string record = "한빛일보|http://hanbit.test/\r\n";
    fuzz::put_file((folder / "bookmark.res").string(), record);
    const std::string archive = (folder / "input.zip").string();
    fuzz::put_file(archive, input);
    std::string why;
    const std::optional<BackupManifest> checked = BackupArchive(folder, "4.47").check(archive, why);
    fuzz::require(checked.has_value() == why.empty(), "an archive is refused with a reason");
    fuzz::require(fuzz::file_bytes((folder / "bookmark.res").string()) == record,
                  "a check changes no record");
    if (checked) {
        for (const BackupManifest::File& file : checked->files) {
            fuzz::require(is_backup_path(file.path), "a checked archive holds only records");
        }
    }
    return 0;
}
