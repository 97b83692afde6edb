#include "browse/browser_keys.h"

#include <fstream>
#include <iterator>
#include <set>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "browse/browser_host.h"
#include "browse/downloads.h"
#include "browse/page_zoom.h"
#ifndef _WIN32
#include "fakes/file_size_limit.h"
#endif
#include "fakes/temp_dir.h"
#include "unit/desk_commands_fixture.h"

namespace presslane {
namespace {

// The keys' commands, given through the main window's command table.
using BrowserKeysTest = DeskCommandsTest;

TEST_F(BrowserKeysTest, KeysActOnTheActiveBrowser) {
    for (bool scrap_view : {false, true}) {
        w.wb1.calls.clear();
        w.wb2.calls.clear();
        host.set_scrap_view(scrap_view);
        for (MainCommand c : {MainCommand::Reload, MainCommand::GoBack, MainCommand::GoForward,
                              MainCommand::Stop, MainCommand::Print})
            run(c);
        const std::vector<std::string> expected = {"reload", "back",    "forward",
                                                   "stop",   "preview", "print"};
        EXPECT_EQ((scrap_view ? w.wb2 : w.wb1).calls, expected);
        EXPECT_TRUE((scrap_view ? w.wb1 : w.wb2).calls.empty());
    }
}

TEST_F(BrowserKeysTest, EscClosesTheFindBarBeforeItStopsALoad) {
    host.set_scrap_view(true);
    run(MainCommand::Find);
    EXPECT_EQ(window.find_over, &w.wb2);
    host.set_scrap_view(false);
    run(MainCommand::Find);
    EXPECT_EQ(window.find_over, &w.wb1);
    run(MainCommand::Stop);
    EXPECT_FALSE(window.find);
    EXPECT_TRUE(w.wb1.calls.empty());
    run(MainCommand::Stop);
    EXPECT_EQ(w.wb1.calls, std::vector<std::string>{"stop"});
}

TEST_F(BrowserKeysTest, PrintKeyKeepsThePrintActionsRefusal) {
    w.wb1.url = "http://www.orvale.kr/all";
    run(MainCommand::Print);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "프레스레인가 수집한 신문사 정보는 프린트 할 수 없습니다");
    EXPECT_TRUE(w.wb1.calls.empty());
}

TEST_F(BrowserKeysTest, AddressKeyAndHelp) {
    run(MainCommand::FocusAddress);
    run(MainCommand::FocusCatalogue);
    run(MainCommand::FocusMenuBar);
    run(MainCommand::ToggleHeadlines);
    run(MainCommand::SearchHeadlines);
    EXPECT_EQ(window.log, (std::vector<std::string>{"address", "catalogue", "menu bar", "headlines",
                                                    "search headlines"}));
    run(MainCommand::KeyHelp);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "단축키 도움말");
    // Every key the window binds is in the help.
    for (const MainCommandRow& row : main_commands())
        for (const std::string& key : row.keys)
            EXPECT_NE(dialogs.boxes[0].text.find(key), std::string::npos) << key;
}

TEST_F(BrowserKeysTest, ZoomIsPerSiteForTheRunAndTheLastSizeIsRemembered) {
    w.wb1.url = "http://A.example.kr:8080/news?id=1";
    run(MainCommand::ZoomIn);
    run(MainCommand::ZoomIn);
    EXPECT_EQ(w.wb1.zoom, 125);
    run(MainCommand::ZoomOut);
    EXPECT_EQ(w.wb1.zoom, 110);
    keys.zoom_wheel(-3);
    EXPECT_EQ(w.wb1.zoom, 80);
    EXPECT_EQ(bytes_of(dir.path() / "lane_desk_zoom.res"), "80\r\n");

    // Another page of the same site keeps its size; a site not zoomed yet takes the last size.
    host.set_scrap_view(true);
    w.wb2.url = "http://a.example.kr:8080/other";
    keys.address_changed(w.wb2);
    EXPECT_EQ(w.wb2.zoom, 80);
    run(MainCommand::ZoomReset);
    EXPECT_EQ(w.wb2.zoom, 100);
    w.wb1.url = "https://b.example.kr/";
    keys.address_changed(w.wb1);
    EXPECT_EQ(w.wb1.zoom, 100);

    PageZoom next_run(dir.path());
    EXPECT_EQ(next_run.percent_for("http://a.example.kr:8080/"), 100);
    w.wb2.url = "https://c.example.kr/";
    keys.zoom_wheel(1);
    EXPECT_EQ(PageZoom(dir.path()).percent_for("http://a.example.kr:8080/"), 110);
}

TEST_F(BrowserKeysTest, ZoomStopsAtTheEndsOfItsSteps) {
    for (int i = 0; i < 30; ++i) run(MainCommand::ZoomIn);
    EXPECT_EQ(w.wb1.zoom, 500);
    for (int i = 0; i < 30; ++i) run(MainCommand::ZoomOut);
    EXPECT_EQ(w.wb1.zoom, 25);
}

TEST(PageZoomFile, ADamagedOrUnwritableFileIsQuiet) {
    for (const char* content :
         {"", "abc\r\n", "125|x\r\n", "99999999999999999999\r\n", "130\r\n", "\xff\xfe\r\n"}) {
        TempDir dir;
        std::ofstream(dir.path() / "lane_desk_zoom.res", std::ios::binary) << content;
        EXPECT_EQ(PageZoom(dir.path()).percent_for("http://x/"),
                  std::string(content) == "125|x\r\n" ? 125 : 100)
            << content;
    }
#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
    TempDir dir;
    PageZoom zoom(dir.path());
    {
        FileSizeLimit full(0);
        EXPECT_EQ(zoom.step("http://x/", 1), 110);
    }
    // The size still holds for the run; nothing half written stays behind.
    EXPECT_EQ(zoom.percent_for("http://y/"), 110);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "lane_desk_zoom.res"));
#endif
}

TEST(FindCount, TellsWhichMatchOfHowMany) {
    EXPECT_EQ(find_count_text(3, 10), "3/10");
    EXPECT_EQ(find_count_text(0, 0), "찾는 말 없음");
}

// The free name in the folder, or "" when the search ended without one.
std::filesystem::path free_path(const std::filesystem::path& folder, const std::string& suggested,
                                const std::set<std::filesystem::path>& saving = {}) {
    std::error_code error;
    const auto path = free_download_path(folder, suggested, saving, error);
    EXPECT_EQ(path.has_value(), !error) << suggested;
    return path.value_or(std::filesystem::path());
}

TEST(DownloadPath, NeverTakesANameInUse) {
    TempDir dir;
    const auto& d = dir.path();
    // Names are UTF-8, as the engine gives them; a narrow path would take the ANSI code page.
    const auto at = [&d](const char* name) { return d / std::filesystem::u8path(name); };
    std::ofstream(at("보고서.pdf")) << "x";
    std::ofstream(at("보고서 (2).pdf")) << "x";
    std::ofstream(at("archive.tar.gz")) << "x";
    std::ofstream(at(".profile")) << "x";
    std::ofstream(at("README")) << "x";
#ifdef _WIN32
    std::ofstream(at("link.txt")) << "x";
#else
    std::filesystem::create_symlink(d / "missing", d / "link.txt");  // a broken link
#endif
    const struct {
        const char* suggested;
        const char* expected;
    } cases[] = {
        {"보고서.pdf", "보고서 (3).pdf"},
        {"new.pdf", "new.pdf"},
        {"archive.tar.gz", "archive.tar (2).gz"},
        {".profile", ".profile (2)"},
        {"README", "README (2)"},
        {"link.txt", "link (2).txt"},
        {"../../etc/passwd", "passwd"},
        {"C:\\temp\\a.exe", "a.exe"},
        {"a\nb\x01.txt", "ab.txt"},
        {"", "download"},
        {"..", "download"},
        {"dir/", "download"},
    };
    for (const auto& c : cases) EXPECT_EQ(free_path(d, c.suggested), at(c.expected)) << c.suggested;
    // A file the engine has not created yet is taken too.
    EXPECT_EQ(free_path(d, "new.pdf", {at("new.pdf"), at("new (2).pdf")}), at("new (3).pdf"));
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(DownloadName, IsOneTheFileSystemTakesAndReadsAsItIs) {
    const std::string korean = repeated("가", 100);  // 300 bytes of UTF-8, 100 characters
    const struct {
        std::string suggested;
        bool windows;
        std::string expected;
    } cases[] = {
        // Cut to leave room for " (300)" and ".crdownload" under 255 bytes, at a whole
        // character, the extension kept.
        {repeated("a", 296) + ".pdf", false, repeated("a", 234) + ".pdf"},
        {korean + ".hwp", false, repeated("가", 78) + ".hwp"},
        {korean, false, repeated("가", 79)},
        // An "extension" longer than any kind of file is cut with the rest.
        {"a." + repeated("b", 298), false, "a." + repeated("b", 236)},
        // Windows counts UTF-16 units: 100 Korean characters fit.
        {korean + ".hwp", true, korean + ".hwp"},
        {repeated("😀", 130) + ".txt", true, repeated("😀", 117) + ".txt"},
        // A name that reads backwards or hides characters reads as it is.
        {"inv\u202Efdp.exe", false, "invfdp.exe"},
        {"a\u200Bb\u200C\u200Dc\u2060\uFEFF\u2066d\u2069\u200E\u061C.txt", false, "abcd.txt"},
        {"\u202E", false, "download"},
        {".\u200B.", false, "download"},
        {"bad\xff\xfe.txt", false, "bad.txt"},
        {"a:b?.txt", false, "a:b?.txt"},
        // Windows' own rules: reserved characters, trailing dots and blanks, device names.
        {"a:b?<c>*|\".txt", true, "abc.txt"},
        {"report.pdf. . ", true, "report.pdf"},
        {"...", true, "download"},
        {"con", true, "download"},
        {"CON.txt", true, "download.txt"},
        {"aux .log", true, "download.log"},
        {"com1.tar.gz", true, "download.gz"},
        {"lpt9", true, "download"},
        {"console.txt", true, "console.txt"},
        {"com10", true, "com10"},
        {"con", false, "con"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(download_file_name(c.suggested, c.windows), c.expected)
            << c.suggested << (c.windows ? " (windows)" : "");
}

TEST(DownloadPath, ALongNameIsSavedShorterAndNumberedWithinTheLimit) {
    TempDir dir;
#ifdef _WIN32
    // Windows counts UTF-16 units, in which 100 Korean characters are short; Wine keeps the files
    // on a file system that counts bytes, so the long name is one in both.
    const std::string long_name = repeated("a", 300) + ".pdf";
#else
    const std::string long_name = repeated("가", 100) + ".pdf";
#endif
    const std::filesystem::path first = free_path(dir.path(), long_name);
    ASSERT_FALSE(first.empty());
    std::ofstream(first) << "x";
    ASSERT_TRUE(std::filesystem::exists(first));
    const std::filesystem::path second = free_path(dir.path(), long_name);
    ASSERT_FALSE(second.empty());
    std::ofstream(second) << "x";
    EXPECT_TRUE(std::filesystem::exists(second));
    EXPECT_NE(first, second);
}

TEST(DownloadPath, EndsWithAnErrorInsteadOfSearchingOnForever) {
    TempDir dir;
    const auto& d = dir.path();
    std::error_code error;
    // Every name it may try is taken.
    std::ofstream(d / "full.txt") << "x";
    for (int n = 2; n <= kMaxDownloadNameTries + 1; ++n)
        std::ofstream(d / ("full (" + std::to_string(n) + ").txt")) << "x";
    EXPECT_FALSE(free_download_path(d, "full.txt", {}, error));
    EXPECT_TRUE(error);
#ifndef _WIN32
    // A folder that cannot be looked into: a link to itself, and one without rights (which
    // binds only an account without the rights of the system's administrator).
    std::filesystem::create_symlink(d / "loop", d / "loop");
    error.clear();
    EXPECT_FALSE(free_download_path(d / "loop", "a.txt", {}, error));
    EXPECT_TRUE(error);
    if (::geteuid() != 0) {
        std::filesystem::create_directory(d / "closed");
        std::filesystem::permissions(d / "closed", std::filesystem::perms::none);
        error.clear();
        EXPECT_FALSE(free_download_path(d / "closed", "a.txt", {}, error));
        EXPECT_TRUE(error);
        std::filesystem::permissions(d / "closed", std::filesystem::perms::owner_all);
    }
#endif
}

TEST(UnrequestedDownloads, APageStartsOneByItselfPerLoad) {
    UnrequestedDownloads downloads;
    int page = 0, other = 0;
    EXPECT_TRUE(downloads.admit(&page, false));
    EXPECT_FALSE(downloads.admit(&page, false));
    EXPECT_TRUE(downloads.admit(&page, true));
    EXPECT_TRUE(downloads.admit(&other, false));
    downloads.page_loaded(&page);
    EXPECT_TRUE(downloads.admit(&page, false));
    EXPECT_FALSE(downloads.admit(&page, false));
}

TEST(DownloadTexts, ShareWhenTheSizeIsKnownElseKilobytes) {
    EXPECT_EQ(download_progress_text("a.pdf", 512, 2048), "내려받는 중 25% a.pdf");
    EXPECT_EQ(download_progress_text("a.pdf", 5000, -1), "내려받는 중 4 KB a.pdf");
    EXPECT_EQ(download_done_text("a.pdf"), "내려받기 완료: a.pdf");
    EXPECT_EQ(download_failed_text("a.pdf"), "내려받기 실패: a.pdf");
    EXPECT_EQ(download_blocked_text("a.pdf"),
              "페이지가 스스로 시작한 내려받기를 막았습니다: a.pdf");
}

}  // namespace
}  // namespace presslane
