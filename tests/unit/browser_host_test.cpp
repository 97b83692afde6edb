/*
 * Drives BrowserHost against fake browsers, controls, dialogs, an event pump and peers, with a
 * temporary folder that holds the settings record file. The fixture builds the host on the first
 * call to host(), so a test can seed the settings file or the fakes before construction. Each test
 * calls host methods the way window events would, then reads the fakes: the navigations and calls
 * each browser recorded, control text and visibility, the dialog boxes shown, and the peers' log.
 * The settings file is compared byte for byte, which pins its format to fields joined by '|' and
 * each line ended by CRLF.
 */
#include "browse/browser_host.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/record_file.h"
#include "fakes/fake_main_window.h"
#ifndef _WIN32
#include "fakes/file_size_limit.h"
#endif
#include "fakes/temp_dir.h"

namespace presslane {
namespace {

class BrowserHostTest : public ::testing::Test {
protected:
    // pump is given clock by reference; clock is declared before pump, so it is already
    // constructed here.
    BrowserHostTest() : pump(clock) {}
    BrowserHost& host() {
        // The host is built once per test and only on demand, so files written before the first
        // host() call are what it sees at start.
        if (!host_) {
            // The fake browsers are passed in the order wb1, wb2, wb3; the tests show wb1 taking
            // ordinary navigation, wb2 the scrap view and wb3 the counter address. The one peers
            // fake fills all three peer arguments, so every peer call lands in the same log.
            host_ = std::make_unique<BrowserHost>(
                BrowserHost::Browsers{w.wb1, w.wb2, w.wb3}, w.controls, w.progress, dialogs, pump,
                dir.path(),
                BrowserHost::Addresses{"4.47", "www.example.kr", "https://news.example.kr/",
                                       "http://count.example.kr/presslane_counter/counter.php"},
                peers, peers, peers);
        }
        return *host_;
    }
    // A new RecordFile over the same path is made on each call, so it always reflects the file as
    // it is on disk now.
    RecordFile settings() const { return RecordFile(dir.path() / "lane_desk_setting.res"); }
    // Reads in binary so CRLF endings survive verbatim; a missing file reads as an empty string.
    std::string settings_bytes() const {
        std::ifstream in(settings().path(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // dir is declared first and destroyed last, so the folder outlives the host and any file it
    // still has open.
    TempDir dir;
    FakeClock clock;
    FakeEventPump pump;
    FakeDialogs dialogs;
    FakeMainWindowControls w;
    FakeMainWindowPeers peers;
    // Bound after peers is constructed, since members initialise in declaration order.
    std::vector<std::string>& log = peers.log;
    // Declared last so the host is destroyed before the fakes it holds references to.
    std::unique_ptr<BrowserHost> host_;
};

TEST_F(BrowserHostTest, FirstStartCreatesTheDefaultSettingsLine) {
    host().load_start_page();
    // The default line is the start page address with a second field of "0".
    EXPECT_EQ(settings_bytes(), "https://news.example.kr/|0\r\n");
    EXPECT_EQ(w.wb1.navigations, std::vector<std::string>{"https://news.example.kr/"});
    EXPECT_EQ(w.wb3.navigations,
              std::vector<std::string>{"http://count.example.kr/presslane_counter/counter.php"});
    // The settings line's second field reaches the popup peer as written.
    EXPECT_EQ(log, std::vector<std::string>{"popup:0"});
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
TEST_F(BrowserHostTest, FirstStartOnAFullDiskStillOpensTheDefaultStartPage) {
    {
        // The limit is lifted at the closing brace, before the checks run.
        FileSizeLimit full(0);
        host().load_start_page();
    }
    // A write that fails leaves no partial file behind, yet navigation still goes ahead.
    EXPECT_FALSE(settings().exists());
    EXPECT_EQ(w.wb1.navigations, std::vector<std::string>{"https://news.example.kr/"});
    EXPECT_EQ(log, std::vector<std::string>{"popup:0"});
}
#endif

TEST_F(BrowserHostTest, StartPageDropsNulsAndPassesAMissingSecondField) {
    // The length 10 is explicit because a literal alone would stop at the embedded NUL; the line
    // has no '|' and so no second field.
    std::ofstream(settings().path(), std::ios::binary) << std::string("http://a\0b", 10) << "\r\n";
    host().load_start_page();
    EXPECT_EQ(w.wb1.navigations, std::vector<std::string>{"http://ab"});
    // With no second field, the popup peer is told "none" instead of a number.
    EXPECT_EQ(log, std::vector<std::string>{"popup:none"});
}

struct ProgressCase {
    int progress, max;
    // A null label means page_progress must leave the status text alone for that case.
    const char* label;  // nullptr: unchanged
};

TEST_F(BrowserHostTest, ProgressWritesCaptionAndPercent) {
    w.wb1.title = "속보 | 뉴스";
    // The percentages round half to even: 452/1000 gives 45.2 shown as 45, 25/1000 gives 2.5 shown
    // as 2, 35/1000 gives 3.5 shown as 4, and 1/1000000 shows as 0.
    const ProgressCase cases[] = {
        {100, 200, "50 /100 %"}, {0, 0, nullptr},        {452, 1000, "45 /100 %"},
        {25, 1000, "2 /100 %"},  {35, 1000, "4 /100 %"}, {200, 200, "완료"},
        {-1, 200, nullptr},      {-1, 0, nullptr},       {1, 1000000, "0 /100 %"},
    };
    for (const auto& c : cases) {
        // Reset before each case so an untouched label can be told apart from one that was
        // written.
        w[MainControl::StatusLabel].text = "before";
        host().page_progress(c.progress, c.max);
        EXPECT_EQ(w[MainControl::StatusLabel].text, c.label ? c.label : "before")
            << c.progress << "/" << c.max;
    }
    // The caption joins the version, the site and wb1's title; a '|' inside the title is kept.
    EXPECT_EQ(w[MainControl::MainWindow].text, "프레스레인 v4.47 [www.example.kr] ::: 속보 | 뉴스");
}

// A title set after the last progress event still reaches the caption; the status text and the
// bar stay as that event left them.
TEST_F(BrowserHostTest, TitleChangeRewritesTheCaptionAlone) {
    w.wb1.title = "첫 기사";
    host().page_progress(200, 200);
    w.wb1.title = "새 소식 (3)";
    host().title_change();
    EXPECT_EQ(w[MainControl::MainWindow].text, "프레스레인 v4.47 [www.example.kr] ::: 새 소식 (3)");
    EXPECT_EQ(w[MainControl::StatusLabel].text, "완료");
    // The bar keeps the 200 that the last progress event set.
    EXPECT_EQ(w.progress.current, 200);
}

TEST_F(BrowserHostTest, ProgressBarKeepsItsStateForRejectedValues) {
    host().page_progress(30, 100);
    // A negative progress and a zero maximum are both rejected, leaving the bar at 30 of 100.
    host().page_progress(-1, 100);
    host().page_progress(500, 0);
    EXPECT_EQ(w.progress.maximum, 100);
    EXPECT_EQ(w.progress.current, 30);
}

TEST_F(BrowserHostTest, BeforeNavigateSilencesAndMouseOverClosesMenus) {
    host().before_navigate();
    EXPECT_TRUE(w.wb1.silent);
    host().page_mouse_over();
    EXPECT_EQ(log, std::vector<std::string>{"install_menu"});
}

TEST_F(BrowserHostTest, EnterNavigatesExactlyWhatWasTyped) {
    // Covers an empty entry, a non-ASCII host, a bare word and a space, none of which is
    // rewritten.
    for (const char* typed : {"", "조선일보.com", "news", "http://x.kr/a b"}) {
        host().enter_address(typed);
        EXPECT_EQ(w.wb1.navigations.back(), typed);
    }
}

TEST_F(BrowserHostTest, BookmarkPickOpensTheLastMatchAndShowsTheNewspaperPane) {
    RecordFile book(dir.path() / "bookmark.res");
    book.append({"뉴스", "http://first"});
    book.append({"다른", "http://other"});
    book.append({"뉴스", "http://second"});
    // Entering the scrap view first shows that picking a bookmark leaves it.
    host().show_scrapbook();
    host().pick_bookmark("뉴스");
    // Of two records with the same name, the later one in the file wins.
    EXPECT_EQ(w.wb1.navigations.back(), "http://second");
    EXPECT_FALSE(host().scrap_view());
    EXPECT_TRUE(w[MainControl::NewspapersPane].shown);
    for (MainControl hidden :
         {MainControl::StartPagePane, MainControl::MagazinesPane, MainControl::WorkingLifePane,
          MainControl::EntertainmentPane, MainControl::ScrapbookPane, MainControl::ScrapList,
          MainControl::AddressNoticePicture}) {
        EXPECT_FALSE(w[hidden].shown) << MainControls::name(hidden);
    }
    EXPECT_FALSE(w[MainControl::ScrapPreview].shown);
    host().pick_bookmark("뉴");  // case and prefix matter: no match navigates to nothing
    EXPECT_EQ(w.wb1.navigations.back(), "");
}

TEST_F(BrowserHostTest, ToolbarSwitchesPanesAndTheActiveBrowser) {
    settings().append({"http://start", "1"});
    host().show_scrapbook();
    EXPECT_TRUE(host().scrap_view());
    EXPECT_TRUE(w[MainControl::ScrapbookPane].shown && w[MainControl::ScrapList].shown &&
                w[MainControl::ScrapPreview].shown);
    EXPECT_EQ(log.back(), "reload_scrapbook");
    host().go_back();
    host().go_forward();
    EXPECT_EQ(w.wb2.calls, (std::vector<std::string>{"back", "forward"}));
    EXPECT_TRUE(w.wb1.calls.empty());

    const MainControl panes[] = {MainControl::StartPagePane, MainControl::NewspapersPane,
                                 MainControl::MagazinesPane, MainControl::WorkingLifePane,
                                 MainControl::EntertainmentPane};
    // Member-function pointers listed in the same order as panes, so button index i must show
    // panes[i - 1] alone.
    void (BrowserHost::*const buttons[])() = {
        &BrowserHost::show_start_page, &BrowserHost::show_newspapers, &BrowserHost::show_magazines,
        &BrowserHost::show_working_life, &BrowserHost::show_entertainment};
    for (int index = 1; index <= 5; ++index) {
        (host().*buttons[index - 1])();
        EXPECT_FALSE(host().scrap_view());
        for (int p = 0; p < 5; ++p) EXPECT_EQ(w[panes[p]].shown, p == index - 1) << index;
        EXPECT_FALSE(w[MainControl::ScrapbookPane].shown);
        EXPECT_FALSE(w[MainControl::ScrapPreview].shown);
    }
    // Only button 1 reloads the start page; it neither creates the file nor hits the counter.
    EXPECT_EQ(w.wb1.navigations, std::vector<std::string>{"http://start"});
    EXPECT_TRUE(w.wb3.navigations.empty());
    // Once a pane button has left the scrap view, navigation goes back to wb1.
    host().go_back();
    EXPECT_EQ(w.wb1.calls, std::vector<std::string>{"back"});
}

TEST_F(BrowserHostTest, SetStartPageKeepsTheSecondField) {
    settings().append({"http://old", "1"});
    // A second line in the file is dropped when the start page is rewritten.
    settings().append({"second line"});
    w.wb1.url = "http://new.kr/a";
    host().set_start_page();
    EXPECT_EQ(settings_bytes(), "http://new.kr/a|1\r\n");
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, "현재 페이지를 시작페이지로 설정하시겠습니까?");
    EXPECT_EQ(dialogs.boxes[0].title, "시작페이지 설정");
    EXPECT_EQ(dialogs.boxes[1].text, "현재 페이지가 시작페이지로 설정되었습니다");
    // The confirmation box's title is the new address itself.
    EXPECT_EQ(dialogs.boxes[1].title, "http://new.kr/a");
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
TEST_F(BrowserHostTest, SetStartPageSaysSoWhenTheFileCannotBeWritten) {
    const std::string before = "http://old|1\r\n";
    settings().rewrite({{"http://old", "1"}});
    w.wb1.url = "http://a-longer-new-start-page.kr/?ids=1|2";
    {
        // The limit equals the old file's size and the new line is longer, so the rewrite cannot
        // complete.
        FileSizeLimit full(before.size());
        host().set_start_page();
    }
    // The failed save leaves the old content intact instead of truncating it.
    EXPECT_EQ(settings_bytes(), before);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, "파일에 저장하지 못했습니다.");
    EXPECT_EQ(dialogs.boxes[1].title, "에러");

    host().set_start_page();
    // The '|' in the address is written as %7C, so it cannot be mistaken for the field separator.
    EXPECT_EQ(settings_bytes(), "http://a-longer-new-start-page.kr/?ids=1%7C2|1\r\n");
    EXPECT_EQ(dialogs.boxes.back().text, "현재 페이지가 시작페이지로 설정되었습니다");
}
#endif

TEST_F(BrowserHostTest, SetStartPageWritesAWellFormedLineWithoutAnOldField) {
    w.wb1.url = "http://new.kr/";
    for (const char* old : {"", "http://no-bar"}) {
        settings().rewrite({});
        if (*old) settings().append({old});
        host().set_start_page();
        // An empty file and a line with no second field both fall back to "0".
        EXPECT_EQ(settings_bytes(), "http://new.kr/|0\r\n") << old;
    }
    settings().remove();
    host().set_start_page();
    EXPECT_EQ(settings_bytes(), "http://new.kr/|0\r\n");
}

TEST_F(BrowserHostTest, SetStartPageRefusesCollectedPagesAndStopsOnNo) {
    settings().append({"http://old", "0"});
    w.wb1.url = "http://www.example.kr/OrVaLe/all.php";
    host().set_start_page();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "알림");
    EXPECT_EQ(dialogs.boxes[0].text,
              "신문사 모두 보기 페이지는 실시간으로 변하기 때문에 첫페이지로 설정할 수 없습니다");
    w.wb1.url = "http://fine/";
    // Declining the confirmation leaves the file as it was.
    dialogs.answers = {false};
    host().set_start_page();
    EXPECT_EQ(settings_bytes(), "http://old|0\r\n");
}

TEST_F(BrowserHostTest, PrintRefusesCollectedPagesElseMaximisesThenPreviewsAndPrints) {
    w.wb1.url = "http://x/ORVALE";
    host().print_article();
    EXPECT_EQ(dialogs.boxes.at(0).text, "프레스레인가 수집한 신문사 정보는 프린트 할 수 없습니다");
    // A refused print writes nothing to the log and makes no browser call.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(w.wb1.calls.empty());

    w.wb1.url = "http://x/";
    host().show_scrapbook();
    host().print_article();
    // The window is maximised before wb2, the active browser in the scrap view, previews and then
    // prints.
    EXPECT_EQ(log.back(), "maximise");
    EXPECT_EQ(w.wb2.calls, (std::vector<std::string>{"preview", "print"}));
}

TEST_F(BrowserHostTest, MediaButtonShowsThePaneThenClosesMenusAndAnchorsIt) {
    w[MainControl::MediaPane].shown = false;
    host().show_media_tip();
    EXPECT_EQ(w[MainControl::MediaChannelButton].tip,
              "▶왼쪽버튼 더블클릭:전체화면 ▶왼쪽 버튼+드래그:화면이동 ▶오른쪽 버튼+전체화면 "
              "선택:정상화면");
    host().open_media_pane();
    EXPECT_TRUE(w[MainControl::MediaPane].shown);
    // Opening the pane closes menus before anchoring it, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"install_menu", "anchor"}));
}

TEST_F(BrowserHostTest, FavouritesMessageUsesDriveAndUserName) {
    // The user name is cut at its embedded NUL, and the drive is taken from the system folder's
    // leading "C:".
    host().show_favourites_folder(std::string("kim\0junk", 8), "C:\\WINDOWS\\system32");
    EXPECT_EQ(dialogs.boxes.at(0).text,
              "My Favorite Directory Is C:\\Documents and settings\\kim\\Favorites");
}

}  // namespace
}  // namespace presslane
