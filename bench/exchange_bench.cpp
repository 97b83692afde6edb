// Bringing in 10,000 bookmarks, from each kind of browser file (a Netscape bookmark HTML file, a
// Firefox profile's places.sqlite, a Chromium profile's Bookmarks JSON), into a bookmark file that
// holds 5,000 already (so every address is looked up among them): the whole import of the main
// window, from the file to "bookmark.res" written. The peer, in the same run, is a general reader
// of the same file doing no more than listing its links: Python's standard HTML parser, the sqlite3
// tool and Python's JSON reader. Then a feed list of 2,000 papers followed from its OPML file,
// against newsboat importing the same file. Prints medians and the ratio to the peer; asserts
// nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QProcess>

#include "bookmarks/bookmark_file.h"
#include "exchange/feed_list.h"
#include "exchange/netscape_bookmarks.h"
#include "exchange/qt/exchange_desk.h"
#include "feeds/qt/feed_service.h"
#include "common/dialogs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wall time since start in milliseconds, as a fraction.
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy so the caller's order is kept. It returns the middle element, or the upper of the
// two middle ones for an even count, so 5 runs give the third smallest. An empty vector must not
// be passed.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Drops every message and answers every question no, so an import never waits for a person.
struct NoDialogs final : presslane::Dialogs {
    void message(const std::string&, const std::string&, Icon) override {}
    bool ask_yes_no(const std::string&, const std::string&) override { return false; }
};

// The time includes starting the peer's process. It waits at most 60 seconds and only reports a
// nonzero exit; the time is returned either way.
double run_peer(const QString& program, const QStringList& arguments) {
    QProcess process;
    const auto start = Clock::now();
    process.start(program, arguments);
    process.waitForFinished(60000);
    const double ms = ms_since(start);
    if (process.exitCode() != 0) std::printf("  peer failed: %s\n", qPrintable(program));
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace presslane;
    QCoreApplication app(argc, argv);
    // Removed first so leftovers of an earlier run cannot change what is imported.
    const fs::path folder = fs::temp_directory_path() / "presslane_exchange_bench";
    fs::remove_all(folder);
    fs::create_directories(folder / "records");
    constexpr int kBookmarks = 10000;
    constexpr int kKept = 5000;

    std::vector<Bookmark> incoming;
    for (int i = 0; i < kBookmarks; ++i) {
        // Hosts repeat every 97 bookmarks but paths never do, so all 10,000 addresses differ: i =
        // 200 gives news6.example/article/200.
        incoming.push_back(
            {"신문 " + std::to_string(i),
             "https://news" + std::to_string(i % 97) + ".example/article/" + std::to_string(i)});
    }
    const fs::path html = folder / "bookmarks.html";
    std::ofstream(html, std::ios::binary) << write_netscape_bookmarks(incoming);
    const fs::path places = folder / "places.sqlite";
    {
        // A minimal places database: a root folder with id 1 and the menu folder with id 2 under
        // it. Each bookmark i gets id i + 10 in both tables, type 1, fk pointing at its place,
        // parent 2 and position i. The generated names and addresses contain no quote, so they are
        // pasted into the SQL as they are.
        std::string sql =
            "BEGIN;CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title "
            "LONGVARCHAR);CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk "
            "INTEGER, parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);"
            "INSERT INTO moz_bookmarks VALUES (1,2,NULL,0,0,'','root________'),"
            "(2,2,NULL,1,0,'menu','menu________');";
        for (int i = 0; i < kBookmarks; ++i) {
            const std::string id = std::to_string(i + 10);
            sql += "INSERT INTO moz_places VALUES (" + id + ",'" + incoming[i].address + "',NULL);";
            sql += "INSERT INTO moz_bookmarks VALUES (" + id + ",1," + id + ",2," +
                   std::to_string(i) + ",'" + incoming[i].name + "','g" + id + "');";
        }
        sql += "COMMIT;";
        QProcess make;
        // sqlite3 reads the SQL from its input; closing the write channel ends that input so it
        // can finish.
        make.start("sqlite3", {QString::fromStdString(places.string())});
        make.write(QByteArray::fromStdString(sql));
        make.closeWriteChannel();
        make.waitForFinished(60000);
    }
    const fs::path json = folder / "Bookmarks";
    {
        std::string text = "{\"roots\":{\"bookmark_bar\":{\"type\":\"folder\",\"children\":[";
        for (int i = 0; i < kBookmarks; ++i) {
            // A comma goes before every entry but the first.
            text += std::string(i ? "," : "") + "{\"type\":\"url\",\"name\":\"" + incoming[i].name +
                    "\",\"url\":\"" + incoming[i].address + "\"}";
        }
        text += "]}},\"version\":1}";
        std::ofstream(json, std::ios::binary) << text;
    }
    // What the reader kept before: half of them under other addresses.
    std::vector<Bookmark> kept;
    for (int i = 0; i < kKept; ++i)
        kept.push_back({"옛 " + std::to_string(i), "https://old.example/" + std::to_string(i)});

    NoDialogs dialogs;
    FeedService feeds(folder / "records");
    ExchangeDesk desk({nullptr, folder / "records", feeds, dialogs, {}});
    const BookmarkFile file(folder / "records");

    struct Kind {
        const char* name;
        fs::path file;
        QString peer;
        QStringList peer_arguments;
    };
    const QString html_peer =
        "import html.parser,sys\n"
        "class P(html.parser.HTMLParser):\n"
        "    links=[]\n"
        "    def handle_starttag(self,tag,attrs):\n"
        "        if tag=='a': self.links.append(dict(attrs).get('href'))\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read()); print(len(p.links))\n";
    const QString json_peer =
        "import json,sys\n"
        "def walk(n,out):\n"
        "    out+= [n['url']] if n.get('type')=='url' else []\n"
        "    for c in n.get('children',[]): walk(c,out)\n"
        "out=[]; [walk(r,out) for r in json.load(open(sys.argv[1]))['roots'].values()]; "
        "print(len(out))\n";
    const std::vector<Kind> kinds = {
        {"Netscape bookmark HTML",
         html,
         "python3",
         {"-c", html_peer, QString::fromStdString(html.string())}},
        {"Firefox places.sqlite",
         places,
         "sqlite3",
         {QString::fromStdString(places.string()),
          "SELECT b.title, p.url FROM moz_bookmarks b JOIN moz_places p ON p.id = b.fk"}},
        {"Chromium Bookmarks JSON",
         json,
         "python3",
         {"-c", json_peer, QString::fromStdString(json.string())}},
    };
    // Five runs per kind, so median picks the third.
    std::printf("importing %d bookmarks into a file of %d, median of 5 runs\n", kBookmarks, kKept);
    for (const Kind& kind : kinds) {
        std::vector<double> ours;
        std::vector<double> peer;
        std::string said;
        for (int run = 0; run < 5; ++run) {
            // Each run starts from the same 5,000 bookmarks rather than from the previous run's
            // result.
            file.rewrite(kept);
            const auto start = Clock::now();
            // Only the import itself is timed. said keeps the last run's message for the printout.
            said = desk.import_bookmarks_from(kind.file);
            ours.push_back(ms_since(start));
            peer.push_back(run_peer(kind.peer, kind.peer_arguments));
        }
        std::printf("%-24s import %7.1f ms  peer %7.1f ms  ratio %.2f  (%s)\n", kind.name,
                    median(ours), median(peer), median(ours) / median(peer), said.c_str());
    }

    // A feed list of 2,000 papers followed, against newsboat importing the same list.
    constexpr int kFeeds = 2000;
    std::vector<FollowedFeed> listed;
    for (int i = 0; i < kFeeds; ++i)
        listed.push_back({"https://paper" + std::to_string(i) + ".example/rss.xml",
                          "신문 " + std::to_string(i), ""});
    const fs::path list = folder / "list.opml";
    // A fixed date string, so the file is the same on every run.
    std::ofstream(list, std::ios::binary) << write_opml(listed, "Sun, 13 Dec 2026 09:00:00 GMT");
    // An empty configuration for newsboat's -C, so no personal settings change its work.
    std::ofstream(folder / "config") << "";
    std::vector<double> ours;
    std::vector<double> peer;
    std::string said;
    for (int run = 0; run < 5; ++run) {
        // A fresh records folder per run, so each feed import starts from no followed feeds. The
        // service and the desk are built before the clock starts.
        const fs::path records = folder / ("feeds" + std::to_string(run));
        fs::create_directories(records);
        FeedService service(records);
        ExchangeDesk importer({nullptr, records, service, dialogs, {}});
        const auto start = Clock::now();
        said = importer.import_feeds_from(list);
        ours.push_back(ms_since(start));
        // The peer's URL list is removed before each run, so newsboat also imports into an empty
        // list.
        fs::remove(folder / "urls");
        peer.push_back(
            run_peer("newsboat", {"-u", QString::fromStdString((folder / "urls").string()), "-c",
                                  QString::fromStdString((folder / "cache.db").string()), "-C",
                                  QString::fromStdString((folder / "config").string()), "-i",
                                  QString::fromStdString(list.string())}));
    }
    std::printf("%-24s import %7.1f ms  peer %7.1f ms  ratio %.2f  (%s; peer: newsboat -i)\n",
                "OPML list of 2,000 feeds", median(ours), median(peer), median(ours) / median(peer),
                said.c_str());
    // Leaves nothing behind in the temporary folder.
    fs::remove_all(folder);
    return 0;
}
