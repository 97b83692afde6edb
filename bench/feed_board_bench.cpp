// The headline board's opening with 20,000 stored headlines: from the click that shows it to the
// list painted with its first rows, against the peer of a plain list widget given the same
// 20,000 headlines at once (read from the same store), in the same run. Prints medians and the
// ratio to the peer, and the goal; asserts nothing. Runs on any Qt platform (offscreen too).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QTreeView>
#include <QTreeWidget>

#include "feeds/feed_store.h"
#include "feeds/followed_feeds.h"
#include "feeds/qt/feed_service.h"
#include "headlines/qt/headline_board_pane.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFeeds = 40;
constexpr int kPerFeed = 500;
constexpr int kRuns = 7;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Shows the widget and lets it lay out and paint, as the first frame a person sees.
void show_and_paint(QWidget& w) {
    w.show();
    w.repaint();
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace presslane;
    QApplication app(argc, argv);
    const auto folder = std::filesystem::temp_directory_path() / "presslane_feed_board_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        FollowedFeedsFile file(folder);
        std::vector<FollowedFeed> feeds;
        for (int f = 0; f < kFeeds; ++f) {
            feeds.push_back({"http://paper" + std::to_string(f) + ".test/rss.xml",
                             "신문 " + std::to_string(f),
                             "http://paper" + std::to_string(f) + ".test/"});
            file.add(feeds.back());
        }
        FeedStore store(folder);
        store.sync_feeds(feeds);
        const FeedTime now = 1'797'000'000;
        for (int f = 0; f < kFeeds; ++f) {
            std::vector<FeedItem> items;
            for (int i = 0; i < kPerFeed; ++i) {
                items.push_back({"id-" + std::to_string(f) + "-" + std::to_string(i),
                                 "국회 예산안 처리와 반도체 수출 소식 " + std::to_string(i),
                                 feeds[f].site + "news/" + std::to_string(i),
                                 now - (i * kFeeds + f) * 60});
            }
            store.store_items(feeds[f].address, items, "", "", now, now + 1800);
        }
    }
    FeedService service(folder);
    const int stored = static_cast<int>(service.headlines({}, kFeeds * kPerFeed + 1).size());

    std::vector<double> board, peer;
    for (int run = 0; run < kRuns; ++run) {
        {
            HeadlineBoardPane pane(service, folder);
            pane.resize(1200, 700);
            const auto start = Clock::now();
            show_and_paint(pane);
            pane.open_board();
            board.push_back(ms_since(start));
        }
        {
            QTreeWidget list;
            list.setColumnCount(3);
            list.setUniformRowHeights(true);
            list.resize(1200, 700);
            const auto start = Clock::now();
            QList<QTreeWidgetItem*> items;
            for (const Headline& h : service.headlines({}, kFeeds * kPerFeed)) {
                items << new QTreeWidgetItem({QString::fromStdString(h.feed_title),
                                              QString::number(h.time),
                                              QString::fromStdString(h.title)});
            }
            list.addTopLevelItems(items);
            show_and_paint(list);
            peer.push_back(ms_since(start));
        }
    }
    const double b = median(board), p = median(peer);
    std::printf("stored headlines: %d\n", stored);
    std::printf("board opened and painted: median %.1f ms over %d runs\n", b, kRuns);
    std::printf("peer (a plain list given every headline at once): median %.1f ms\n", p);
    std::printf("ratio board/peer: %.3f   goal: the board under 200 ms\n", b / p);
    std::filesystem::remove_all(folder);
    return 0;
}
