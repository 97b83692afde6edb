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

namespace presslane {
namespace {

constexpr FeedTime kNow = 1'797'000'000;

const FollowedFeed kPaperA{"http://a.test/rss.xml", "가나일보", "http://a.test/"};
const FollowedFeed kPaperB{"http://b.test/rss.xml", "다라신문", "http://b.test/"};

// A record folder with two followed papers: `a` headlines of the first, every minute back from
// kNow at even minutes, and `b` of the second at odd minutes; the first of the second paper has
// no link.
void fill(const std::filesystem::path& folder, int a, int b) {
    FollowedFeedsFile file(folder);
    file.add(kPaperA);
    file.add(kPaperB);
    FeedStore store(folder);
    store.sync_feeds({kPaperA, kPaperB});
    for (const auto& [feed, count, odd] : {std::tuple{kPaperA, a, 0}, std::tuple{kPaperB, b, 1}}) {
        std::vector<FeedItem> items;
        for (int i = 0; i < count; ++i) {
            const std::string n = std::to_string(i);
            const std::string link = odd && i == 0 ? "" : feed.site + "news/" + n;
            items.push_back(
                {feed.title + n, feed.title + " 기사 " + n, link, kNow - (2 * i + odd) * 60});
        }
        store.store_items(feed.address, items, "", "", kNow, kNow + 1800);
    }
}

QString cell(const HeadlineBoardPane& pane, int row, int column, int role = Qt::DisplayRole) {
    auto& list = const_cast<HeadlineBoardPane&>(pane).list();
    return list.model()->data(list.model()->index(row, column), role).toString();
}

bool bold(HeadlineBoardPane& pane, int row) {
    return pane.list()
        .model()
        ->data(pane.list().model()->index(row, 2), Qt::FontRole)
        .value<QFont>()
        .bold();
}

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
    pane.list().scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(model.rowCount(), first);
    while (model.canFetchMore({})) model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 1400);
    EXPECT_EQ(cell(pane, 1399, 2), "다라신문 기사 699");
}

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
    QTest::keyClick(&pane.list(), Qt::Key_Return);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(bold(pane, 1));
    pane.list().setCurrentIndex(pane.list().model()->index(2, 0));
    QTest::keyClick(&pane.list(), Qt::Key_Return);
    EXPECT_EQ(opened, (std::vector<std::string>{"http://a.test/news/1"}));
    EXPECT_FALSE(bold(pane, 2));
    EXPECT_EQ(service.unread_count(), 4);

    auto* papers = pane.findChild<QComboBox*>("HeadlinePapers");
    ASSERT_NE(papers, nullptr);
    ASSERT_EQ(papers->count(), 3);
    EXPECT_EQ(papers->itemText(0), "모든 신문 (4)");
    EXPECT_EQ(papers->itemText(2), "다라신문 (2)");
    papers->setCurrentIndex(2);
    emit papers->activated(2);
    EXPECT_EQ(pane.list().model()->rowCount(), 3);
    EXPECT_EQ(cell(pane, 0, 0), "다라신문");
    for (QPushButton* b : pane.findChildren<QPushButton*>()) {
        if (b->text() == "모두 읽음") b->click();
    }
    EXPECT_EQ(service.unread_count({kPaperB.address, {}, false}), 0);
    EXPECT_EQ(service.unread_count({kPaperA.address, {}, false}), 2);
    EXPECT_FALSE(bold(pane, 0));
    EXPECT_EQ(papers->itemText(0), "모든 신문 (2)");
}

TEST(HeadlineBoard, SaysWhyAPaperFailedWithoutAMessageBox) {
    TempDir dir;
    fill(dir.path(), 1, 1);
    {
        FeedStore store(dir.path());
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
    EXPECT_EQ(troubles->text().toStdString(),
              std::string(kPaperA.title) +
                  ": 피드를 일부만 읽었습니다 (줄 3: 오류)\n다라신문: 응답 시간 초과");
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_TRUE(w == &pane || !w->isVisible());
}

TEST(HeadlineBoard, KeepsTheSettingsFileUntilTheReaderChangesAField) {
    TempDir dir;
    const auto file = dir.path() / record_files::kFeedSettings;
    std::ofstream(file, std::ios::binary) << "5|30|1\r\n";
    FeedService service(dir.path());
    HeadlineBoardPane pane(service, dir.path());
    std::vector<HeadlineSettings> told;
    pane.on_settings = [&told](const HeadlineSettings& s) { told.push_back(s); };
    pane.show();
    pane.open_board();
    auto spins = pane.findChildren<QSpinBox*>();
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(spins[0]->value(), 15);
    EXPECT_EQ(bytes_of(file), "5|30|1\r\n");
    spins[1]->setValue(7);
    EXPECT_EQ(bytes_of(file), "5|7|1\r\n");
    spins[0]->setValue(20);
    EXPECT_EQ(bytes_of(file), "1200|7|1\r\n");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told.back(), (HeadlineSettings{1200, 7, true}));
}

}  // namespace
}  // namespace presslane

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
