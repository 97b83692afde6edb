#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "bookmarks/bookmark_file.h"
#include "common/cp949.h"
#include "exchange/bookmark_import.h"
#include "exchange/feed_list.h"
#include "exchange/netscape_bookmarks.h"
#include "exchange/places_bookmarks.h"
#include "fakes/temp_dir.h"

namespace presslane {
namespace {

namespace fs = std::filesystem;

void put_bytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// A bookmarks file as Firefox exports it: the menu's own bookmarks, the toolbar's folder and a
// folder inside a folder.
const char* const kFirefoxExport = R"html(<!DOCTYPE NETSCAPE-Bookmark-file-1>
<!-- This is an automatically generated file.
     It will be read and overwritten.
     DO NOT EDIT! -->
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'none'; img-src data: *; object-src 'none'"></meta>
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks Menu</H1>

<DL><p>
    <DT><A HREF="https://menu.example/" ADD_DATE="1700000000" LAST_MODIFIED="1700000000">메뉴 첫째</A>
    <DT><H3 ADD_DATE="1700000000" LAST_MODIFIED="1700000000" PERSONAL_TOOLBAR_FOLDER="true">Bookmarks Toolbar</H3>
    <DL><p>
        <DT><A HREF="http://bar.example/a?x=1&amp;y=2">막대 &lt;PD수첩&gt; &amp; 뉴스</A>
        <DT><H3>뉴스</H3>
        <DL><p>
            <DT><A HREF='https://hanbit.example/'>한빛일보</A>
            <DT><H3>경제</H3>
            <DL><p>
                <DT><A HREF=https://dawn.example/>새벽경제</A>
            </DL><p>
            <DT><A HREF="javascript:alert(1)">스크립트</A>
        </DL><p>
    </DL><p>
    <DT><A HREF="place:sort=8&maxResults=10">Recent Tags</A>
    <HR>
    <DT><A HREF="https://after.example/">뒤</A>
</DL>
)html";

TEST(NetscapeBookmarks, ReadsAsBrowsersWriteThem) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Bookmark> bookmarks;
        bool error;
    };
    std::string deep = "<DL><p>";
    for (int i = 0; i < 300; ++i)
        deep += "<DT><H3>f</H3><DL><p><DT><A HREF=\"http://d/" + std::to_string(i) + "\">x</A>";
    const std::vector<Case> cases = {
        {"a Firefox export",
         kFirefoxExport,
         {{"메뉴 첫째", "https://menu.example/"},
          {"막대 <PD수첩> & 뉴스", "http://bar.example/a?x=1&y=2"},
          {"뉴스 / 한빛일보", "https://hanbit.example/"},
          {"뉴스 / 경제 / 새벽경제", "https://dawn.example/"},
          {"뉴스 / 스크립트", "javascript:alert(1)"},
          {"Recent Tags", "place:sort=8&maxResults=10"},
          {"뒤", "https://after.example/"}},
         false},
        {"links never closed, lower case",
         "<dl><dt><a href=\"http://a/\">A<dt><a href=\"http://b/\">B</dl>",
         {{"A", "http://a/"}, {"B", "http://b/"}},
         false},
        {"an Other Bookmarks folder adds no name",
         "<DL><DT><H3 UNFILED_BOOKMARKS_FOLDER=\"true\">Other Bookmarks</H3><DL>"
         "<DT><A HREF=\"http://o/\">O</A></DL></DL>",
         {{"O", "http://o/"}},
         false},
        {"a link without a title",
         "<DL><DT><A HREF=\"http://t/\"></A></DL>",
         {{"", "http://t/"}},
         false},
        {"cut off in the middle of a tag",
         "<DL><DT><A HREF=\"http://a/\">A</A><DT><A HR",
         {{"A", "http://a/"}},
         false},
        {"a page of another kind", "<html><body><p>hello</p></body></html>", {}, false},
        {"not HTML at all", std::string("\x00\x01\xff<<<>>>", 10), {}, false},
        {"empty", "", {}, false},
        {"CP949 bytes",
         cp949::encode("<DL><DT><H3>뉴스</H3><DL><DT><A HREF=\"http://k/\">한빛</A></DL></DL>"),
         {{"뉴스 / 한빛", "http://k/"}},
         false},
        {"folders 300 deep are read 256 deep", deep, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BookmarkRead read = read_netscape_bookmarks(c.bytes);
        EXPECT_EQ(read.error.empty(), !c.error) << read.error;
        if (std::string(c.what).find("deep") != std::string::npos) {
            ASSERT_EQ(read.bookmarks.size(), 255u);
            EXPECT_EQ(read.bookmarks.back().address, "http://d/254");
            continue;
        }
        EXPECT_EQ(read.bookmarks, c.bookmarks);
    }
}

TEST(NetscapeBookmarks, RefusesAFileOverTheSizeLimit) {
    const std::string huge(64 * 1024 * 1024 + 1, ' ');
    const BookmarkRead read = read_netscape_bookmarks(huge);
    EXPECT_TRUE(read.bookmarks.empty());
    EXPECT_EQ(read.error, "파일이 너무 큽니다 (64 MB 초과)");
}

TEST(NetscapeBookmarks, WritesWhatItReadsBack) {
    const std::vector<Bookmark> bookmarks = {
        {"뉴스 / 한빛일보", "https://hanbit.example/"},
        {"<b>\"따옴표\" & 'quote'</b>", "http://a.example/?q=1&r=\"2\"<"},
        {"", "http://no-name.example/"}};
    const std::string html = write_netscape_bookmarks(bookmarks);
    EXPECT_EQ(html.rfind("<!DOCTYPE NETSCAPE-Bookmark-file-1>", 0), 0u);
    EXPECT_NE(html.find("charset=UTF-8"), std::string::npos);
    const BookmarkRead read = read_netscape_bookmarks(html);
    EXPECT_TRUE(read.error.empty());
    EXPECT_EQ(read.bookmarks, bookmarks);
}

TEST(BookmarkImport, KeepsTextsWellFormedWithinTheirBound) {
    EXPECT_EQ(text_within("한빛일보", 9), "한빛일");
    EXPECT_EQ(text_within("한빛일보", 8), "한빛");
    EXPECT_EQ(text_within(std::string("a\xff\xc3"
                                      "b\xed\xa0\x80"),
                          100),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

TEST(BookmarkImport, AddsOnlyNewWebAddressesAndCountsTheRest) {
    const std::vector<Bookmark> existing = {{"있음", "http://old.example/"},
                                            {"바 있음", "http://bar.example/?a|b"}};
    const std::vector<Bookmark> incoming = {
        {"새것", "https://new.example/"},
        {"다시", "http://old.example/"},      // in the file already
        {"바", "http://bar.example/?a%7Cb"},  // the same address as the file stores it
        {"스크립트", "javascript:alert(1)"},
        {"태그", "place:sort=8"},
        {"파일", "file:///etc/passwd"},
        {"빈 주소", ""},
        {"새것 또", "https://new.example/"},  // twice in the same file
        {"", "HTTPS://NONAME.example/"}};
    const BookmarkImport plan = plan_bookmark_import(existing, incoming);
    EXPECT_EQ(plan.added,
              (std::vector<Bookmark>{{"새것", "https://new.example/"},
                                     {"HTTPS://NONAME.example/", "HTTPS://NONAME.example/"}}));
    EXPECT_EQ(plan.duplicates, 3);
    EXPECT_EQ(plan.refused, 4);
    EXPECT_EQ(bookmark_import_summary(plan),
              "북마크 2개를 가져왔습니다. 이미 있는 주소 3개는 건너뛰었습니다. http/https 주소가 "
              "아닌 4개는 가져오지 않았습니다.");
    EXPECT_EQ(bookmark_import_summary({}), "북마크 0개를 가져왔습니다.");
}

TEST(BookmarkImport, AddsEveryBookmarkInOneWriteAsTheWindowAddsOne) {
    TempDir dir;
    const BookmarkFile file(dir.path());
    ASSERT_TRUE(file.append({"창에서", "http://window.example/"}));
    ASSERT_TRUE(file.append_all(
        {{"뉴스 / 한빛일보", "https://hanbit.example/"}, {"바|이름", "http://a.example/?x|y"}}));
    EXPECT_EQ(
        bytes_of(dir.path() / "bookmark.res"),
        cp949::encode("창에서|http://window.example/\r\n뉴스 / 한빛일보|https://hanbit.example/"
                      "\r\n바｜이름|http://a.example/?x%7Cy\r\n"));
    ASSERT_TRUE(file.append_all({}));
    EXPECT_EQ(file.read().size(), 3u);
}

// A places database with the tables and columns the reader asks for, as Firefox lays them out.
class Places {
public:
    explicit Places(const fs::path& file) {
        sqlite3_open(file.string().c_str(), &db_);
        run("CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);"
            "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT "
            "NULL, parent INTEGER, position INTEGER, title LONGVARCHAR, guid TEXT);");
    }
    ~Places() { sqlite3_close(db_); }
    void run(const std::string& sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
    }
    void folder(int id, int parent, int position, const std::string& title,
                const std::string& guid) {
        run("INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 2, NULL, " +
            std::to_string(parent) + ", " + std::to_string(position) + ", '" + title + "', '" +
            guid + "')");
    }
    void bookmark(int id, int parent, int position, const std::string& title,
                  const std::string& url) {
        run("INSERT INTO moz_places VALUES (" + std::to_string(id) + ", '" + url + "', NULL)");
        run("INSERT INTO moz_bookmarks VALUES (" + std::to_string(id) + ", 1, " +
            std::to_string(id) + ", " + std::to_string(parent) + ", " + std::to_string(position) +
            ", '" + title + "', 'g" + std::to_string(id) + "')");
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(PlacesBookmarks, ReadsTheProfilesTreeInItsOrderFromACopy) {
    TempDir dir;
    const fs::path file = dir.path() / "profile" / "places.sqlite";
    fs::create_directories(file.parent_path());
    {
        Places places(file);
        places.folder(1, 0, 0, "", "root________");
        places.folder(2, 1, 0, "menu", "menu________");
        places.folder(3, 1, 1, "toolbar", "toolbar_____");
        places.folder(4, 1, 2, "tags", "tags________");
        places.folder(5, 1, 3, "unfiled", "unfiled_____");
        places.folder(10, 3, 1, "뉴스", "news________");
        places.folder(11, 10, 1, "경제", "economy_____");
        places.bookmark(20, 3, 0, "도구 첫째", "https://toolbar.example/");
        places.bookmark(21, 10, 2, "한빛일보", "https://hanbit.example/");
        places.bookmark(22, 10, 0, "새벽", "https://dawn.example/");
        places.bookmark(23, 11, 0, "경제지", "http://economy.example/");
        places.bookmark(24, 4, 0, "태그된", "https://tagged.example/");
        places.bookmark(25, 2, 0, "메뉴", "https://menu.example/");
        places.bookmark(26, 5, 0, "최근", "place:sort=8");
        // A separator, and a folder whose parent is itself (a damaged file).
        places.run("INSERT INTO moz_bookmarks VALUES (30, 3, NULL, 3, 5, NULL, 'sep_________')");
        places.folder(31, 31, 0, "고리", "loop________");
        // A title cut in the middle of a character (a damaged file).
        places.run("INSERT INTO moz_places VALUES (40, 'https://cut.example/', NULL)");
        places.run(
            "INSERT INTO moz_bookmarks VALUES (40, 1, 40, 2, 1, CAST(X'ED959CEBB9' AS TEXT), "
            "'cut_________')");
    }
    const std::string before = bytes_of(file);
    TempDir scratch;
    const BookmarkRead read = read_places_bookmarks(file, scratch.path());
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.bookmarks,
              (std::vector<Bookmark>{{"메뉴", "https://menu.example/"},
                                     {"한\xEF\xBF\xBD\xEF\xBF\xBD", "https://cut.example/"},
                                     {"도구 첫째", "https://toolbar.example/"},
                                     {"뉴스 / 새벽", "https://dawn.example/"},
                                     {"뉴스 / 경제 / 경제지", "http://economy.example/"},
                                     {"뉴스 / 한빛일보", "https://hanbit.example/"},
                                     {"최근", "place:sort=8"}}));
    // The profile's file is as it was, and the copy is gone.
    EXPECT_EQ(bytes_of(file), before);
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(PlacesBookmarks, GivesAReasonForWhatIsNotAPlacesDatabase) {
    TempDir dir;
    TempDir scratch;
    const fs::path garbage = dir.path() / "garbage.sqlite";
    put_bytes(garbage, std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'));
    const fs::path other = dir.path() / "other.sqlite";
    {
        sqlite3* db = nullptr;
        sqlite3_open(other.string().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const fs::path no_root = dir.path() / "no_root.sqlite";
    { Places places(no_root); }
    for (const fs::path& file : {garbage, other, no_root, dir.path() / "missing.sqlite"}) {
        SCOPED_TRACE(file.string());
        const BookmarkRead read = read_places_bookmarks(file, scratch.path());
        EXPECT_TRUE(read.bookmarks.empty());
        EXPECT_FALSE(read.error.empty());
    }
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(BrowserProfiles, FindsTheProfilesThatHoldBookmarks) {
    TempDir home;
    const fs::path h = home.path();
    put_bytes(h / ".mozilla/firefox/b2.default-esr/places.sqlite", "x");
    put_bytes(h / ".mozilla/firefox/a1.work/places.sqlite", "x");
    fs::create_directories(h / ".mozilla/firefox/empty.profile");
    put_bytes(h / ".config/chromium/Default/Bookmarks", "{}");
    put_bytes(h / ".config/chromium/Profile 1/Preferences", "{}");
    const std::vector<BrowserProfile> found = find_browser_profiles(h);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].label, "Firefox (a1.work)");
    EXPECT_EQ(found[0].file, h / ".mozilla/firefox/a1.work/places.sqlite");
    EXPECT_EQ(found[1].label, "Firefox (b2.default-esr)");
    EXPECT_EQ(found[2].label, "Chromium (Default)");
    EXPECT_EQ(found[2].file, h / ".config/chromium/Default/Bookmarks");
    TempDir nobody;
    EXPECT_TRUE(find_browser_profiles(nobody.path() / "missing").empty());
}

TEST(FeedList, WritesOpmlWithEveryFollowedFeed) {
    const std::string opml = write_opml(
        {{"https://hanbit.example/rss?a=1&b=2", "한빛 \"일보\"", "https://hanbit.example/"},
         {"http://untitled.example/feed", "", ""}},
        "Sun, 13 Dec 2026 09:00:00 GMT");
    EXPECT_EQ(opml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<opml version=\"2.0\">\n"
              "  <head>\n"
              "    <title>프레스레인 구독 목록</title>\n"
              "    <dateCreated>Sun, 13 Dec 2026 09:00:00 GMT</dateCreated>\n"
              "  </head>\n"
              "  <body>\n"
              "    <outline type=\"rss\" text=\"한빛 &quot;일보&quot;\" title=\"한빛 "
              "&quot;일보&quot;\" xmlUrl=\"https://hanbit.example/rss?a=1&amp;b=2\" "
              "htmlUrl=\"https://hanbit.example/\"/>\n"
              "    <outline type=\"rss\" text=\"http://untitled.example/feed\" "
              "title=\"http://untitled.example/feed\" xmlUrl=\"http://untitled.example/feed\"/>\n"
              "  </body>\n"
              "</opml>\n");
}

TEST(FeedList, FollowsOnlyNewWebFeedsAndCountsTheRest) {
    const std::vector<FollowedFeed> followed = {{"http://old.example/rss", "옛", ""}};
    const FeedImport plan =
        plan_feed_import(followed, {{"http://new.example/rss", "새", "http://new.example/"},
                                    {"http://old.example/rss", "옛 다시", ""},
                                    {"http://new.example/rss", "새 다시", ""},
                                    {"feed://x.example/rss", "feed", ""},
                                    {"", "주소 없음", ""},
                                    {"https://b.example/a|b", "바", "javascript:x"}});
    EXPECT_EQ(plan.added,
              (std::vector<FollowedFeed>{{"http://new.example/rss", "새", "http://new.example/"},
                                         {"https://b.example/a%7Cb", "바", ""}}));
    EXPECT_EQ(plan.existing, 2);
    EXPECT_EQ(plan.refused, 2);
    EXPECT_EQ(feed_import_summary(plan), "구독 2개를 추가했습니다. 이미 구독 중 2개, 거부 2개");
}

}  // namespace
}  // namespace presslane

namespace presslane {
namespace {

TEST(FollowedFeedsList, AddsAWholeListInOneWriteLeavingOutWhatIsFollowed) {
    TempDir dir;
    const FollowedFeedsFile file(dir.path());
    ASSERT_TRUE(file.add({"http://old.example/rss", "옛", ""}));
    const std::optional<std::vector<FollowedFeed>> added =
        file.add_all({{"http://old.example/rss", "옛 다시", ""},
                      {"https://a.example/x|y", "가", "https://a.example/"},
                      {"ftp://b.example/", "나", ""},
                      {"https://a.example/x%7Cy", "가 다시", ""}});
    ASSERT_TRUE(added);
    EXPECT_EQ(*added,
              (std::vector<FollowedFeed>{{"https://a.example/x%7Cy", "가", "https://a.example/"}}));
    EXPECT_EQ(bytes_of(dir.path() / "feeds.res"),
              cp949::encode("http://old.example/rss|옛|\r\nhttps://a.example/x%7Cy|가|"
                            "https://a.example/\r\n"));
    EXPECT_EQ(file.add_all({}), std::vector<FollowedFeed>{});
}

}  // namespace
}  // namespace presslane
