// The feed engine's refresh, timed against documents another server serves (bench/feeds.sh starts
// nginx): the first refresh of 200 followed feeds (fetch, parse, store), then the unchanged one
// (all 304), each waited for in an event loop that sleeps until the service says it is done; and
// the peer of the bare transfers of the same 200 documents with Qt Network, 4 at a time. Prints
// one "name value" line per figure for the script to gather; asserts nothing. The same source
// builds against an older revision of the library, so the script can time both in one run.
//   feeds_refresh_bench write FOLDER     writes the 200 documents as FOLDER/N.xml
//   feeds_refresh_bench run BASE_URL     refreshes BASE_URL/0.xml ... BASE_URL/199.xml once
//   feeds_refresh_bench peer BASE_URL    the bare transfers of the same documents once
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "common/record_file.h"
#include "feeds/followed_feeds.h"
#include "feeds/qt/feed_service.h"

namespace {

using namespace presslane;
using Clock = std::chrono::steady_clock;

constexpr int kFeeds = 200;
constexpr int kItems = 50;
// A round that takes longer than this is reported as such, not waited for.
constexpr int kMostMs = 120000;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// A paper's feed as papers write them: titles with markup in CDATA, a description of a few
// sentences, dates in KST.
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
               ":00 KST</pubDate><description><![CDATA[<p>여야는 오늘 본회의를 열어 내년도 "
               "예산안을 처리했다. 정부 원안보다 조금 줄어든 규모로, 일자리와 복지 예산이 "
               "늘었다. 기사 " +
               n + "</p>]]></description></item>";
    }
    return doc + "</channel></rss>";
}

// Runs the event loop, asleep between events, until the `done` that `arm` was given is called or
// the time runs out; what `arm` connected is disconnected after. The longest gap between two
// turns of a 5 ms timer is kept.
using Arm = std::function<QMetaObject::Connection(std::function<void()> done)>;
double wait_for(const Arm& arm, double& longest_gap_ms) {
    QEventLoop loop;
    QElapsedTimer since_tick;
    since_tick.start();
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest_gap_ms = std::max(longest_gap_ms, static_cast<double>(since_tick.elapsed()));
        since_tick.restart();
    });
    QTimer::singleShot(kMostMs, &loop, &QEventLoop::quit);
    const auto start = Clock::now();
    tick.start();
    const QMetaObject::Connection armed = arm([&loop] { loop.quit(); });
    loop.exec();
    QObject::disconnect(armed);
    return ms_since(start);
}

std::string address(const std::string& base, int f) {
    return base + "/" + std::to_string(f) + ".xml";
}

int run(const std::string& base) {
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("presslane_refresh_bench_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<Record> records;
    for (int f = 0; f < kFeeds; ++f)
        records.push_back({address(base, f), "신문 " + std::to_string(f), ""});
    RecordFile(FollowedFeedsFile(folder).path()).rewrite(records);
    double gap = 0;
    double cpu = cpu_ms();
    std::size_t stored = 0;
    {
        FeedService service(folder);
        const double refresh = wait_for(
            [&](std::function<void()> done) {
                auto c = QObject::connect(&service, &FeedService::refreshed, done);
                service.start();
                return c;
            },
            gap);
        const double refresh_cpu = cpu_ms() - cpu;
        stored = service.headlines({}, 100000).size();
        cpu = cpu_ms();
        const double unchanged = wait_for(
            [&](std::function<void()> done) {
                auto c = QObject::connect(&service, &FeedService::refreshed, done);
                service.refresh_now();
                return c;
            },
            gap);
        std::printf(
            "refresh_ms %.1f\nrefresh_cpu_ms %.1f\nunchanged_ms %.1f\nunchanged_cpu_ms %.1f\n",
            refresh, refresh_cpu, unchanged, cpu_ms() - cpu);
    }
    std::printf("stored %zu\nlongest_gap_ms %.1f\n", stored, gap);
    std::filesystem::remove_all(folder);
    return stored == static_cast<std::size_t>(kFeeds) * kItems ? 0 : 1;
}

int peer(const std::string& base) {
    QNetworkAccessManager network;
    int next = 0, done = 0;
    double gap = 0;
    std::function<void()> finished;
    std::function<void()> start_one = [&] {
        if (next >= kFeeds) return;
        QNetworkReply* reply =
            network.get(QNetworkRequest(QUrl(QString::fromStdString(address(base, next++)))));
        QObject::connect(reply, &QNetworkReply::finished, [&, reply] {
            reply->readAll();
            reply->deleteLater();
            if (++done == kFeeds) finished();
            start_one();
        });
    };
    const double cpu = cpu_ms();
    const double ms = wait_for(
        [&](std::function<void()> all_done) {
            finished = std::move(all_done);
            for (int i = 0; i < 4; ++i) start_one();
            return QMetaObject::Connection();
        },
        gap);
    std::printf("bare_ms %.1f\nbare_cpu_ms %.1f\n", ms, cpu_ms() - cpu);
    return done == kFeeds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        std::filesystem::create_directories(argv[2]);
        for (int f = 0; f < kFeeds; ++f)
            std::ofstream(std::filesystem::path(argv[2]) / (std::to_string(f) + ".xml"),
                          std::ios::binary)
                << feed_document(f);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "run") == 0) return run(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "peer") == 0) return peer(argv[2]);
    std::fprintf(stderr,
                 "usage: feeds_refresh_bench write FOLDER | run BASE_URL | peer BASE_URL\n");
    return 2;
}
