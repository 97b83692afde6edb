/*
 * Tests the backup controller, which packs the record files into a zip with a manifest entry and
 * restores such archives. The manifest names the program version and the time, and gives each
 * file's size, SHA-256 and path. Each test builds a records folder in a temporary directory and
 * drives make and restore through fake dialogs, whose boxes and queued answers it inspects. It
 * counts restarts through the controller's callback. Every refused restore must leave the folder
 * unchanged byte for byte; a successful one keeps the previous records as their own backup under
 * backups/.
 */
#include "backup/backup_controller.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backup/backup_manifest.h"
#include "backup/sha256.h"
#include "common/record_files.h"
#include "common/zip_archive.h"
#include "fakes/fake_dialogs.h"
#include "fakes/temp_dir.h"

namespace presslane {
namespace {

namespace fs = std::filesystem;

// Creates the parent folders first so nested paths such as scraps/... can be written; binary mode
// keeps CRLF endings and multibyte text as given.
void put(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Hex digest in the same form the manifest's file lines carry, so expected lines can be built
// here.
std::string sha256_of(const std::string& bytes) {
    Sha256 hash;
    hash.update(bytes);
    return hash.hex();
}

// Every file under the folder with its bytes: what a restore may or may not have changed.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // Paths are relative to the folder, so a snapshot compares by record name, not by
            // temporary location.
            all.emplace_back(fs::relative(entry.path(), folder).string(), bytes_of(entry.path()));
        }
    }
    // Sorted so two snapshots compare equal whatever order the directory iteration gives.
    std::sort(all.begin(), all.end());
    return all;
}

// Reads the header's source text and collects every name constant by regex. Each named file must
// be in kBackedUp unless it is the channels scratch file, so a record added to the header without
// joining the backup list fails here.
TEST(BackupManifest, EveryRecordFileNamedInTheCodeIsBackedUpSaveTheScratchCopy) {
    const std::string header =
        bytes_of(fs::path(PRESSLANE_SOURCE_DIR) / "src/common/record_files.h");
    // Group 1 is the constant's name, reported on failure; group 2 is the file name compared with
    // the backup list.
    const std::regex name_line(R"re(inline constexpr const char\* (k\w+) = "([^"]+)";)re");
    int names = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), name_line), end; it != end; ++it) {
        ++names;
        const std::string file = (*it)[2];
        const bool kept =
            std::any_of(std::begin(record_files::kBackedUp), std::end(record_files::kBackedUp),
                        [&](const char* name) { return file == name; });
        EXPECT_TRUE(kept || file == record_files::kChannelsScratch) << (*it)[1];
    }
    // Guards the regex itself: if the declaration form changed and nothing matched, the loop would
    // check nothing and still pass.
    EXPECT_GE(names, 12);
}

// The cases compare versions as decimal numbers, not component by component. So 4.5 is newer than
// 4.47, 4.470 equals 4.47, 10 is newer than 9.99, and a leading zero or a missing ".0" changes
// nothing.
TEST(BackupManifest, VersionsCompareAsTheNumbersTheyAre) {
    struct Case {
        const char* a;
        const char* b;
        // 1 when a is newer, -1 when older, 0 when equal; nullopt when either text is not a
        // version, such as empty, a trailing letter, a doubled dot or a minus sign.
        std::optional<int> order;
    };
    for (const Case& c : std::vector<Case>{{"4.47", "4.47", 0},
                                           {"4.5", "4.47", 1},
                                           {"4.46", "4.47", -1},
                                           {"4.470", "4.47", 0},
                                           {"10", "9.99", 1},
                                           {"04.47", "4.47", 0},
                                           {"4", "4.0", 0},
                                           {"", "4.47", std::nullopt},
                                           {"4.47a", "4.47", std::nullopt},
                                           {"4..7", "4.47", std::nullopt},
                                           {"-1", "4.47", std::nullopt}}) {
        EXPECT_EQ(compare_versions(c.a, c.b), c.order) << c.a << " " << c.b;
    }
}

class Backup : public ::testing::Test {
protected:
    // Five record files go into every backup made here, which is the file count the message boxes
    // report.
    void SetUp() override {
        fs::create_directory(folder());
        put(folder() / "bookmark.res", "한빛일보|http://hanbit.test/\r\n");
        put(folder() / "lane_desk_setting.res", "http://start.test/|yes\r\n");
        put(folder() / "feeds.res", "http://hanbit.test/rss|한빛일보|\r\n");
        put(folder() / "scraps/0123456789abcdef.txt", "제목\n본문");
        put(folder() / "scraps/0123456789abcdef.mht", std::string(5000, 'm'));
        // Neither a scratch file nor anything outside the records goes into a backup.
        put(folder() / "scraps/0123456789abcdef.mht.part", "half");
        put(folder() / "notes.txt", "not a record");
    }
    fs::path folder() const { return dir.path() / "records"; }
    fs::path archive() const { return dir.path() / "backup.zip"; }

    TempDir dir;
    FakeDialogs dialogs;
    int restarts = 0;
    // The program version 4.47 is what the manifest records and what archives from other versions
    // are judged against.
    BackupController backup{dialogs, folder(), "4.47", [this] { ++restarts; }};
};

TEST_F(Backup, MakesOneArchiveOfTheRecordsAndTheirListAndRestoresThemAsTheyWere) {
    backup.now = [] { return std::time_t(1765659116); };  // 2025-12-13T20:51:56Z
    ASSERT_TRUE(backup.make(archive()));
    EXPECT_NE(dialogs.boxes.back().text.find("파일 5개"), std::string::npos);
    EXPECT_FALSE(fs::exists(fs::path(archive()).concat(".part")));

    std::string error;
    std::optional<ZipReader> zip = ZipReader::open(archive(), error);
    ASSERT_TRUE(zip) << error;
    // Six entries are the manifest plus the five records, with the manifest first so restore can
    // read the list before any file.
    ASSERT_EQ(zip->entries().size(), 6u);
    EXPECT_EQ(zip->entries()[0].name, kManifestEntry);
    const std::string list = zip->read_all(0, 1 << 20).value();
    const std::string bookmark = "한빛일보|http://hanbit.test/\r\n";
    // The three header lines come before the first file line: the format and its number, the
    // program version, and the made time in UTC.
    EXPECT_EQ(list.substr(0, list.find("file ")),
              "PressLane backup 1\nprogram 4.47\nmade 2025-12-13T20:51:56Z\n");
    // Each file line has the form "file <size> <sha256> <path>", with the path relative to the
    // records folder.
    EXPECT_NE(list.find("file " + std::to_string(bookmark.size()) + " " + sha256_of(bookmark) +
                        " bookmark.res\n"),
              std::string::npos);
    EXPECT_NE(list.find(" scraps/0123456789abcdef.mht\n"), std::string::npos);
    EXPECT_EQ(list.find(".part"), std::string::npos);
    EXPECT_EQ(list.find("notes.txt"), std::string::npos);

    // The reader changes a bookmark and the page size after the backup.
    put(folder() / "bookmark.res", "바뀐 이름|http://changed.test/\r\n");
    // This file did not exist when the backup was made; the restore must remove it, so a restore
    // replaces the record set rather than merging into it.
    put(folder() / "lane_desk_zoom.res", "150\r\n");
    fs::remove(folder() / "scraps/0123456789abcdef.txt");
    backup.now = [] { return std::time_t(1765662716); };  // an hour later
    // Box 0 is make's report, box 1 the restore question with the backup's time and file count,
    // and box 2 the restored notice.
    backup.restore(archive());

    EXPECT_EQ(bytes_of(folder() / "bookmark.res"), bookmark);
    EXPECT_EQ(bytes_of(folder() / "scraps/0123456789abcdef.txt"), "제목\n본문");
    EXPECT_FALSE(fs::exists(folder() / "lane_desk_zoom.res"));
    // Not a record, so a restore neither removes nor replaces it.
    EXPECT_EQ(bytes_of(folder() / "notes.txt"), "not a record");
    EXPECT_EQ(restarts, 1);
    ASSERT_GE(dialogs.boxes.size(), 3u);
    EXPECT_TRUE(dialogs.boxes[1].question);
    EXPECT_NE(dialogs.boxes[1].text.find("2025-12-13 20:51:56 (UTC), 파일 5개"), std::string::npos);
    EXPECT_EQ(dialogs.boxes[2].text, BackupController::kRestoredText);
    // Only the records and the kept copy are left: no unpacked or replaced files.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"backups", "bookmark.res", "feeds.res",
                                               "lane_desk_setting.res", "notes.txt", "scraps"}));

    // The records as they were before the restore are a backup of their own, which restores.
    const fs::path kept = folder() / "backups/before-restore-20251213T215156Z.zip";
    ASSERT_TRUE(fs::exists(kept));
    // Restoring the kept copy brings back the changed bookmark and the zoom file, so it is a
    // complete backup in its own right.
    backup.restore(kept);
    EXPECT_EQ(bytes_of(folder() / "bookmark.res"), "바뀐 이름|http://changed.test/\r\n");
    EXPECT_EQ(bytes_of(folder() / "lane_desk_zoom.res"), "150\r\n");
    EXPECT_EQ(restarts, 2);
}

// A valid backup of these records, as an archive this program wrote, to be damaged by a case.
struct Entry {
    std::string name;
    std::string bytes;
};
// The ASSERTs return only from this helper; the case that calls it then goes on with whatever
// archive was written.
void write_zip(const fs::path& path, const std::vector<Entry>& entries) {
    ZipWriter zip(path);
    for (const Entry& e : entries) ASSERT_TRUE(zip.add(e.name, e.bytes));
    ASSERT_TRUE(zip.close());
}
// The made line is fixed and the version is a parameter, so a case can claim another program's
// version while every size and hash stays right.
std::string list_of(const std::string& version, const std::vector<Entry>& files) {
    std::string text = "PressLane backup 1\nprogram " + version + "\nmade 2026-12-13T20:51:56Z\n";
    for (const Entry& f : files) {
        text += "file " + std::to_string(f.bytes.size()) + " " + sha256_of(f.bytes) + " " + f.name +
                "\n";
    }
    return text;
}

// For each damaged or foreign archive, restore must show exactly one box. It must not be a
// question, it must start with kRefusedText and contain the case's reason, and it must leave the
// folder unchanged with no restart.
TEST_F(Backup, ADamagedOrForeignArchiveChangesNothingAndSaysWhy) {
    const Entry bookmark{"bookmark.res", "옛 이름|http://old.test/\r\n"};
    const Entry scrap{"scraps/0123456789abcdef.txt", "옛 본문"};
    struct Case {
        const char* what;
        std::vector<Entry> entries;  // empty: the archive's bytes are `raw`
        std::string raw;
        const char* reason;
    };
    // The broken-line case appends after the three header lines, so the reported line is the
    // fourth. The too-large case lists 4294967296 bytes, which is 2^32.
    const std::vector<Case> cases = {
        {"not a zip file", {}, "PressLane backup 1\nprogram 4.47\n", "zip 파일이 아니거나"},
        {"a zip file of something else", {{"readme.txt", "hello"}}, "", "백업 목록이 없습니다"},
        {"another program's list",
         {{kManifestEntry, "Other backup 1\n"}},
         "",
         "프레스레인의 백업 파일이 아닙니다"},
        {"a form this program does not know",
         {{kManifestEntry, "PressLane backup 2\nprogram 4.47\nmade x\n"}},
         "",
         "모르는 형식"},
        {"a newer program's backup",
         {{kManifestEntry, list_of("4.48", {bookmark})}, bookmark},
         "",
         "더 새 버전(4.48)"},
        {"a version that is no number",
         {{kManifestEntry, list_of("4.x", {bookmark})}, bookmark},
         "",
         "버전을 알 수 없습니다"},
        {"a listed file missing",
         {{kManifestEntry, list_of("4.47", {bookmark, scrap})}, bookmark},
         "",
         "빠진 파일이 있습니다: scraps/0123456789abcdef.txt"},
        {"a changed byte",
         {{kManifestEntry, list_of("4.47", {bookmark})},
          {"bookmark.res", "옛 이름|http://olD.test/\r\n"}},
         "",
         "내용이 목록과 다릅니다): bookmark.res"},
        {"a changed size",
         {{kManifestEntry, list_of("4.47", {bookmark})}, {"bookmark.res", "옛 이름\r\n"}},
         "",
         "크기가 목록과 다릅니다): bookmark.res"},
        {"a file the list does not name",
         {{kManifestEntry, list_of("4.47", {bookmark})}, bookmark, {"lane_desk", "ELF"}},
         "",
         "목록에 없는 파일이 있습니다: lane_desk"},
        {"a broken line",
         {{kManifestEntry, list_of("4.47", {}) + "file 12 abc bookmark.res\n"}},
         "",
         "4번째 줄"},
        {"a file named twice",
         {{kManifestEntry, list_of("4.47", {bookmark, bookmark})}, bookmark},
         "",
         "두 번"},
        {"a file too large to restore",
         {{kManifestEntry, "PressLane backup 1\nprogram 4.47\nmade x\nfile 4294967296 " +
                               sha256_of("") + " scraps/big.mht\n"}},
         "",
         "너무 큰 파일"},
    };
    // Each path is listed with the right size and hash and is present in the archive, so only the
    // path rule can refuse it. The list covers parent steps, absolute and drive paths,
    // backslashes, nesting below scraps/, hidden and empty names, and top-level names that are not
    // record files.
    const std::vector<std::string> escapes = {
        "../bookmark.res", "/etc/passwd", "scraps/../bookmark.res",   "scraps/a/b.txt",
        "scraps/.hidden",  "scraps/..",   "scraps\\..\\bookmark.res", "portable.txt",
        "C:/x.res",        "scraps/",     "./bookmark.res",           "lane_desk"};
    std::vector<Case> all = cases;
    for (const std::string& path : escapes) {
        all.push_back({"a path outside the records",
                       {{kManifestEntry, list_of("4.47", {{path, "x"}})}, {path, "x"}},
                       "",
                       "되살릴 수 없는 경로가 있습니다"});
    }
    // Taken once; every case must end on this same folder, so a case that wrongly wrote files
    // would also fail the cases after it.
    const auto before = snapshot(folder());
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        dialogs.boxes.clear();
        // Starts each case without an archive, so no case reads what the previous one wrote.
        fs::remove(archive());
        if (c.entries.empty()) {
            put(archive(), c.raw);
        } else {
            write_zip(archive(), c.entries);
        }
        backup.restore(archive());
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_FALSE(dialogs.boxes[0].question);
        // rfind with position 0 is a starts-with test.
        EXPECT_EQ(dialogs.boxes[0].text.rfind(BackupController::kRefusedText, 0), 0u);
        EXPECT_NE(dialogs.boxes[0].text.find(c.reason), std::string::npos) << dialogs.boxes[0].text;
        EXPECT_EQ(snapshot(folder()), before);
        // The /etc/passwd entry must not have produced a folder beside the records.
        EXPECT_FALSE(fs::exists(dir.path() / "etc"));
    }
    EXPECT_EQ(restarts, 0);
}

// A byte of a real backup flipped on the disk, where the archive's own check meets it first.
TEST_F(Backup, ABackupDamagedOnTheDiskIsRefused) {
    // A fixed seed gives the same noise and the same flipped byte on every run; random bytes do
    // not compress, so the archive holds them unchanged and the search below finds them.
    std::mt19937 random(43);
    std::string noise;
    for (int i = 0; i < 40000; ++i) noise += static_cast<char>(random() & 0xFF);
    put(folder() / "scraps/0123456789abcdef.mht", noise);
    ASSERT_TRUE(backup.make(archive()));
    std::string bytes = bytes_of(archive());
    // Sixteen bytes from the middle of the noise locate the stored scrap inside the archive, away
    // from any header.
    const std::size_t middle = bytes.find(noise.substr(20000, 16));
    ASSERT_NE(middle, std::string::npos) << "the noise is stored as it is";
    // Flips one bit, leaving sizes and the manifest intact, so only the archive's own check can
    // see the damage.
    bytes[middle] = static_cast<char>(bytes[middle] ^ 0x20);
    put(archive(), bytes);
    const auto before = snapshot(folder());
    dialogs.boxes.clear();
    backup.restore(archive());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes[0].text.find("손상되었습니다"), std::string::npos)
        << dialogs.boxes[0].text;
    EXPECT_EQ(snapshot(folder()), before);
    // Cut short, it is no zip file at all.
    put(archive(), bytes.substr(0, bytes.size() / 2));
    backup.restore(archive());
    EXPECT_NE(dialogs.boxes.back().text.find("zip 파일이 아니거나"), std::string::npos);
    EXPECT_EQ(snapshot(folder()), before);
    EXPECT_EQ(restarts, 0);
}

TEST_F(Backup, NothingChangesWhenTheReaderSaysNoOrTheCurrentRecordsCannotBeKept) {
    ASSERT_TRUE(backup.make(archive()));
    put(folder() / "bookmark.res", "새 이름|http://new.test/\r\n");
    const auto before = snapshot(folder());
    // The reader answers No to the restore question, so nothing may change.
    dialogs.answers = {false};
    backup.restore(archive());
    EXPECT_EQ(snapshot(folder()), before);

    // A file where the kept backups' folder would go: the current records cannot be kept.
    put(folder() / "backups", "in the way");
    const auto blocked = snapshot(folder());
    dialogs.boxes.clear();
    backup.restore(archive());
    EXPECT_EQ(snapshot(folder()), blocked);
    // The two boxes are the question, answered yes, and the refusal.
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_NE(dialogs.boxes[1].text.find("따로 보관하지 못해 되살리지 않았습니다"),
              std::string::npos);
    EXPECT_EQ(restarts, 0);

    // A backup that cannot be written leaves nothing behind and is not called made.
    dialogs.boxes.clear();
    // The parent folder is missing, so make fails; it must report a file error and create no
    // folder.
    EXPECT_FALSE(backup.make(dir.path() / "missing" / "backup.zip"));
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    EXPECT_EQ(dialogs.boxes.at(0).title, kFileErrorTitle);
}

}  // namespace
}  // namespace presslane
