/*
 * Tests drive a HeadlineBoardPane through real Qt widgets over a temporary record folder. Each
 * test seeds the folder with fill or with direct FeedStore writes, then builds a FeedService and a
 * pane on that same folder, shows the pane and calls open_board. It then checks the list's model,
 * the paper combo box, the labels and the files on disk. The cell and bold helpers read the list's
 * model directly, and type sends keystrokes one character at a time. main builds the QApplication
 * that every widget here needs before any test runs.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include "common/record_files.h"
#include "fakes/temp_dir.h"
#include "feeds/feed_store.h"
#include "feeds/followed_feeds.h"
#include "feeds/qt/feed_service.h"
#include "headlines/qt/headline_board_pane.h"
#include "headlines/qt/headline_table_model.h"

namespace presslane {
namespace {

// Every seeded headline time is an offset back from this fixed instant, so the expected
// newest-first order follows from the seeding alone.
constexpr FeedTime kNow = 1'797'000'000;

// The title is what the paper column and the paper combo box show, and the site is the prefix of
// every generated link.
const FollowedFeed kPaperA{"http://a.test/rss.xml", "가나일보", "http://a.test/"};
const FollowedFeed kPaperB{"http://b.test/rss.xml", "다라신문", "http://b.test/"};

// A record folder with two followed papers: `a` headlines of the first, every minute back from
// kNow at even minutes, and `b` of the second at odd minutes; the first of the second paper has
// no link.
void fill(const std::filesystem::path& folder, int a, int b) {
    // The followed list gets both papers before the store syncs to them, so the pane and the store
    // agree on which papers exist.
    FollowedFeedsFile file(folder);
    file.add(kPaperA);
    file.add(kPaperB);
    FeedStore store(folder);
    store.sync_feeds({kPaperA, kPaperB});
    // The third value is 0 for the first paper and 1 for the second; it shifts the second paper's
    // times by a minute and picks out its link-less first item.
    for (const auto& [feed, count, odd] : {std::tuple{kPaperA, a, 0}, std::tuple{kPaperB, b, 1}}) {
        std::vector<FeedItem> items;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            // Only the second paper's item 0 gets an empty link, which the Enter tests rely on.
            const std::string link = odd && i == 0 ? "" : feed.site + "news/" + n;
            // Item i of the first paper is at kNow - 120i and of the second at kNow - 120i - 60.
            // For i = 1 that is kNow - 120 and kNow - 180, so a merged newest-first list
            // alternates A0, B0, A1, B1 and so on.
            items.push_back(
                {feed.title + n, feed.title + " 기사 " + n, link, kNow - (2 * i + odd) * 60});
        }
        // Every seeding call in these tests passes the same trailing arguments, so items are
        // stored as fetched at kNow with a later time 1800 seconds on.
        store.store_items(feed.address, items, "", "", kNow, kNow + 1800);
    }
}

// list() is non-const, hence the cast. The cell is read through the model, not the view, so rows
// not yet painted can still be checked.
QString cell(const HeadlineBoardPane& pane, int row, int column, int role = Qt::DisplayRole) {
    auto& list = const_cast<HeadlineBoardPane&>(pane).list();
    return list.model()->data(list.model()->index(row, column), role).toString();
}

// Types the text as keys that carry it (Korean included), one character a key.
void type(QWidget* widget, const QString& text) {
    // Key_unknown with the character as the event text lets Hangul reach the widget, which has no
    // key code of its own.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, c, {});
}

// Column 2 is the title column, and its font is bold while the headline is unread.
bool bold(HeadlineBoardPane& pane, int row) {
    return pane.list()
        .model()
        ->data(pane.list().model()->index(row, 2), Qt::FontRole)
        .value<QFont>()
        .bold();
}

// The 1400 stored headlines must arrive lazily, with the first fetch bounded below and above.
TEST(HeadlineBoard, ListsNewestFirstAPageAtATimeAsTheListScrolls) {
    TempDir dir;
    fill(dir.path(), 700, 700);
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    pane.resize(900, 600);
    pane.show();
    pane.open_board();
    // A page or two, as the view asks for them to fill itself, never the whole store.
    QAbstractItemModel& model = *pane.list().model();
    const int first = model.rowCount();
    EXPECT_GE(first, 500);
    EXPECT_LT(first, 1400);
    EXPECT_EQ(cell(pane, 0, 0), "가나일보");
    EXPECT_EQ(cell(pane, 0, 2), "가나일보 기사 0");
    EXPECT_EQ(cell(pane, 1, 2), "다라신문 기사 0");
    EXPECT_EQ(cell(pane, 2, 2), "가나일보 기사 1");
    EXPECT_TRUE(bold(pane, 0));
    EXPECT_EQ(cell(pane, 0, 2, Qt::AccessibleDescriptionRole), "안 읽음");
    // Scrolling to the bottom makes the view ask the model for more rows through canFetchMore and
    // fetchMore.
    pane.list().scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(model.rowCount(), first);
    while (model.canFetchMore({})) model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 1400);
    // The last row is the oldest headline, the second paper's item 699 at kNow - 1399 × 60.
    EXPECT_EQ(cell(pane, 1399, 2), "다라신문 기사 699");
}

// Seeded rows are A0, B0, A1, B1, A2, B2, so row 1 has no link and row 2 links to news/1.
TEST(HeadlineBoard, EnterOpensTheHeadlineAndMarksItReadAndAllReadMarksOnePaper) {
    TempDir dir;
    fill(dir.path(), 3, 3);
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    std::vector<std::string> opened;
    pane.on_open = [&opened](const std::string& address) { opened.push_back(address); };
    pane.show();
    pane.open_board();
    ASSERT_EQ(pane.list().model()->rowCount(), 6);

    // The second row, the newest of the second paper, has no link: marked read, not opened.
    pane.list().setCurrentIndex(pane.list().model()->index(1, 0));
    // Enter on a link-less row only marks it read; on_open is not called.
    QTest::keyClick(&pane.list(), Qt::Key_Return);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(bold(pane, 1));
    pane.list().setCurrentIndex(pane.list().model()->index(2, 0));
    QTest::keyClick(&pane.list(), Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://a.test/news/1"}));
    EXPECT_FALSE(bold(pane, 2));
    // Two of the six headlines are read, leaving 4.
    EXPECT_EQ(service.unread_count(), 4);

    auto* papers = pane.findChild<QComboBox*>("HeadlinePapers");
    ASSERT_NE(papers, nullptr);
    ASSERT_EQ(papers->count(), 3);
    // Entry 0 covers all papers and entries 1 and 2 are the papers in order. The second paper
    // still has B1 and B2 unread.
    EXPECT_EQ(papers->itemText(0), "모든 신문 (4)");
    EXPECT_EQ(papers->itemText(2), "다라신문 (2)");
    papers->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to stand in
    // for a user's choice.
    emit papers->activated(2);
    EXPECT_EQ(pane.list().model()->rowCount(), 3);
    EXPECT_EQ(cell(pane, 0, 0), "다라신문");
    for (QPushButton* b : pane.findChildren<QPushButton*>()) {
        // The button is found by its visible text, so renaming it breaks this test.
        if (b->text() == "모두 읽음") b->click();
    }
    EXPECT_EQ(service.unread_count({kPaperB.address, {}, false}), 0);
    // Only the shown paper is marked, so the first paper keeps A0 and A2 unread.
    EXPECT_EQ(service.unread_count({kPaperA.address, {}, false}), 2);
    EXPECT_FALSE(bold(pane, 0));
    EXPECT_EQ(papers->itemText(0), "모든 신문 (2)");
}

// A story carried by two papers is expected as one row naming both and read in both.
TEST(HeadlineBoard, AStoryTwoPapersCarryIsOneRowNamingBothAndReadInBoth) {
    TempDir dir;
    fill(dir.path(), 2, 0);
    {
        // The second paper carries the first paper's newest article, its link tagged for counting.
        FeedStore store(dir.path());
        // The copy sits at kNow - 30, between A0 at kNow and A1 at kNow - 120. Its link differs
        // from A0's only by tracking parameters.
        store.store_items(
            kPaperB.address,
            {{"b", "받아 쓴 제목", "http://a.test/news/0?utm_source=rss&fbclid=1", kNow - 30}}, "",
            "", kNow, kNow + 1800);
    }
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    std::vector<std::string> opened;
    pane.on_open = [&opened](const std::string& address) { opened.push_back(address); };
    pane.show();
    pane.open_board();
    ASSERT_EQ(pane.list().model()->rowCount(), 2);
    // The two copies merge into one row under A0's title, with the paper of the newer copy named
    // first.
    EXPECT_EQ(cell(pane, 0, 0), "가나일보, 다라신문");
    EXPECT_EQ(cell(pane, 0, 2), "가나일보 기사 0");
    EXPECT_EQ(cell(pane, 1, 0), "가나일보");
    auto* papers = pane.findChild<QComboBox*>("HeadlinePapers");
    ASSERT_NE(papers, nullptr);
    // Two unread stories remain, the merged one and A1, not three items.
    EXPECT_EQ(papers->itemText(0), "모든 신문 (2)");

    pane.list().setCurrentIndex(pane.list().model()->index(0, 0));
    QTest::keyClick(&pane.list(), Qt::Key_Return);
    // The link opened is the first paper's clean one, without the tracking parameters.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://a.test/news/0"}));
    EXPECT_FALSE(bold(pane, 0));
    // Read in one paper, read in the other.
    EXPECT_EQ(service.unread_count({kPaperB.address, {}, false}), 0);
    ASSERT_EQ(papers->count(), 3);
    papers->setCurrentIndex(2);
    emit papers->activated(2);
    ASSERT_EQ(pane.list().model()->rowCount(), 1);
    // Filtered to the second paper, the same row names that paper first.
    EXPECT_EQ(cell(pane, 0, 0), "다라신문, 가나일보");
    EXPECT_FALSE(bold(pane, 0));
}

TEST(HeadlineBoard, SaysWhyAPaperFailedWithoutAMessageBox) {
    TempDir dir;
    fill(dir.path(), 1, 1);
    {
        FeedStore store(dir.path());
        // The second paper's last fetch failed with a reason.
        store.store_failure(kPaperB.address, "응답 시간 초과", kNow, kNow + 60);
        // An answer read only in part is no failure, and the board says so too.
        store.store_items(kPaperA.address, {{"a", "읽은 기사", "http://a.test/1", kNow}}, "", "",
                          kNow, kNow + 1800, "피드를 일부만 읽었습니다 (줄 3: 오류)");
    }
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    pane.show();
    pane.open_board();
    auto* troubles = pane.findChild<QLabel*>("HeadlineTroubles");
    ASSERT_NE(troubles, nullptr);
    EXPECT_TRUE(troubles->isVisible());
    // The label lists each troubled paper's title and reason, one per line, with the partial read
    // of the first paper before the failure of the second.
    EXPECT_EQ(troubles->text().toStdString(),
              std::string(kPaperA.title) +
                  ": 피드를 일부만 읽었습니다 (줄 3: 오류)\n다라신문: 응답 시간 초과");
    // No other visible top-level window may appear, so the reasons reach the reader without a
    // dialog.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_TRUE(w == &pane || !w->isVisible());
}

// There are nine rows: 3 + 3 seeded plus two more for the first paper and one for the second. "국회"
// appears in two titles and one description.
TEST(HeadlineBoard, TheSearchBoxListsTheBestMatchesOfThePaperChosenAndEscEmptiesIt) {
    TempDir dir;
    fill(dir.path(), 3, 3);
    {
        FeedStore store(dir.path());
        FeedItem described{"d", "날씨 맑음", "http://a.test/d", kNow - 3600};
        described.description = "국회 앞 집회";
        store.store_items(kPaperA.address,
                          {{"p", "국회는 오늘 휴회", "http://a.test/p", kNow - 7200}, described},
                          "", "", kNow, kNow + 1800);
        store.store_items(kPaperB.address,
                          {{"q", "국회 예산안 처리", "http://b.test/q", kNow - 60}}, "", "", kNow,
                          kNow + 1800);
    }
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    std::vector<std::string> opened;
    pane.on_open = [&opened](const std::string& address) { opened.push_back(address); };
    bool closed = false;
    pane.on_close = [&closed] { closed = true; };
    pane.resize(900, 600);
    pane.show();
    pane.activateWindow();
    // Key clicks and the focus checks need the pane to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pane));
    pane.open_board();
    QAbstractItemModel& model = *pane.list().model();
    ASSERT_EQ(model.rowCount(), 9);

    // Ctrl+F from the list, then typing: the list follows once typing pauses.
    QTest::keyClick(&pane.list(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(pane.search_box().hasFocus());
    type(&pane.search_box(), "국회");
    // Results come after a pause in typing, so the test polls for up to five seconds instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 3; }, 5000));
    // Titles first, the description's match last.
    EXPECT_EQ(cell(pane, 2, 2), "날씨 맑음");
    auto* summary = pane.findChild<QLabel*>("HeadlineSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->text(), "'국회' 찾은 기사 3건");

    // Within the paper chosen.
    auto* papers = pane.findChild<QComboBox*>("HeadlinePapers");
    papers->setCurrentIndex(2);
    emit papers->activated(2);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(pane, 0, 2), "국회 예산안 처리");
    // Enter goes to the first found; Enter there opens it.
    QTest::keyClick(&pane.search_box(), Qt::Key_Return);
    ASSERT_TRUE(pane.list().hasFocus());
    QTest::keyClick(&pane.list(), Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://b.test/q"}));

    // Esc empties the search and lists the paper again; the next Esc closes the board.
    QTest::keyClick(&pane.list(), Qt::Key_Escape);
    EXPECT_TRUE(pane.search_box().text().isEmpty());
    // The second paper's four headlines come back in full.
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_FALSE(closed);
    QTest::keyClick(&pane.list(), Qt::Key_Escape);
    EXPECT_TRUE(closed);

    // Nothing found says so.
    papers->setCurrentIndex(0);
    emit papers->activated(0);
    // search_for runs a search directly, without typing or waiting for the pause.
    pane.search_for("없는낱말");
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(summary->text(), "'없는낱말'이(가) 있는 기사가 없습니다.");
}

TEST(HeadlineBoard, WatchedWordsAreEditedOnTheBoardKeptInTheirFileAndShownBesideTheirHeadlines) {
    TempDir dir;
    // The rows are A0 at kNow, q at kNow - 30, A1 at kNow - 120 and r at kNow - 3000, so rows 1
    // and 3 carry the watched words.
    fill(dir.path(), 2, 0);
    {
        FeedStore store(dir.path());
        store.store_items(kPaperB.address,
                          {{"q", "국회는 예산안 처리", "http://b.test/q", kNow - 30},
                           {"r", "AI 반도체", "http://b.test/r", kNow - 3000}},
                          "", "", kNow, kNow + 1800);
    }
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    pane.show();
    pane.open_board();
    auto* words = pane.findChild<QLineEdit*>("HeadlineWatchWords");
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->text().isEmpty());
    EXPECT_EQ(cell(pane, 1, HeadlineTableModel::WordColumn), "");

    words->setFocus();
    // Spaces are trimmed, empty entries and the repeated word are dropped, and the first-seen
    // order is kept.
    type(words, " 반도체 ,국회,, 국회");
    QTest::keyClick(words, Qt::Key_Return);
    EXPECT_EQ(words->text(), "반도체, 국회");
    EXPECT_EQ(pane.watched_words(), (std::vector<std::string>{"반도체", "국회"}));
    // The file holds them in CP949, one a line.
    EXPECT_EQ(bytes_of(dir.path() / record_files::kWatchedWords),
              "\xB9\xDD\xB5\xB5\xC3\xBC\r\n\xB1\xB9\xC8\xB8\r\n");
    ASSERT_EQ(pane.list().model()->rowCount(), 4);
    EXPECT_EQ(cell(pane, 1, HeadlineTableModel::TitleColumn), "국회는 예산안 처리");
    EXPECT_EQ(cell(pane, 1, HeadlineTableModel::WordColumn), "국회");
    EXPECT_EQ(cell(pane, 3, HeadlineTableModel::WordColumn), "반도체");
    EXPECT_EQ(cell(pane, 0, HeadlineTableModel::WordColumn), "");

    // A board opened again reads them from the file.
    HeadlineBoardPane again(service, dir.path());
    again.show();
    again.open_board();
    EXPECT_EQ(again.findChild<QLineEdit*>("HeadlineWatchWords")->text(), "반도체, 국회");
    EXPECT_EQ(cell(again, 1, HeadlineTableModel::WordColumn), "국회");
}

TEST(HeadlineBoard, KeepsTheSettingsFileUntilTheReaderChangesAField) {
    TempDir dir;
    const auto file = dir.path() / record_files::kFeedSettings;
    // The settings file is written before the service and pane exist, so both start from it.
    std::ofstream(file, std::ios::binary) << "5|30|1\r\n";
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    std::vector<HeadlineSettings> told;
    pane.on_settings = [&told](const HeadlineSettings& s) { told.push_back(s); };
    pane.show();
    pane.open_board();
    auto spins = pane.findChildren<QSpinBox*>();
    ASSERT_EQ(spins.size(), 2u);
    // The first spin shows 15 while the file still holds 5. Opening the board leaves the file as
    // it was.
    EXPECT_EQ(spins[0]->value(), 15);
    EXPECT_EQ(bytes_of(file), "5|30|1\r\n");
    spins[1]->setValue(7);
    // Changing one field rewrites only that field; the others keep their stored text.
    EXPECT_EQ(bytes_of(file), "5|7|1\r\n");
    spins[0]->setValue(20);
    // The first spin's 20 is stored as 1200, i.e. 20 × 60.
    EXPECT_EQ(bytes_of(file), "1200|7|1\r\n");
    ASSERT_EQ(told.size(), 2u);
    // on_settings fires once per change, and the stored 1 in the third field reads as true.
    EXPECT_EQ(told.back(), (HeadlineSettings{1200, 7, true}));
}

}  // namespace
}  // namespace presslane

int main(int argc, char** argv) {
    // The application object must exist before any widget is built in a test.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
