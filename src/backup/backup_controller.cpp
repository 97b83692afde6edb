/*
 * Runs the two backup commands over BackupArchive and reports each result through Dialogs. make()
 * writes a backup stamped with now(). restore() checks the archive first and then asks the reader,
 * showing the backup's time and file count. Only after a yes does it restore, keeping the current
 * records at a kept_backup_path named from the same moment, and it calls restart_ only after a
 * success.
 */
#include "backup/backup_controller.h"

#include "common/dialogs.h"
#include "common/utc_time.h"

namespace presslane {

namespace {

// "2026-12-13T20:51:56Z" as a reader reads it.
std::string shown_time(std::string made) {
    // Only the exact 20-character form, with 'T' at index 10 and 'Z' at 19, is reshaped: the T
    // becomes a space and the Z becomes " (UTC)". Any other text is shown as it is.
    if (made.size() == 20 && made[10] == 'T' && made[19] == 'Z') {
        return made.substr(0, 10) + " " + made.substr(11, 8) + " (UTC)";
    }
    return made;
}

}  // namespace

BackupController::BackupController(Dialogs& dialogs, std::filesystem::path folder,
                                   std::string version, std::function<void()> restart)
    : dialogs_(dialogs),
      archive_(std::move(folder), std::move(version)),
      restart_(std::move(restart)) {}

bool BackupController::make(const std::filesystem::path& target) {
    std::size_t count = 0;
    std::string reason;
    if (!archive_.write(target, utc_time_text(now()), reason, &count)) {
        dialogs_.message("백업을 만들지 못했습니다.\r\n\r\n" + reason, kFileErrorTitle);
        return false;
    }
    dialogs_.message(
        "백업을 만들었습니다 (파일 " + std::to_string(count) + "개).\r\n\r\n" + target.string(),
        kMakeTitle);
    return true;
}

void BackupController::restore(const std::filesystem::path& archive) {
    std::string reason;
    const std::optional<BackupManifest> manifest = archive_.check(archive, reason);
    if (!manifest) {
        dialogs_.message(std::string(kRefusedText) + "\r\n\r\n" + reason, kRestoreTitle);
        return;
    }
    // One moment serves both as the kept backup's file name and as the made time written into it.
    const std::string made = utc_time_text(now());
    const std::filesystem::path kept = archive_.kept_backup_path(made);
    if (!dialogs_.ask_yes_no("지금의 기록을 백업 파일(" + shown_time(manifest->made) + ", 파일 " +
                                 std::to_string(manifest->files.size()) +
                                 "개)의 기록으로 바꿉니다.\r\n지금의 기록은 " + kept.string() +
                                 " 에 따로 보관합니다.\r\n\r\n되살린 뒤에는 프로그램을 다시 "
                                 "시작합니다. 되살리시겠습니까?",
                             kRestoreTitle)) {
        // A no ends here with nothing written.
        return;
    }
    if (!archive_.restore(archive, kept, made, reason)) {
        dialogs_.message("되살리지 못했습니다. 지금의 기록은 그대로입니다.\r\n\r\n" + reason,
                         kFileErrorTitle);
        return;
    }
    dialogs_.message(kRestoredText, "성공");
    // The restart comes only after the success message has been shown.
    restart_();
}

std::string BackupController::suggested_name(std::time_t now) {
    const std::string made = utc_time_text(now);
    // Takes the year, month and day digits at offsets 0, 5 and 8 of utc_time_text's output,
    // dropping the dashes.
    return "presslane-backup-" + made.substr(0, 4) + made.substr(5, 2) + made.substr(8, 2) + ".zip";
}

}  // namespace presslane
