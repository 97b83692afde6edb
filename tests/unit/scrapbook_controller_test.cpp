/*
 * Drives the scrapbook window and the save dialog against fake controls. ScrapbookController loads
 * the CP949 scrapbook.res into a list view in time slices, opens scraps in a preview browser, and
 * deletes by rewriting the file; a kept page goes with the last line that refers to it.
 * ScrapController is the save dialog: it appends a line for the active browser's page. A
 * FakeEventPump on a FakeClock lets tests run code between slices, including nested reloads and
 * deletions. FakeDialogs records every box and supplies answers, and a file size limit stands in
 * for a full disk where the platform has one.
 */
#include "scrap/scrapbook_controller.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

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
#include "scrap/scrap_controller.h"
#include "scrap/scrap_keep.h"

namespace presslane {
namespace {

// Stores text as CP949. For ASCII this gives the same bytes, which is why later checks compare
// some files with plain strings.
void put_text(const std::filesystem::path& p, const std::string& utf8) {
    std::ofstream(p, std::ios::binary) << cp949::encode(utf8);
}

class ScrapbookPane : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.path() / "scrapbook.res"; }

    TempDir dir;
    FakeClock clock;
    FakeEventPump pump{clock};
    FakeDialogs dialogs;
    FakeListView list;
    FakeBrowser preview;
    // Declared after the fakes it takes, so that they exist when it is constructed.
    ScrapbookController book{list, preview, dialogs, pump, dir.path()};
};

TEST_F(ScrapbookPane, ReloadListsWholeRecordsInFileOrderAndOpensTheFirst) {
    // A blank line and a line with two fields are skipped. A fourth field is ignored, and a line
    // ending in LF alone is still read.
    put_text(file(),
             "2026-12-01|첫 기사|http://a.test/1\r\n"
             "\r\n"
             "only|two\r\n"
             "2026-12-02|둘째|http://b.test/2|extra\n");
    // Rows already in the list must not survive a reload.
    list.add_rows({{"old", "old", "old"}});
    book.read_again();
    EXPECT_EQ(list.rows, (std::vector<ScrapRow>{{"2026-12-01", "첫 기사", "http://a.test/1"},
                                                {"2026-12-02", "둘째", "http://b.test/2"}}));
    EXPECT_EQ(preview.navigations, std::vector<std::string>{"http://a.test/1"});
}

// Events run once a slice of work (5 ms a row against 8 ms slices: before the first row, then
// every second one); the rows come out whole and in file order, and a reload started by one of
// those events still leaves one copy of each.
TEST_F(ScrapbookPane, ALongListLetsEventsRunOnceASliceAndKeepsTheFileOrder) {
    std::string text;
    std::vector<ScrapRow> rows;
    for (int i = 1; i <= 100; ++i) {
        const std::string n = std::to_string(i);
        text += "2026-12-" + n + "|기사 " + n + "|http://s.test/" + n + "\r\n";
        rows.push_back({"2026-12-" + n, "기사 " + n, "http://s.test/" + n});
    }
    put_text(file(), text);
    // Each row read costs 5 ms on the fake clock.
    pump.work_per_look = 0.005;
    book.read_again();
    // One more run comes first: the reload lets events run before it starts reading.
    EXPECT_EQ(pump.pending_runs, 1 + 50);
    EXPECT_EQ(list.rows, rows);
    EXPECT_EQ(preview.navigations, std::vector<std::string>{"http://s.test/1"});

    bool nested = false;
    // At 40 rows, an event starts a second reload; the final list must still hold each of the 100
    // rows once, in order.
    pump.on_event = [&] {
        if (list.count() == 40 && !nested) {
            nested = true;
            book.read_again();
        }
    };
    book.read_again();
    EXPECT_EQ(list.rows, rows);
}

TEST_F(ScrapbookPane, ReloadOfAMissingOrEmptyFileOpensNothing) {
    book.read_again();
    put_text(file(), "");
    book.read_again();
    EXPECT_TRUE(list.rows.empty());
    EXPECT_TRUE(preview.navigations.empty());
}

TEST_F(ScrapbookPane, AReloadStartedInsideAnotherLeavesOneCopyOfEachRow) {
    put_text(file(), "d|a|http://a\r\nd|b|http://b\r\nd|c|http://c\r\n");
    bool nested = false;
    // The nested reload starts after the first row of three is listed.
    pump.on_event = [&] {
        if (list.count() == 1 && !nested) {
            nested = true;
            book.read_again();
        }
    };
    book.read_again();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.rows[2].title, "c");
}

TEST_F(ScrapbookPane, DeletingTheSelectedScrapRewritesTheRestWithoutBlankLines) {
    // The blank line is dropped when the file is rewritten.
    put_text(file(), "d1|제목 하나|http://a\r\n\r\nd2|제목 둘|http://b\r\n");
    book.read_again();
    list.sel = 0;
    book.delete_selected();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].question);
    EXPECT_EQ(dialogs.boxes[0].title, "기사삭제");
    EXPECT_EQ(dialogs.boxes[0].text,
              "선택한 스크랩 기사를 삭제하시겠습니까?\r\n\r\n▒ 삭제될기사 : 제목 하나");
    // The rewritten file keeps CP949 and CR LF line ends.
    EXPECT_EQ(bytes_of(file()), cp949::encode("d2|제목 둘|http://b\r\n"));
    EXPECT_EQ(list.rows, (std::vector<ScrapRow>{{"d2", "제목 둘", "http://b"}}));
    EXPECT_EQ(preview.navigations.back(), "http://b");
}

// The list mirrors the file only as of its last reload; the file is what the user has.
TEST_F(ScrapbookPane, DeletingAScrapKeepsScrapsTheListDoesNotShow) {
    put_text(file(), "d1|하나|http://a\r\nd2|둘|http://b\r\n");
    book.read_again();
    // Saved through the scrap dialog after the list was shown; a line the list never shows.
    std::ofstream(file(), std::ios::binary | std::ios::app)
        << cp949::encode("d3|셋|http://c\r\nnote without fields\r\n");
    list.sel = 1;
    book.delete_selected();
    EXPECT_EQ(bytes_of(file()),
              cp949::encode("d1|하나|http://a\r\nd3|셋|http://c\r\nnote without fields\r\n"));
    // The two rows are d1 and d3; the line without fields is never listed.
    EXPECT_EQ(list.count(), 2);
}

TEST_F(ScrapbookPane, DeletingWhileTheListLoadsKeepsTheRowsNotYetListed) {
    put_text(file(), "d|a|http://a\r\nd|b|http://b\r\nd|c|http://c\r\n");
    bool deleted = false;
    // Deletes the first row while only it has been listed, so b and c, not yet read, must stay in
    // the file.
    pump.on_event = [&] {
        if (list.count() == 1 && !deleted) {
            deleted = true;
            list.sel = 0;
            book.delete_selected();
        }
    };
    book.read_again();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(bytes_of(file()), "d|b|http://b\r\nd|c|http://c\r\n");
    EXPECT_EQ(list.rows, (std::vector<ScrapRow>{{"d", "b", "http://b"}, {"d", "c", "http://c"}}));
}

TEST_F(ScrapbookPane, DeletingOneOfTwoLikeScrapsKeepsTheOtherAndTheirKeptPage) {
    // Identical lines map to one kept entry. Deleting one line keeps the snapshot, and deleting
    // the second removes it.
    put_text(file(), "d|t|http://a\r\nd|t|http://a\r\n");
    // Like lines share one kept entry: it goes only with the last of them.
    const ScrapRow row{"d", "t", "http://a"};
    ScrapKeep keep(dir.path());
    ASSERT_TRUE(keep.write_text(row, row.title, "본문"));
    std::ofstream(keep.snapshot_scratch_path(row)) << "MIME";
    ASSERT_TRUE(keep.publish_snapshot(row));
    book.read_again();
    list.sel = 1;
    book.delete_selected();
    EXPECT_EQ(bytes_of(file()), "d|t|http://a\r\n");
    EXPECT_TRUE(keep.has_snapshot(row));
    list.sel = 0;
    book.delete_selected();
    EXPECT_FALSE(keep.has_snapshot(row));
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
TEST_F(ScrapbookPane, AFailedDeletionSaysSoAndLeavesTheFile) {
    // The 200-character title makes the rewritten file exceed the 10-byte limit, and the original
    // must come through unchanged.
    const std::string before = "d|" + std::string(200, 'a') + "|http://a\r\nd|b|http://b\r\n";
    put_text(file(), before);
    book.read_again();
    list.sel = 1;
    {
        FileSizeLimit full(10);
        book.delete_selected();
    }
    EXPECT_EQ(bytes_of(file()), before);
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, "파일에서 삭제하지 못했습니다.");
    EXPECT_EQ(dialogs.boxes[1].title, "에러");
    EXPECT_EQ(list.count(), 2);

    // A file that cannot be deleted: no "all deleted" after a failure.
    std::filesystem::remove(file());
    // A non-empty folder at the file's path cannot be removed. delete_all then shows its question
    // and an error box instead of a success box.
    std::filesystem::create_directories(file() / "held");
    book.delete_all();
    ASSERT_EQ(dialogs.boxes.size(), 4u);
    EXPECT_EQ(dialogs.boxes[3].text, "파일에서 삭제하지 못했습니다.");
}
#endif

TEST_F(ScrapbookPane, DeletingTheOnlyScrapLeavesAnEmptyFileAndOpensNothingMore) {
    put_text(file(), "d|t|http://a\r\n");
    book.read_again();
    list.sel = 0;
    book.delete_selected();
    // Deleting the last line leaves an empty file rather than removing it.
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(bytes_of(file()), "");
    EXPECT_TRUE(list.rows.empty());
    // Only the reload's navigation happened; nothing is opened after the deletion.
    EXPECT_EQ(preview.navigations.size(), 1u);
}

TEST_F(ScrapbookPane, DeletingWithoutASelectionIsRefusedAfterTheQuestion) {
    put_text(file(), "d|t|http://a\r\n");
    book.read_again();
    // With no selection the question is still asked, with an empty title, and the refusal follows.
    book.delete_selected();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text,
              "선택한 스크랩 기사를 삭제하시겠습니까?\r\n\r\n▒ 삭제될기사 : ");
    EXPECT_EQ(dialogs.boxes[1].text, "삭제할 기사를 선택하지 않으셨습니다");
    EXPECT_EQ(dialogs.boxes[1].title, "삭제실패");
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(bytes_of(file()), "d|t|http://a\r\n");
}

TEST_F(ScrapbookPane, AnsweringNoToEitherDeleteQuestionChangesNothing) {
    put_text(file(), "d|t|http://a\r\nd|u|http://b\r\n");
    book.read_again();
    list.sel = 1;
    // Both questions are answered no.
    dialogs.answers = {false, false};
    book.delete_selected();
    book.delete_all();
    EXPECT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, " 스크랩북에 저장된 모든 기사들을 삭제하시겠습니까?");
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(bytes_of(file()), "d|t|http://a\r\nd|u|http://b\r\n");
}

TEST_F(ScrapbookPane, DeletingAllRemovesTheFileAndEmptiesTheList) {
    put_text(file(), "d|t|http://a\r\n");
    book.read_again();
    book.delete_all();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(list.rows.empty());
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, "기사를 모두 삭제하였습니다");
    EXPECT_EQ(dialogs.boxes[1].title, "성공");
}

TEST_F(ScrapbookPane, DoubleClickOpensTheSelectedScrapInThePreview) {
    put_text(file(), "d|t|http://a\r\nd|u|http://b\r\n");
    book.read_again();
    book.open_selected();
    list.sel = 1;
    book.open_selected();
    EXPECT_EQ(preview.navigations, (std::vector<std::string>{"http://a", "http://b"}));
    book.show_backup_notice();
    EXPECT_EQ(dialogs.boxes.back().text, "스크랩 메일발송기능은 다음 버전에서 제공됩니다");
    EXPECT_EQ(dialogs.boxes.back().title, "죄송합니다");
}

class ScrapDialogTest : public ::testing::Test {
protected:
    ScrapDialogTest() {
        main.url = "http://news.test/article?id=7";
        preview.url = "http://scrap.test/kept";
    }
    // The dialog is built on first use. The active-browser callable reads scrap_view at each call,
    // and each close increments closes.
    ScrapController& dialog() {
        if (!form) {
            form = std::make_unique<ScrapController>(
                window.controls,
                ArticleSource{main,
                              [this]() -> const Browser& { return scrap_view ? preview : main; },
                              "http://home.test/"},
                dialogs, clock, dir.path(), [this] { ++closes; });
            form->load();
        }
        return *form;
    }
    std::filesystem::path file() const { return dir.path() / "scrapbook.res"; }

    TempDir dir;
    FakeClock clock;
    FakeDialogs dialogs;
    FakeBrowser main, preview;
    FakeControls<ScrapControl> window;
    FakeControl& title_box = window[ScrapControl::TitleBox];
    FakeControl& address_box = window[ScrapControl::AddressBox];
    bool scrap_view = false;
    int closes = 0;
    std::unique_ptr<ScrapController> form;
};

TEST_F(ScrapDialogTest, TheAddressBoxShowsTheActiveBrowsersAddressOrTheHomePage) {
    struct Case {
        const char* main_url;
        bool scrap_view;
        const char* shown;
    };
    for (const Case& c : {Case{"http://news.test/a", false, "http://news.test/a"},
                          Case{"http://news.test/a", true, "http://scrap.test/kept"},
                          Case{"http://www.ORVALE.test/all", false, "http://home.test/"},
                          Case{"http://orvale.test/all", true, "http://home.test/"}}) {
        main.url = c.main_url;
        scrap_view = c.scrap_view;
        // Reopening the dialog must clear the title box.
        title_box.text = "stale";
        form.reset();
        dialog();
        EXPECT_EQ(address_box.text, c.shown) << c.main_url << " " << c.scrap_view;
        EXPECT_EQ(title_box.text, "");
    }
}

TEST_F(ScrapDialogTest, SavingAppendsDateTitleAndTheBrowsersRealAddress) {
    main.url = "http://orvale.test/papers";
    put_text(file(), "old|line|http://x\r\n");
    dialog();
    title_box.text = "오늘의 기사";
    address_box.text = "edited by hand";
    // The saved address is the browser's real address, not the edited box or the home page shown
    // in it; the date comes from the fake clock.
    dialog().save();
    EXPECT_EQ(
        bytes_of(file()),
        cp949::encode("old|line|http://x\r\n2026-12-09|오늘의 기사|http://orvale.test/papers\r\n"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "스크랩북에 저장하였습니다");
    EXPECT_EQ(dialogs.boxes[0].title, "saved");
    EXPECT_EQ(closes, 1);
}

#ifndef _WIN32  // a full disk is a file size limit, which Windows lacks
TEST_F(ScrapDialogTest, AFailedSaveSaysSoKeepsTheFileAndStaysOpen) {
    const std::string before = "old|line|http://x";  // its last line lacks its CR LF
    put_text(file(), before);
    dialog();
    title_box.text = "오늘의 기사";
    {
        // The limit leaves room for only a few bytes, fewer than the new line needs; the file
        // coming through unchanged shows there was no partial write.
        FileSizeLimit full(before.size() + 5);
        dialog().save();
    }
    EXPECT_EQ(bytes_of(file()), before);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "파일에 저장하지 못했습니다.");
    EXPECT_EQ(closes, 0);
    // The retry first adds the CR LF that the old last line lacked.
    dialog().save();
    EXPECT_EQ(bytes_of(file()), cp949::encode(before + "\r\n2026-12-09|오늘의 기사|"
                                                       "http://news.test/article?id=7\r\n"));
    EXPECT_EQ(dialogs.boxes.back().text, "스크랩북에 저장하였습니다");
    EXPECT_EQ(closes, 1);
}
#endif

TEST_F(ScrapDialogTest, AnAddressWithABarIsStoredPercentEncoded) {
    main.url = "http://news.test/view?ids=1|2";
    dialog();
    title_box.text = "t";
    dialog().save();
    // The bar is stored as %7C so that it cannot split the record.
    EXPECT_EQ(bytes_of(file()), "2026-12-09|t|http://news.test/view?ids=1%7C2\r\n");
}

TEST_F(ScrapDialogTest, EnterInEitherBoxSavesFromThePreviewWhileItIsActive) {
    scrap_view = true;
    dialog();
    title_box.text = "t";
    dialog().box_key_press('a');
    EXPECT_FALSE(std::filesystem::exists(file()));
    // 13 is Enter; other keys save nothing.
    dialog().box_key_press(13);
    EXPECT_EQ(bytes_of(file()), "2026-12-09|t|http://scrap.test/kept\r\n");
}

TEST_F(ScrapDialogTest, AMissingTitleOrAddressIsRefusedAndTheDialogStaysOpen) {
    dialog();
    // An empty title is refused first; the address is checked only once a title is present.
    dialog().save();
    title_box.text = "title";
    address_box.text = "";
    dialog().save();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[0].text, "제목을 넣어주십시요");
    EXPECT_EQ(dialogs.boxes[0].title, "Input Title");
    EXPECT_EQ(dialogs.boxes[1].text, "사이트 주소가 빠졌습니다");
    EXPECT_EQ(dialogs.boxes[1].title, "Input Url");
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(closes, 0);
    // Cancel closes without saving.
    dialog().cancel();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

// A title copied from a page often holds a bar ("기사 | 신문"): it must not split the record.
TEST_F(ScrapDialogTest, ABarInTheTitleKeepsTheScrapsOwnAddress) {
    dialog();
    title_box.text = "기사 | 신문";
    dialog().save();
    FakeListView list;
    FakeBrowser web2;
    FakeEventPump pump{clock};
    ScrapbookController book{list, web2, dialogs, pump, dir.path()};
    book.read_again();
    ASSERT_EQ(list.count(), 1);
    // The bar in the title is stored as the fullwidth bar U+FF5C, so the row keeps three fields.
    EXPECT_EQ(list.rows[0].title, "기사 ｜ 신문");
    EXPECT_EQ(list.rows[0].address, "http://news.test/article?id=7");
    EXPECT_EQ(web2.navigations, std::vector<std::string>{"http://news.test/article?id=7"});
}

// What is kept of a scrap goes with its line, and stands in for a page that fails to load.
TEST_F(ScrapbookPane, KeptPagesFollowTheirLinesAndReplaceAFailedPage) {
    put_text(file(), "d1|하나|http://a.test/1\r\nd2|둘|http://b.test/2\r\n");
    const ScrapRow one{"d1", "하나", "http://a.test/1"}, two{"d2", "둘", "http://b.test/2"};
    ScrapKeep keep(dir.path());
    for (const ScrapRow& row : {one, two}) {
        ASSERT_TRUE(keep.write_text(row, row.title, "본문"));
        std::ofstream(keep.snapshot_scratch_path(row)) << "MIME";
        ASSERT_TRUE(keep.publish_snapshot(row));
    }
    std::vector<std::filesystem::path> shown;
    // The first callable answers searches, and the second receives the snapshot path to show.
    book.set_kept({[&](const std::string&) { return std::vector<ScrapRow>{two}; },
                   [&](const std::filesystem::path& p) { shown.push_back(p); }});

    book.read_again();  // opens the first scrap live
    // Another page failing is not the scrap's page; the scrap's failing shows its kept copy.
    book.preview_load_failed("http://elsewhere.test/");
    EXPECT_TRUE(shown.empty());
    book.preview_load_failed("http://a.test/1/");
    EXPECT_EQ(shown, std::vector<std::filesystem::path>{keep.snapshot_path(one)});

    book.search("둘");
    EXPECT_EQ(list.rows, std::vector<ScrapRow>{two});
    list.sel = 0;
    // open_kept shows the selected row's snapshot.
    book.open_kept();
    EXPECT_EQ(shown.back(), keep.snapshot_path(two));
    book.search("  ");
    EXPECT_EQ(list.count(), 2);

    list.sel = 0;
    // Row 0 is "one" again after the blank search. Deleting it removes its snapshot and its kept
    // text but leaves two's.
    book.delete_selected();
    EXPECT_FALSE(keep.has_snapshot(one));
    EXPECT_FALSE(std::filesystem::exists(keep.text_path(one)));
    EXPECT_TRUE(keep.has_snapshot(two));

    // A line of an older version has no kept page: the user is told, nothing is shown.
    put_text(file(), "d0|옛것|http://old.test/\r\n" + std::string());
    book.read_again();
    list.sel = 0;
    const std::size_t before = shown.size();
    book.open_kept();
    EXPECT_EQ(shown.size(), before);
    EXPECT_EQ(dialogs.boxes.back().text, ScrapbookController::kNoKeptText);

    book.delete_all();
    // delete_all also removes the keep folder.
    EXPECT_FALSE(std::filesystem::exists(keep.folder()));
}

}  // namespace
}  // namespace presslane
