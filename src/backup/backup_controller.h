#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "backup/backup_archive.h"

namespace presslane {

class Dialogs;

// "백업 만들기…" and "백업에서 되살리기…": the reader's records as one file, and back. The file the
// reader chose arrives as a parameter.
class BackupController {
public:
    // restart: starts the program anew and ends this one without its closing steps, which would
    // write what this one holds in memory over the restored records.
    BackupController(Dialogs& dialogs, std::filesystem::path folder, std::string version,
                     std::function<void()> restart);

    // True when the backup was written.
    bool make(const std::filesystem::path& target);
    // Checks the archive first; only then asks, keeps the current records, restores and restarts.
    // A damaged or foreign archive changes nothing and says why.
    void restore(const std::filesystem::path& archive);

    // The name offered for a new backup: "presslane-backup-20261213.zip".
    static std::string suggested_name(std::time_t now);

    static constexpr const char* kMakeTitle = "백업 만들기";
    static constexpr const char* kRestoreTitle = "백업에서 되살리기";
    static constexpr const char* kRefusedText =
        "이 파일로는 되살릴 수 없습니다. 아무것도 바꾸지 않았습니다.";
    static constexpr const char* kRestoredText =
        "되살렸습니다. 되살린 기록으로 프로그램을 다시 시작합니다.";

    // The clock, for tests: the moment written into backups.
    std::function<std::time_t()> now = [] { return std::time(nullptr); };

private:
    Dialogs& dialogs_;
    BackupArchive archive_;
    std::function<void()> restart_;
};

}  // namespace presslane
