// The feed engine at scale, over loopback: a refresh of 200 followed feeds of 50 items each through
// FeedService (fetch, parse, store), against the peer of the bare transfers of the same 200 feeds
// with Qt Network, 4 at a time, in the same run; then the unchanged refresh (all 304) and the
// longest the event loop went without turning during the refreshes. Then the board's opening with
// 20,000 stored headlines (the newest 500, the unread counts, the feeds' states) against reading a
// record file of 20,000 lines. Prints figures, ratios and goals; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "common/record_file.h"
#include "feeds/feed_store.h"
#include "feeds/followed_feeds.h"
#include "feeds/qt/feed_service.h"

namespace {

using namespace presslane;
using Clock = std::chrono::steady_clock;

constexpr int kFeeds = 200;
constexpr int kItems = 50;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string feed_document(int feed) {
    std::string doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>신문 " +
        std::to_string(feed) + "</title><link>http://paper" + std::to_string(feed) +
        ".test/</link>";
    for (int i = kItems - 1; i >= 0; --i) {
        const std::string n = std::to_string(feed) + "-" + std::to_string(i);
        doc += "<item><title><![CDATA[<b>국회</b> 예산안 처리 기사 " + n +
               "]]></title><link>http://paper.test/news/" + n + "</link><guid>" + n +
               "</guid><pubDate>Tue, 10 Jun 2025 13:" + std::to_string(10 + i) +
               ":00 KST</pubDate><description>본문 요약 " + std::string(300, 'x') +
               "</description></item>";
    }
    return doc + "</channel></rss>";
}

// Lets events run until done() holds; the longest gap between two turns of a 5 ms timer is kept.
double run_until(const std::function<bool()>& done, double& longest_gap_ms) {
    QElapsedTimer since_tick;
    since_tick.start();
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest_gap_ms = std::max(longest_gap_ms, static_cast<double>(since_tick.elapsed()));
        since_tick.restart();
    });
    tick.start();
    const auto start = Clock::now();
    while (!done() && ms_since(start) < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return ms_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> documents;
    for (int f = 0; f < kFeeds; ++f) documents.push_back(feed_document(f));
    httplib::Server server;
    server.Get(R"(/feed/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        const int f = std::stoi(req.matches[1]);
        const std::string etag = "\"e" + std::to_string(f) + "\"";
        if (req.get_header_value("If-None-Match") == etag) {
            res.status = 304;
            return;
        }
        res.set_header("ETag", etag);
        res.set_content(documents[static_cast<std::size_t>(f) % documents.size()],
                        "application/rss+xml; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    const auto url = [&](int f) {
        return "http://127.0.0.1:" + std::to_string(port) + "/feed/" + std::to_string(f);
    };

    const auto folder = std::filesystem::temp_directory_path() / "presslane_feeds_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    // The peer: the same 200 transfers, 4 at a time, nothing done with the bodies.
    std::vector<double> peer_ms;
    for (int round = 0; round < 3; ++round) {
        QNetworkAccessManager network;
        int next = 0, done = 0;
        std::function<void()> start_one = [&] {
            if (next >= kFeeds) return;
            QNetworkReply* reply =
                network.get(QNetworkRequest(QUrl(QString::fromStdString(url(next++)))));
            QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
                reply->readAll();
                reply->deleteLater();
                ++done;
                start_one();
            });
        };
        double gap = 0;
        for (int i = 0; i < 4; ++i) start_one();
        peer_ms.push_back(run_until([&] { return done == kFeeds; }, gap));
    }

    std::vector<double> refresh_ms;
    std::vector<double> unchanged_ms;
    double longest_gap = 0;
    std::size_t stored = 0;
    for (int round = 0; round < 3; ++round) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        {
            FollowedFeedsFile file(folder);
            std::vector<Record> records;
            for (int f = 0; f < kFeeds; ++f)
                records.push_back({url(f), "신문 " + std::to_string(f), ""});
            RecordFile(file.path()).rewrite(records);
        }
        FeedService service(folder);
        int rounds = 0;
        QObject::connect(&service, &FeedService::refreshed, [&] { ++rounds; });
        service.start();
        refresh_ms.push_back(run_until([&] { return rounds == 1; }, longest_gap));
        stored = service.headlines({}, 100000).size();
        service.refresh_now();
        unchanged_ms.push_back(run_until([&] { return rounds == 2; }, longest_gap));
    }

    // The board with 20,000 headlines: 200 feeds of 100.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<Record> records;
    for (int f = 0; f < kFeeds; ++f) records.push_back({url(f), "신문 " + std::to_string(f), ""});
    RecordFile(folder / "feeds.res").rewrite(records);
    std::vector<double> board_ms;
    std::size_t shown = 0;
    {
        FeedStore store(folder);
        for (int f = 0; f < kFeeds; ++f) {
            std::vector<FeedItem> items;
            for (int i = 0; i < 100; ++i) {
                const std::string n = std::to_string(f) + "-" + std::to_string(i);
                items.push_back({n, "국회 예산안 처리 기사 " + n, "http://paper.test/news/" + n,
                                 1749528000 + f * 100 + i});
            }
            store.store_items(url(f), items, "", "", 1749600000, 0);
        }
        for (int i = 0; i < 200; ++i) store.mark_read(i * 97 + 1);
    }
    // Opening the store (its check included) happens once a run; the board's query on every
    // opening of the board.
    std::vector<double> open_ms;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        FeedStore store(folder);
        open_ms.push_back(ms_since(start));
    }
    {
        FeedStore store(folder);
        for (int round = 0; round < 15; ++round) {
            const auto start = Clock::now();
            shown = store.headlines({}, 500).size();
            const auto counts = store.unread_counts();
            const auto states = store.states();
            board_ms.push_back(ms_since(start));
            if (counts.size() != kFeeds || states.size() != kFeeds)
                std::printf("note: short counts\n");
        }
    }
    std::vector<double> filtered_ms;
    {
        FeedStore store(folder);
        for (int round = 0; round < 15; ++round) {
            const auto start = Clock::now();
            store.headlines({url(round), "", false}, 500);
            store.headlines({"", "", true}, 500);
            filtered_ms.push_back(ms_since(start) / 2);
        }
    }
    // The peer: a record file of 20,000 lines read whole, as the other lists open.
    std::vector<Record> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back({"2025-06-10", "국회 예산안 처리 기사 " + std::to_string(i),
                         "http://paper.test/news/" + std::to_string(i)});
    RecordFile peer_file(folder / "peer.res");
    peer_file.rewrite(lines);
    std::vector<double> record_ms;
    for (int round = 0; round < 15; ++round) {
        const auto start = Clock::now();
        const std::size_t n = peer_file.records().size();
        record_ms.push_back(ms_since(start));
        if (n != lines.size()) std::printf("note: the peer read %zu lines\n", n);
    }

    server.stop();
    thread.join();
    std::filesystem::remove_all(folder);

    const double refresh = median(refresh_ms), peer = median(peer_ms);
    std::printf("feeds: %d of %d items over loopback (%zu headlines stored)\n", kFeeds, kItems,
                stored);
    std::printf("refresh, fetched, parsed and stored (median of 3): %.0f ms (goal: under 10 s)\n",
                refresh);
    std::printf("peer, the bare transfers, 4 at a time (median of 3): %.0f ms\n", peer);
    std::printf("refresh / peer: %.2f\n", refresh / peer);
    std::printf("unchanged refresh, all 304 (median of 3): %.0f ms\n", median(unchanged_ms));
    std::printf("longest the event loop waited during the refreshes: %.0f ms\n", longest_gap);
    const double board = median(board_ms), records_read = median(record_ms);
    std::printf(
        "board opening with 20,000 headlines: newest %zu, unread counts, feed states "
        "(median of 15): %.1f ms (goal: under 200 ms)\n",
        shown, board);
    std::printf("opening the store with its check, once a run (median of 5): %.1f ms\n",
                median(open_ms));
    std::printf("board query of one feed / unread only (median of 15): %.2f ms\n",
                median(filtered_ms));
    std::printf("peer, a record file of 20,000 lines read (median of 15): %.1f ms\n", records_read);
    std::printf("board / peer: %.2f\n", board / records_read);
    return 0;
}
