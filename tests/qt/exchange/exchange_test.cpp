/*
 * Tests importing and exporting feed lists and browser bookmarks. read_feed_list is run over OPML
 * against its size, depth and entity limits, read_chromium_bookmarks over a profile's JSON file,
 * and ExchangeDesk over a real FeedService and record folder. The desk's result messages and
 * written record files are compared byte for byte. Two round trips run outside programs: newsboat
 * imports our OPML and exports it again, and headless firefox-esr profiles take our bookmarks HTML
 * and hand back their own places database, cross-checked with the sqlite3 tool. main creates a
 * QCoreApplication before running the tests so the Qt classes used have an application object.
 */
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "bookmarks/bookmark_file.h"
#include "common/cp949.h"
#include "exchange/netscape_bookmarks.h"
#include "exchange/places_bookmarks.h"
#include "exchange/qt/browser_bookmarks_reader.h"
#include "exchange/qt/exchange_desk.h"
#include "exchange/qt/feed_list_reader.h"
#include "fakes/fake_dialogs.h"
#include "fakes/temp_dir.h"
#include "feeds/qt/feed_service.h"

namespace presslane {
namespace {

namespace fs = std::filesystem;

// Parent folders are created first so paths like taking/user.js can be written; binary mode keeps
// "\r\n" and encoded bytes exactly as given.
void put_bytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

QByteArray bytes(const std::string& text) { return QByteArray::fromStdString(text); }

// `head` goes between the XML declaration and the root element, which is where a DOCTYPE with
// entities must sit.
std::string opml(const std::string& body, const std::string& head = {}) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + head +
           "<opml version=\"2.0\"><head><title>t</title></head><body>" + body + "</body></opml>";
}

TEST(FeedListReader, ReadsEveryFeedOfTheOutlinesAndHoldsToAFeedsLimits) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<FollowedFeed> feeds;
        std::string error;
    };
    // Three hundred outline openers that are never closed, with one feed at the bottom, past the
    // reader's depth limit.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<outline text=\"f\">";
    deep += "<outline xmlUrl=\"http://deep/\"/>";
    // Each entity level repeats the previous one ten times: `a` is 1000 bytes, l0 is 10,000, and
    // l5 is 1000 × 10^6 = 10^9 bytes, far past 4 MB though the file itself is small.
    std::string laughs = "<!DOCTYPE opml [<!ENTITY a \"" + std::string(1000, 'x') + "\">";
    std::string previous = "a";
    for (int level = 0; level < 6; ++level) {
        const std::string name = "l" + std::to_string(level);
        laughs += "<!ENTITY " + name + " \"";
        for (int i = 0; i < 10; ++i) laughs += "&" + previous + ";";
        laughs += "\">";
        previous = name;
    }
    laughs += "]>";
    // Cases cover several rules. Nested folders are flattened. A title wins over text unless
    // blank, then text is trimmed. xmlUrl is matched in any letter case, and outlines without it
    // (the link type) are dropped. Addresses of any scheme or empty are kept for the import to
    // judge. HTML entities are decoded. Limits yield an error, sometimes alongside the feeds read
    // so far.
    const std::vector<Case> cases = {
        {"folders flattened, the title or else the text, the site",
         opml("<outline text=\"뉴스\"><outline text=\"종합\">"
              "<outline type=\"rss\" text=\"한빛\" title=\"한빛일보\" "
              "xmlUrl=\"https://hanbit.example/rss?a=1&amp;b=2\" "
              "htmlUrl=\"https://hanbit.example/\"/>"
              "</outline><outline text=\"새벽경제\" xmlurl=\"http://dawn.example/feed\"/></outline>"
              "<outline type=\"rss\" title=\"  \" text=\"  빈 제목  \" "
              "XMLURL=\"http://t.example/\"/>"
              "<outline type=\"link\" text=\"링크\" url=\"http://link.example/\"/>"),
         {{"https://hanbit.example/rss?a=1&b=2", "한빛일보", "https://hanbit.example/"},
          {"http://dawn.example/feed", "새벽경제", ""},
          {"http://t.example/", "빈 제목", ""}},
         ""},
        {"addresses of every kind are read (the import refuses them)",
         opml("<outline xmlUrl=\"feed://x/\" text=\"a\"/><outline xmlUrl=\"\" text=\"b\"/>"),
         {{"feed://x/", "a", ""}, {"", "b", ""}},
         ""},
        {"HTML's references, which OPML writers use as feeds do",
         opml("<outline xmlUrl=\"http://m.example/?a=1&b=2\" text=\"정치&middot;사회\"/>"),
         {{"http://m.example/?a=1&b=2", "정치·사회", ""}},
         ""},
        {"EUC-KR by its declaration",
         cp949::encode("<?xml version=\"1.0\" encoding=\"EUC-KR\"?><opml version=\"1.0\"><body>"
                       "<outline xmlUrl=\"http://k.example/\" text=\"한국어\"/></body></opml>"),
         {{"http://k.example/", "한국어", ""}},
         ""},
        {"an external entity is never read",
         opml("<outline xmlUrl=\"http://e.example/\" text=\"[&secret;]\"/>",
              "<!DOCTYPE opml [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"),
         {{"http://e.example/", "[]", ""}},
         ""},
        {"entities that swell past 4 MB",
         opml("<outline xmlUrl=\"http://x/\" text=\"&l5;\"/>", laughs),
         {},
         "구독 목록 파일이 너무 큽니다 (엔티티를 풀면 4 MB 초과)"},
        {"a file over 4 MB",
         opml(std::string(4 * 1024 * 1024, ' ')),
         {},
         "구독 목록 파일이 너무 큽니다 (4 MB 초과)"},
        {"outlines 300 deep",
         opml("<outline xmlUrl=\"http://first/\"/>" + deep),
         {{"http://first/", "", ""}},
         "구독 목록이 너무 깊이 들어 있어 일부만 읽었습니다"},
        {"broken off",
         opml("<outline xmlUrl=\"http://a/\" text=\"a\"/><outline xmlUrl=\"http://b/\"")
             .substr(0, 200),
         {{"http://a/", "a", ""}},
         "구독 목록 파일이 망가져 일부만 읽었습니다"},
        {"a feed, not a list",
         "<rss version=\"2.0\"><channel><title>x</title></channel></rss>",
         {},
         "OPML 구독 목록 파일이 아닙니다"},
        {"not XML", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}, "OPML 구독 목록 파일이 아닙니다"},
        {"empty", "", {}, "OPML 구독 목록 파일이 아닙니다"},
    };
    // SCOPED_TRACE puts each case's description on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FeedListRead read = read_feed_list(bytes(c.bytes));
        EXPECT_EQ(read.feeds, c.feeds);
        EXPECT_EQ(read.error, c.error);
    }
}

// Roots bar, other and synced (empty) in that order, a folder two deep, and a javascript: address
// the reader keeps.
const char* const kChromiumBookmarks = R"json({
   "checksum": "0123",
   "roots": {
      "bookmark_bar": {
         "children": [ {
            "date_added": "13300000000000000", "id": "5", "name": "막대 첫째", "type": "url",
            "url": "https://bar.example/"
         }, {
            "children": [ {
               "id": "7", "name": "한빛일보", "type": "url", "url": "https://hanbit.example/"
            }, {
               "children": [ { "id": "9", "name": "새벽", "type": "url", "url": "http://dawn.example/" } ],
               "id": "8", "name": "경제", "type": "folder"
            }, {
               "id": "10", "name": "스크립트", "type": "url", "url": "javascript:void(0)"
            } ],
            "id": "6", "name": "뉴스", "type": "folder"
         } ],
         "id": "1", "name": "Bookmarks bar", "type": "folder"
      },
      "other": {
         "children": [ { "id": "11", "name": "기타", "type": "url", "url": "https://other.example/" } ],
         "id": "2", "name": "Other bookmarks", "type": "folder"
      },
      "synced": { "children": [ ], "id": "3", "name": "Mobile bookmarks", "type": "folder" }
   },
   "version": 1
})json";

TEST(ChromiumBookmarks, ReadsTheRootsInTheBrowsersOrderWithFoldersInTheNames) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Bookmark> bookmarks;
        bool error;
    };
    // All brackets are closed, so this is valid JSON rejected for its 300-level depth alone.
    std::string deep = "{\"roots\":{\"other\":{\"type\":\"folder\",\"children\":[";
    for (int i = 0; i < 300; ++i) deep += "{\"type\":\"folder\",\"name\":\"f\",\"children\":[";
    deep += "{\"type\":\"url\",\"url\":\"http://deep/\",\"name\":\"d\"}";
    for (int i = 0; i < 300; ++i) deep += "]}";
    deep += "]}}}";
    // Folder names join the bookmark's name with " / ", the root folders' own names never appear,
    // and unlike the OPML reader any error gives no bookmarks at all.
    const std::vector<Case> cases = {
        {"a profile's file",
         kChromiumBookmarks,
         {{"막대 첫째", "https://bar.example/"},
          {"뉴스 / 한빛일보", "https://hanbit.example/"},
          {"뉴스 / 경제 / 새벽", "http://dawn.example/"},
          {"뉴스 / 스크립트", "javascript:void(0)"},
          {"기타", "https://other.example/"}},
         false},
        {"folders 300 deep", deep, {}, true},
        {"cut off", std::string(kChromiumBookmarks).substr(0, 300), {}, true},
        {"JSON of another kind", "{\"a\": [1, 2]}", {}, true},
        {"not JSON", "{ nope", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BookmarkRead read = read_chromium_bookmarks(bytes(c.bytes));
        EXPECT_EQ(read.bookmarks, c.bookmarks);
        // Only whether an error is reported is checked; its text is printed when the check fails.
        EXPECT_EQ(!read.error.empty(), c.error) << read.error;
    }
}

// The import and export steps of the main window over a real feed service and record folder.
class ExchangeDeskTest : public ::testing::Test {
protected:
    TempDir folder;
    TempDir files;
    FakeDialogs dialogs;
    FeedService feeds{folder.path()};
    int bookmarks_changed = 0;
    // Members initialise in declaration order, so the folder, feed service and dialogs exist
    // before the desk takes them; the callback counts bookmark-change notices.
    ExchangeDesk desk{{nullptr, folder.path(), feeds, dialogs, [this] { ++bookmarks_changed; }}};
};

TEST_F(ExchangeDeskTest, FollowsTheListsNewFeedsOnceAndWritesTheFollowedOnesOut) {
    // Following the old feed first makes it the one already followed; the javascript: address is
    // the one refused.
    ASSERT_TRUE(feeds.follow("http://old.example/rss", "옛 신문", ""));
    const fs::path list = files.path() / "list.opml";
    put_bytes(list,
              opml("<outline text=\"폴더\"><outline xmlUrl=\"http://old.example/rss\" text=\"옛\"/>"
                   "<outline xmlUrl=\"https://hanbit.example/rss\" text=\"한빛일보\" "
                   "htmlUrl=\"https://hanbit.example/\"/></outline>"
                   "<outline xmlUrl=\"javascript:alert(1)\" text=\"나쁨\"/>"));
    EXPECT_EQ(desk.import_feeds_from(list), "구독 1개를 추가했습니다. 이미 구독 중 1개, 거부 1개");
    // The already-followed feed keeps its first title rather than the list's, and the record is
    // CP949 lines of address|title|site ending in "\r\n".
    EXPECT_EQ(
        bytes_of(folder.path() / "feeds.res"),
        cp949::encode("http://old.example/rss|옛 신문|\r\nhttps://hanbit.example/rss|한빛일보|"
                      "https://hanbit.example/\r\n"));
    // A second import of the same list adds nothing: both valid feeds now count as already
    // followed.
    EXPECT_EQ(desk.import_feeds_from(list), "구독 0개를 추가했습니다. 이미 구독 중 2개, 거부 1개");

    const fs::path out = files.path() / "out.opml";
    EXPECT_EQ(desk.export_feeds_to(out), "구독 2개를 내보냈습니다: " + out.string());
    // Reading the exported file back gives the followed feeds in the same order.
    EXPECT_EQ(read_feed_list(bytes(bytes_of(out))).feeds, feeds.followed());

    EXPECT_EQ(desk.import_feeds_from(files.path() / "missing.opml"),
              "파일을 열 수 없습니다: " + (files.path() / "missing.opml").string());
    put_bytes(list, "<rss/>");
    EXPECT_EQ(desk.import_feeds_from(list), "OPML 구독 목록 파일이 아닙니다");
    // An unwritable path only has to produce a message starting with the cannot-write prefix,
    // checked by rfind at position 0.
    EXPECT_EQ(desk.export_feeds_to(files.path() / "no" / "such" / "folder.opml")
                  .rfind("파일을 쓸 수 없습니다: ", 0),
              0u);
    // None of the failing steps above changed what is followed.
    EXPECT_EQ(feeds.followed().size(), 2u);
}

TEST_F(ExchangeDeskTest, AddsEachKindOfBrowserFileAsTheBookmarksWindowDoes) {
    const BookmarkFile file(folder.path());
    // The hanbit address already in the bookmark file makes that Chromium entry a duplicate, and
    // the javascript: one is the non-http entry not imported, leaving 3 of 5 added.
    ASSERT_TRUE(file.append({"창에서", "https://hanbit.example/"}));
    const fs::path chromium = files.path() / "Bookmarks";
    put_bytes(chromium, kChromiumBookmarks);
    EXPECT_EQ(desk.import_bookmarks_from(chromium),
              "북마크 3개를 가져왔습니다. 이미 있는 주소 1개는 건너뛰었습니다. http/https 주소가 "
              "아닌 1개는 가져오지 않았습니다.");
    // One successful import, one change notice.
    EXPECT_EQ(bookmarks_changed, 1);
    const fs::path html = files.path() / "bookmarks.html";
    put_bytes(html, write_netscape_bookmarks({{"HTML에서", "https://html.example/"},
                                              {"막대 다시", "https://bar.example/"}}));
    // Duplicates are judged by address: the bar.example entry is skipped though its name differs.
    EXPECT_EQ(desk.import_bookmarks_from(html),
              "북마크 1개를 가져왔습니다. 이미 있는 주소 1개는 건너뛰었습니다.");
    EXPECT_EQ(
        bytes_of(folder.path() / "bookmark.res"),
        cp949::encode("창에서|https://hanbit.example/\r\n막대 첫째|https://bar.example/\r\n"
                      "뉴스 / 경제 / 새벽|http://dawn.example/\r\n기타|https://other.example/\r\n"
                      "HTML에서|https://html.example/\r\n"));

    // The format is chosen by content, not file name: a leading brace is read as Chromium JSON,
    // the SQLite header as a Firefox database, even in a .html file.
    put_bytes(html, "{ broken");
    EXPECT_EQ(desk.import_bookmarks_from(html), "Chromium 북마크 파일을 읽을 수 없습니다");
    put_bytes(html, std::string("SQLite format 3\0", 16) + "garbage");
    EXPECT_EQ(desk.import_bookmarks_from(html), "Firefox 북마크 파일을 읽을 수 없습니다");
    EXPECT_EQ(desk.import_bookmarks_from(files.path() / "missing"), "파일을 열 수 없습니다");
    // Still 2: failed imports send no change notice.
    EXPECT_EQ(bookmarks_changed, 2);

    const fs::path out = files.path() / "out.html";
    EXPECT_EQ(desk.export_bookmarks_to(out), "북마크 5개를 내보냈습니다: " + out.string());
    EXPECT_EQ(read_netscape_bookmarks(bytes_of(out)).bookmarks, file.read());
}

// A program run to its end; what it wrote to its standard output.
std::string run(const QString& program, const QStringList& arguments, const fs::path& folder) {
    // Runs in `folder` so relative file arguments resolve there; waits up to 30 s and prints
    // standard error if the exit code isn't 0.
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

TEST_F(ExchangeDeskTest, AListNewsboatImportedAndExportedAgainGivesTheSameFeeds) {
    // Titles with quotes, an ampersand, angle brackets and percent-encoded addresses exercise
    // escaping in both directions.
    for (const auto& [address, title, site] : std::vector<FollowedFeed>{
             {"https://hanbit.example/rss?a=1&b=2", "한빛 \"일보\"", "https://hanbit.example/"},
             {"http://dawn.example/feed.xml", "새벽경제", ""},
             {"https://e.example/atom?q=%EB%89%B4%EC%8A%A4", "<뉴스>", ""}}) {
        ASSERT_TRUE(feeds.follow(address, title, site));
    }
    const fs::path ours = files.path() / "ours.opml";
    ASSERT_EQ(desk.export_feeds_to(ours).rfind("구독 3개를", 0), 0u);
    // Every newsboat file (urls, cache, an empty config) is given explicitly inside the temporary
    // folder so the run touches nothing of the user's.
    put_bytes(files.path() / "config", "");
    const QStringList newsboat = {"-u", "urls", "-c", "cache.db", "-C", "config"};
    run("newsboat", newsboat + QStringList{"-i", "ours.opml"}, files.path());
    const std::string theirs = run("newsboat", newsboat + QStringList{"-e"}, files.path());
    ASSERT_NE(theirs.find("<opml"), std::string::npos) << theirs;
    put_bytes(files.path() / "theirs.opml", theirs);

    TempDir other;
    FeedService again(other.path());
    // A second desk on its own folder, with no change callback, imports what newsboat wrote.
    ExchangeDesk other_desk({nullptr, other.path(), again, dialogs, {}});
    EXPECT_EQ(other_desk.import_feeds_from(files.path() / "theirs.opml"),
              "구독 3개를 추가했습니다. 이미 구독 중 0개, 거부 0개");
    std::vector<std::string> before;
    std::vector<std::string> after;
    for (const FollowedFeed& f : feeds.followed()) before.push_back(f.address);
    for (const FollowedFeed& f : again.followed()) after.push_back(f.address);
    // Only addresses and their order are compared; titles may come back in newsboat's form.
    EXPECT_EQ(after, before);
}

// A headless Firefox ESR on a profile of its own, until its places database holds `wanted`
// bookmarks (or any, for 0); the bookmarks read then from a copy, as the import reads them.
class Firefox {
public:
    // The process is started here and left running; the profile folder must exist before it
    // starts.
    explicit Firefox(const fs::path& profile) : profile_(profile) {
        fs::create_directories(profile);
        // A home of its own, so that the browser leaves nothing (caches, its profiles list) in the
        // home of whoever runs the test.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString home = QString::fromStdString((profile / "home").string());
        environment.insert("HOME", home);
        environment.insert("XDG_CACHE_HOME", home + "/.cache");
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        process_.setProcessEnvironment(environment);
        process_.start("firefox-esr", {"--headless", "--no-remote", "--profile",
                                       QString::fromStdString(profile.string()), "about:blank"});
    }
    // Killed rather than closed, since a headless browser has no window to close.
    ~Firefox() {
        process_.kill();
        process_.waitForFinished(10000);
    }

    // Polls the places database every 250 ms for up to 120 s, reading through `scratch`. It
    // returns once there is at least one bookmark and no fewer than `wanted`, and gives up early
    // if the browser exits. On timeout it records a non-fatal failure and returns the last read.
    BookmarkRead bookmarks(std::size_t wanted, const fs::path& scratch) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        BookmarkRead read;
        while (std::chrono::steady_clock::now() < until) {
            read = read_places_bookmarks(profile_ / "places.sqlite", scratch);
            if (!read.bookmarks.empty() && read.bookmarks.size() >= wanted) return read;
            if (process_.state() == QProcess::NotRunning) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        ADD_FAILURE() << "Firefox wrote no bookmarks: " << read.error << " "
                      << process_.readAllStandardError().toStdString();
        return read;
    }

private:
    fs::path profile_;
    QProcess process_;
};

// Both Firefox profiles start at once: a fresh one, and one told to take our bookmarks file in
// place of its own.
TEST_F(ExchangeDeskTest, FirefoxTakesTheBookmarksWeWriteAndGivesUsItsOwn) {
    const std::vector<Bookmark> ours = {{"뉴스 / 한빛일보", "https://hanbit.example/"},
                                        {"<PD수첩> & \"따옴표\"", "http://a.example/?q=1&r=2"},
                                        {"새벽경제", "https://dawn.example/%EA%B2%BD%EC%A0%9C"}};
    ASSERT_TRUE(BookmarkFile(folder.path()).append_all(ours));
    const fs::path html = files.path() / "presslane-bookmarks.html";
    ASSERT_EQ(desk.export_bookmarks_to(html).rfind("북마크 3개를", 0), 0u);
    const fs::path taking = files.path() / "taking";
    put_bytes(taking / "user.js",
              "user_pref(\"browser.places.importBookmarksHTML\", true);\n"
              "user_pref(\"browser.bookmarks.file\", \"" +
                  html.string() + "\");\n");
    const fs::path fresh = files.path() / "fresh";
    Firefox taker(taking);
    Firefox newcomer(fresh);

    TempDir scratch;
    // The taker must hold exactly our bookmarks in our order, folder-path names included.
    EXPECT_EQ(taker.bookmarks(ours.size(), scratch.path()).bookmarks, ours);

    // The fresh profile's own bookmarks, as Firefox's database holds them (read by the sqlite3
    // tool on a copy: the running browser keeps the file locked), and as we import them.
    const BookmarkRead defaults = newcomer.bookmarks(0, scratch.path());
    ASSERT_FALSE(defaults.bookmarks.empty());
    const fs::path copy = files.path() / "copy";
    fs::create_directories(copy);
    // The WAL file is copied too when present, since recent writes may sit only there and the copy
    // would miss them.
    fs::copy_file(fresh / "places.sqlite", copy / "places.sqlite");
    if (fs::exists(fresh / "places.sqlite-wal"))
        fs::copy_file(fresh / "places.sqlite-wal", copy / "places.sqlite-wal");
    // Names get their parent folder's title and " / " unless the parent is one of the four root
    // folders, matching how the import names them; type 1 rows are bookmarks, ordered by name then
    // address.
    const std::string listed =
        run("sqlite3",
            {"-separator", "\t", "places.sqlite",
             "SELECT CASE WHEN f.guid IN ('menu________', 'toolbar_____', "
             "'unfiled_____', 'mobile______') THEN '' ELSE f.title || ' / ' END || "
             "b.title, p.url FROM moz_bookmarks b JOIN moz_bookmarks f ON f.id = "
             "b.parent JOIN moz_places p ON p.id = b.fk WHERE b.type = 1 ORDER BY 1, 2"},
            copy);
    std::vector<Bookmark> peer;
    std::size_t at = 0;
    while (at < listed.size()) {
        const std::size_t end = listed.find('\n', at);
        const std::string line = listed.substr(at, end - at);
        // The last line may lack a newline; npos then ends the loop after it, and lines without a
        // tab are skipped.
        at = end == std::string::npos ? listed.size() : end + 1;
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) peer.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    std::vector<Bookmark> read = defaults.bookmarks;
    // Sorted by name then address to match the query's ORDER BY 1, 2 before comparing.
    std::sort(read.begin(), read.end(), [](const Bookmark& a, const Bookmark& b) {
        return std::tie(a.name, a.address) < std::tie(b.name, b.address);
    });
    EXPECT_EQ(read, peer);

    // A fake home with the copied profile under .mozilla/firefox lets find_browser_profiles locate
    // exactly one places file.
    const fs::path profile_home = files.path() / "home";
    fs::create_directories(profile_home / ".mozilla" / "firefox");
    fs::copy(copy, profile_home / ".mozilla" / "firefox" / "fresh.default-esr");
    const std::vector<BrowserProfile> found = find_browser_profiles(profile_home);
    ASSERT_EQ(found.size(), 1u);
    TempDir empty_folder;
    FeedService none(empty_folder.path());
    ExchangeDesk importer({nullptr, empty_folder.path(), none, dialogs, {}});
    // An empty record folder means every default bookmark is new, so the message has no skipped or
    // refused part.
    EXPECT_EQ(importer.import_bookmarks_from(found[0].file),
              "북마크 " + std::to_string(defaults.bookmarks.size()) + "개를 가져왔습니다.");
    EXPECT_EQ(BookmarkFile(empty_folder.path()).read(), defaults.bookmarks);
}

}  // namespace
}  // namespace presslane

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
