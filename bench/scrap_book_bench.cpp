// The scrapbook of 1,000 scraps with kept articles exported as an EPUB book and as the page to
// print (each with reading the kept texts), and the records backed up with their list and read
// back, against peers doing the plain part of the same job in the same run: Python's zipfile
// packing the same kept texts, and tar with gzip packing the same record folder. Prints medians,
// the ratios and the goal (the book in under 10 s); asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "backup/backup_archive.h"
#include "common/file_write.h"
#include "common/utc_time.h"
#include "scrap/scrap_book.h"
#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

template <typename Run>
double median_ms(Run run) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(ms_since(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main() {
    using namespace presslane;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "presslane_scrap_book_bench";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const char* words[] = {"국회",   "예산안", "반도체", "수출", "날씨",   "선거", "경제", "주식",
                           "부동산", "교육",   "의료",   "청년", "일자리", "외교", "안보", "환경"};
    constexpr int kScraps = 1000;
    std::vector<ScrapRow> rows;
    ScrapKeep keep(folder);
    ScrapbookFile file(folder);
    for (int i = 0; i < kScraps; ++i) {
        const ScrapRow row{"2026-12-13", "기사 " + std::to_string(i) + " " + words[i % 16],
                           "http://news.test/article?id=" + std::to_string(i) + "&page=1"};
        // About 6 KB of text in 20 paragraphs, as a newspaper article's readable text.
        std::string text;
        for (int p = 0; p < 20; ++p) {
            for (int s = 0; s < 6; ++s) {
                text += std::string(words[(i * 7 + p * 3 + s) % 16]) +
                        " 관련 보도가 이어졌다. <주요> 내용 & \"인용\" ";
            }
            text += "\n\n";
        }
        file.append(row);
        keep.write_text(row, row.title, text);
        rows.push_back(row);
    }
    const BookInfo info{"프레스레인 스크랩북", utc_time_text(std::time(nullptr))};

    const double epub = median_ms(
        [&] { write_epub(folder / "book.epub", book_chapters(rows, ScrapKeep(folder)), info); });
    const double page = median_ms([&] {
        write_file_atomically(folder / "book.html",
                              printable_book(book_chapters(rows, ScrapKeep(folder)), info));
    });
    const std::string peer_command =
        "python3 -c 'import sys, zipfile, pathlib\n"
        "z = zipfile.ZipFile(sys.argv[2], \"w\", zipfile.ZIP_DEFLATED)\n"
        "[z.write(p, p.name) for p in sorted(pathlib.Path(sys.argv[1]).glob(\"*.txt\"))]\n"
        "z.close()' " +
        (folder / "scraps").string() + " " + (folder / "peer.zip").string();
    const double peer = median_ms([&] { std::system(peer_command.c_str()); });
    std::printf(
        "book of %d scraps: EPUB %.0f ms, page to print %.0f ms; peer (Python zipfile "
        "packing the kept texts) %.0f ms; EPUB/peer %.2f, goal under 10000 ms: %s\n",
        kScraps, epub, page, peer, epub / peer, epub < 10000 ? "met" : "NOT met");

    const BackupArchive backup(folder, "4.47");
    std::string reason;
    const double made = median_ms([&] {
        fs::remove(folder.parent_path() / "presslane_bench_backup.zip");
        backup.write(folder.parent_path() / "presslane_bench_backup.zip", info.modified, reason);
    });
    const std::string tar = "tar -czf " + (folder.parent_path() / "presslane_bench.tgz").string() +
                            " -C " + folder.string() + " scrapbook.res scraps";
    const double tarred = median_ms([&] { std::system(tar.c_str()); });
    std::printf(
        "backup of the same records (written and read back whole): %.0f ms; peer (tar "
        "with gzip, written only) %.0f ms; backup/peer %.2f%s\n",
        made, tarred, made / tarred, reason.empty() ? "" : (" FAILED: " + reason).c_str());
    fs::remove(folder.parent_path() / "presslane_bench_backup.zip");
    fs::remove(folder.parent_path() / "presslane_bench.tgz");
    fs::remove_all(folder);
    return 0;
}
