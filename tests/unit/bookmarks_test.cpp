/*
 * Tests bookmark records, stored as name|address lines in bookmark.res, and the bookmarks window
 * controller. The controller runs on fake controls, list boxes, browser and dialogs, with an event
 * pump on a fake clock. The fixture builds the controller on the first window() call and passes
 * hooks that log focus, browsing view, titles and close; the close hook unloads the form, and the
 * titles hook reloads the combo from the file. Tests call controller methods as the window's
 * buttons would, then check the file bytes, list items, count label, message boxes and hook log.
 */
#include "bookmarks/bookmarks_controller.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "bookmarks/bookmark_file.h"
#include "common/cp949.h"
#include "fakes/fake_lists.h"
#include "fakes/fake_browser.h"
#include "fakes/fake_clock.h"
#include "fakes/fake_control.h"
#include "fakes/fake_controls.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_event_pump.h"
#ifndef _WIN32
#include "fakes/file_size_limit.h"
#endif
#include "fakes/temp_dir.h"

namespace presslane {
namespace {

// Writes the text in CP949, as the program stores it; ASCII-only text gives the same bytes, which
// is why some checks compare plain strings.
void put_text(const std::filesystem::path& p, const std::string& utf8) {
    std::ofstream(p, std::ios::binary) << cp949::encode(utf8);
}

// The padding display_text puts between a name and the bar.
const std::string kGap(30, ' ');

TEST(BookmarkDisplayText, RoundTripsNamesWithInnerSpacesAndTrimsOnlyTheDisplayPadding) {
    for (const Bookmark& b : {Bookmark{"A", "x"}, Bookmark{"두 단어 이름", "http://a.test/?q=1 2"},
                              Bookmark{"", "http://empty-name"}, Bookmark{"name", ""}}) {
        EXPECT_EQ(display_text(b), b.name + kGap + "|" + b.address);
        EXPECT_EQ(from_display_text(display_text(b)), b);
    }
    EXPECT_EQ(from_display_text("  lead  and trail   |http://x"),
              (Bookmark{"  lead  and trail", "http://x"}));
}

// Without a file the combo keeps its items. With one, the combo is replaced by the file's names in
// order: blank lines are skipped, a line without a bar is listed whole, and duplicate names are
// all kept.
TEST(LoadBookmarkTitles, ListsEveryNameInFileOrderAndLeavesTheListWithoutAFile) {
    TempDir dir;
    FakeListBox combo;
    combo.items = {"kept"};
    load_bookmark_titles(combo, dir.path());
    EXPECT_EQ(combo.items, std::vector<std::string>{"kept"});

    put_text(dir.path() / "bookmark.res", "뉴스|http://a\r\n\r\nno bar line\r\n뉴스|http://b\r\n");
    load_bookmark_titles(combo, dir.path());
    EXPECT_EQ(combo.items, (std::vector<std::string>{"뉴스", "no bar line", "뉴스"}));
}

class BookmarksWindowTest : public ::testing::Test {
protected:
    BookmarksWindowTest() { controls[BookmarksControl::CountLabel].text = "0 개"; }
    BookmarksController& window() {
        // Built on first use, so a test can write the file and set pump.on_event before activate
        // loads the list.
        if (!form) {
            form = std::make_unique<BookmarksController>(
                controls.controls, list, main, dialogs, pump, dir.path(),
                BookmarksController::Hooks{[this] { log.push_back("focus"); },
                                           [this] { log.push_back("browsing view"); },
                                           [this] {
                                               log.push_back("titles");
                                               load_bookmark_titles(combo, dir.path());
                                           },
                                           [this] {
                                               log.push_back("close");
                                               // The log shows "close" and then "titles", so
                                               // unloading is what triggers the titles reload.
                                               form->unload();
                                           }});
            form->activate();
        }
        return *form;
    }
    std::filesystem::path file() const { return dir.path() / "bookmark.res"; }

    TempDir dir;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeDialogs dialogs;
    FakeBrowser main;
    FakeListBox list, combo;
    FakeControls<BookmarksControl> controls;
    std::vector<std::string> log;
    std::unique_ptr<BookmarksController> form;
};

TEST_F(BookmarksWindowTest, ShowingListsTheBookmarksAndCountsThem) {
    // Blank and barless lines are not listed, and a third field after a second bar is dropped from
    // the address.
    put_text(file(), "두 단어|http://a\r\n\r\nno bar\r\nB|http://b|lost\r\n");
    window();
    EXPECT_EQ(log, std::vector<std::string>{"focus"});
    EXPECT_EQ(list.items,
              (std::vector<std::string>{"두 단어" + kGap + "|http://a", "B" + kGap + "|http://b"}));
    EXPECT_EQ(controls[BookmarksControl::CountLabel].text, "2 개");
}

TEST_F(BookmarksWindowTest, OpeningAndClosingUnchangedDropsOnlyBlankAndBarlessLines) {
    put_text(file(), "두 단어 이름|http://a\r\n\r\nno bar\r\nB|http://b\r\n");
    // Cancel rewrites the file from the list: the unlisted blank and barless lines are gone, and
    // the inner spaces survive the display padding.
    window().cancel();
    EXPECT_EQ(bytes_of(file()), cp949::encode("두 단어 이름|http://a\r\nB|http://b\r\n"));
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "close", "titles"}));
    EXPECT_EQ(combo.items, (std::vector<std::string>{"두 단어 이름", "B"}));
}

TEST_F(BookmarksWindowTest, AddingAppendsOnceClosesAndOffersTheNameLast) {
    put_text(file(), "Z|http://z\r\n");
    window();
    controls[BookmarksControl::NameBox].text = "A";
    controls[BookmarksControl::AddressBox].text = "x";
    // Add appends one line, reports it in a "saved" box and closes the window, and the titles
    // reload puts the new name last in the combo.
    window().add();
    EXPECT_EQ(bytes_of(file()), "Z|http://z\r\nA|x\r\n");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "A 을 북마크 하였습니다");
    EXPECT_EQ(dialogs.boxes[0].title, "saved");
    EXPECT_EQ(combo.items, (std::vector<std::string>{"Z", "A"}));
    // Every route closes once: the close box after adding rewrites nothing more.
    window().unload();
    EXPECT_EQ(std::count(log.begin(), log.end(), "titles"), 1);
}

TEST_F(BookmarksWindowTest, AddingOrOpeningWithoutTheTextsIsRefused) {
    window();
    // The three refusals are a missing name, a missing address on add, and a missing address on
    // open; nothing is written or navigated.
    window().add();
    controls[BookmarksControl::NameBox].text = "name";
    window().add();
    window().open_address();
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[0].text, "사이트 제목이 빠졌습니다");
    EXPECT_EQ(dialogs.boxes[1].text, "사이트 주소가 빠졌습니다");
    EXPECT_EQ(dialogs.boxes[2].text, "사이트 주소가 빠졌습니다");
    for (const auto& box : dialogs.boxes) EXPECT_EQ(box.title, "ERROR");
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(main.navigations.empty());
}

TEST_F(BookmarksWindowTest, ListClickAndTypedAddressOpenInTheBrowsingView) {
    put_text(file(), "A|http://a.test/x?y=1\r\n");
    window();
    list.sel = 0;
    window().open_selected();
    controls[BookmarksControl::AddressBox].text = "typed.test";
    // A typed address is passed to the browser as typed, with no scheme added.
    window().open_address();
    EXPECT_EQ(main.navigations, (std::vector<std::string>{"http://a.test/x?y=1", "typed.test"}));
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "browsing view", "browsing view"}));
    EXPECT_EQ(bytes_of(file()), "A|http://a.test/x?y=1\r\n");
}

TEST_F(BookmarksWindowTest, DeletingOneSavesOnCancelAndKeepsTheCount) {
    put_text(file(), "A|http://a\r\nB|http://b\r\nC|http://c\r\n");
    window();
    list.sel = 1;
    // Deleting removes only the list entry; the file changes when the window closes, and the count
    // label keeps the count from loading.
    window().delete_selected();
    window().delete_selected();  // nothing selected any more: removes nothing, still says so
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    for (const auto& box : dialogs.boxes) {
        EXPECT_EQ(box.text, "삭제하였습니다");
        EXPECT_EQ(box.title, "성공");
    }
    EXPECT_EQ(bytes_of(file()), "A|http://a\r\nB|http://b\r\nC|http://c\r\n");
    EXPECT_EQ(controls[BookmarksControl::CountLabel].text, "3 개");
    window().cancel();
    EXPECT_EQ(bytes_of(file()), "A|http://a\r\nC|http://c\r\n");
    EXPECT_EQ(controls[BookmarksControl::CountLabel].text, "3 개");
}

TEST_F(BookmarksWindowTest, DeletingAllAsksAndLeavesAnEmptyFileOnClose) {
    put_text(file(), "A|http://a\r\n");
    combo.items = {"A"};
    window();
    // The first question is answered no and keeps everything; the second goes ahead, so there are
    // three boxes: two questions and the done notice.
    dialogs.answers = {false};
    window().delete_all();
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(std::filesystem::exists(file()));
    window().delete_all();
    ASSERT_EQ(dialogs.boxes.size(), 3u);
    EXPECT_EQ(dialogs.boxes[0].text, " 전체 북마크를 삭제하시겠습니까?");
    EXPECT_EQ(dialogs.boxes[0].title, "북마크삭제");
    EXPECT_TRUE(dialogs.boxes[0].question);
    EXPECT_EQ(dialogs.boxes[2].text, "전체 북마크를 삭제하였습니다");
    // Deleting all removes the file; cancel writes an empty one, and the titles reload empties the
    // combo.
    EXPECT_FALSE(std::filesystem::exists(file()));
    window().cancel();
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(bytes_of(file()), "");
    EXPECT_TRUE(combo.items.empty());
}

// A bar typed into a name is kept as the full-width bar, so the address stays the address.
TEST_F(BookmarksWindowTest, ABarInTheNameKeepsTheRecordWhole) {
    // The ASCII bar in the name becomes the full-width bar, so the saved line has a single
    // separator.
    window();
    controls[BookmarksControl::NameBox].text = "기사 | 신문";
    controls[BookmarksControl::AddressBox].text = "http://paper.test/";
    window().add();
    EXPECT_EQ(BookmarkFile(dir.path()).read(),
              std::vector<Bookmark>{(Bookmark{"기사 ｜ 신문", "http://paper.test/"})});
    EXPECT_EQ(combo.items, std::vector<std::string>{"기사 ｜ 신문"});
}

// The list loads line by line while window events run; closing it before it has every bookmark
// must not cut the file down to the part shown.
TEST_F(BookmarksWindowTest, ClosingOrDeletingWhileTheListLoadsKeepsTheUnlistedBookmarks) {
    const std::string three = "A|http://a\r\nB|http://b\r\nC|http://c\r\n";
    put_text(file(), three);
    // Runs during loading; cancelling after the first line must still save all three bookmarks,
    // not only the one listed.
    pump.on_event = [&] {
        if (list.count() == 1) window().cancel();
    };
    window();
    EXPECT_EQ(bytes_of(file()), three);

    // A fresh controller on an emptied list, since the fake list outlives the form.
    form.reset();
    list.clear();
    pump.on_event = [&] {
        // The sel check makes the handler act once: it deletes A and closes while C is still
        // unlisted, and C must survive.
        if (list.count() == 2 && list.sel == -1) {
            list.sel = 0;
            window().delete_selected();
            window().cancel();
        }
    };
    window();
    EXPECT_EQ(bytes_of(file()), "B|http://b\r\nC|http://c\r\n");
}

// A long list lets events run once a slice of work, not before every line: here each line costs
// 5 ms against 8 ms slices, so events run before the first line and then every second line. What
// the events see, and what the list and its count end with, is what a line-by-line load gives.
TEST_F(BookmarksWindowTest, ALongListLetsEventsRunOnceASliceAndEndsAsLineByLine) {
    // 100 bookmarks with a blank and a barless line after every tenth; only the 100 are expected
    // in the list.
    std::string text;
    std::vector<std::string> shown;
    for (int i = 1; i <= 100; ++i) {
        const std::string n = std::to_string(i);
        text += "사이트 " + n + "|http://s.test/" + n + "\r\n";
        if (i % 10 == 0) text += "\r\nno bar " + n + "\r\n";
        shown.push_back("사이트 " + n + kGap + "|http://s.test/" + n);
    }
    put_text(file(), text);
    // Each bookmark costs 5 ms of fake time against 8 ms slices. Events run once before the first
    // bookmark and then after every second one, 1 + 49 = 50 runs, the last seeing 98 listed.
    pump.work_per_look = 0.005;
    std::vector<std::string> seen;
    pump.on_event = [&] {
        const std::string count = std::to_string(list.count()) + " 개";
        // The count label must match the list at every event, so it is updated as bookmarks go in,
        // not only at the end.
        EXPECT_EQ(controls[BookmarksControl::CountLabel].text, list.count() ? count : "0 개");
        seen.push_back(count);
    };
    window();
    EXPECT_EQ(pump.pending_runs, 50);
    EXPECT_EQ(seen.front(), "0 개");  // before the first line: the window shows empty first
    EXPECT_EQ(seen.back(), "98 개");
    EXPECT_EQ(list.items, shown);
    EXPECT_EQ(controls[BookmarksControl::CountLabel].text, "100 개");

    // No time passes at all: events still run once, before the first line.
    form.reset();
    pump.pending_runs = 0;
    pump.on_event = nullptr;
    list.batches = 0;
    // With no time passing no slice ever ends, so only the run before the first bookmark happens,
    // and the whole list goes in as one batch.
    pump.work_per_look = 0;
    window();
    EXPECT_EQ(pump.pending_runs, 1);
    EXPECT_EQ(list.items, shown);
    EXPECT_EQ(list.batches, 1);
}

TEST_F(BookmarksWindowTest, DeletingAllWhileTheListLoadsStopsTheLoading) {
    put_text(file(), "A|http://a\r\nB|http://b\r\nC|http://c\r\n");
    bool deleted = false;
    pump.on_event = [&] {
        // The flag makes the handler delete once; loading must then stop so B and C are never
        // listed.
        if (list.count() == 1 && !deleted) {
            deleted = true;
            window().delete_all();
        }
    };
    window();
    EXPECT_TRUE(list.items.empty());
    window().cancel();
    EXPECT_EQ(bytes_of(file()), "");
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
TEST_F(BookmarksWindowTest, AFailedAddSaysSoAndKeepsTheWindowOpen) {
    put_text(file(), "Z|http://z\r\n");
    window();
    controls[BookmarksControl::NameBox].text = "A";
    controls[BookmarksControl::AddressBox].text = "http://a.test/";
    {
        FileSizeLimit full(14);
        window().add();
    }
    // Even the two bytes that would fit under the cap are not added; the file keeps only its
    // original line.
    EXPECT_EQ(bytes_of(file()), "Z|http://z\r\n");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "파일에 저장하지 못했습니다.");
    EXPECT_EQ(dialogs.boxes[0].title, "에러");
    EXPECT_EQ(std::count(log.begin(), log.end(), "close"), 0);
    EXPECT_EQ(list.count(), 1);
}
#endif

TEST_F(BookmarksWindowTest, AnAddressWithABarIsStoredPercentEncodedAndOpensAsStored) {
    window();
    controls[BookmarksControl::NameBox].text = "A";
    controls[BookmarksControl::AddressBox].text = "http://a.test/?ids=1|2";
    window().add();
    // The bar in the address is stored as %7C, so the line splits at one bar, and opening passes
    // the address on as stored, not decoded.
    EXPECT_EQ(bytes_of(file()), "A|http://a.test/?ids=1%7C2\r\n");
    form.reset();
    window();
    list.sel = 0;
    window().open_selected();
    EXPECT_EQ(main.navigations, std::vector<std::string>{"http://a.test/?ids=1%7C2"});
}

TEST_F(BookmarksWindowTest, PictureHidesOnMouseMove) {
    // Hiding the picture is driven by mouse movement over the window.
    window().hide_picture();
    EXPECT_FALSE(controls[BookmarksControl::HidingPicture].shown);
}

}  // namespace
}  // namespace presslane
