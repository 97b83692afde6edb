/*
 * Unit tests for the feed reader's parts: date parsing, title cleanup, XML preparation, charset
 * detection and decoding, the followed-feeds record file, the headline store, the crash marker,
 * the refresh scheduler, same-story matching and HTTP server hints. Most tests run a table of
 * cases through one function and stream the input on failure, so the one wrong case is named. The
 * store tests share a fixture that writes three followed feeds into a temporary folder before each
 * FeedStore is opened over it, so the followed file decides which feeds the store knows. Several
 * tests write files by hand to act out crashes, hand edits, an older store layout or a damaged
 * database.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/record_file.h"
#include "fakes/temp_dir.h"
#include "feeds/feed_dates.h"
#include "feeds/feed_store.h"
#include "feeds/feed_text.h"
#include "feeds/feed_xml.h"
#include "feeds/followed_feeds.h"
#include "feeds/html_entities.h"
#include "feeds/parse_marker.h"
#include "feeds/refresh_planner.h"
#include "feeds/same_story.h"
#include "feeds/server_hints.h"

namespace presslane {
namespace {

// 2025-06-10 04:00:00 UTC, 13:00 in Korea.
constexpr FeedTime kJune10 = 1749528000;

// Reads a whole file in binary so CRLF line ends and CP949 bytes compare exactly; a file that
// cannot be opened gives an empty string.
std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every zone form must land on kJune10: KST is +9, so 13:00 KST is 04:00 UTC; KDT is +10, so 14:00
// KDT is the same instant, as is 00:00 EDT at −4. The two-digit year 25 is read as 2025, and
// "June" spelled out and a missing space after the comma are both accepted.
TEST(FeedDates, ReadsRfc822WithKoreanZonesRfc3339AndKoreanPapersForms) {
    struct Case {
        const char* text;
        std::optional<FeedTime> time;
    };
    // Contrast within the table: a bare RFC 3339 date is midnight UTC (1709164800 is a whole
    // number of days), while the dotted Korean form "2025.06.10" is midnight Korean time, kJune10
    // minus 13 hours. 오전 12:30 is half past midnight on the twelve-hour clock, so 오후 13:00, an
    // hour beyond that clock, is refused, as are a 13th month, an invalid leap day, an unknown
    // zone, a year too large to hold, a unit 시 and a relative word.
    const Case cases[] = {
        {"Tue, 10 Jun 2025 13:00:00 KST", kJune10},
        {"Tue, 10 Jun 2025 13:00:00 +0900", kJune10},
        {"Tue, 10 Jun 2025 04:00:00 GMT", kJune10},
        {"Tue, 10 Jun 2025 14:00:00 KDT", kJune10},
        {"10 Jun 2025 13:00 KST", kJune10},
        {"Tue,10 June 2025 00:00:00 EDT", kJune10},
        {"Tue, 10 Jun 25 04:00:00 UT", kJune10},
        // Without a zone, Korean time is meant.
        {"Tue, 10 Jun 2025 13:00:00", kJune10},
        {"Fri, 31 Dec 1999 15:00:00 -0000", 946652400},
        {"2025-06-10T13:00:00+09:00", kJune10},
        {"2025-06-10T04:00:00Z", kJune10},
        {"2025-06-10T04:00:00.123456Z", kJune10},
        {"2025-06-10 13:00:00", kJune10},
        {"2024-02-29", 1709164800},
        {"2025-02-29T00:00:00Z", std::nullopt},
        {"Tue, 10 Foo 2025 13:00:00 KST", std::nullopt},
        {"Tue, 10 Jun 2025 25:00:00 KST", std::nullopt},
        {"Tue, 10 Jun 2025 13:00:00 XYZ", std::nullopt},
        {"Tue, 10 Jun 2444440256 13:00:00 KST", std::nullopt},
        // Korean papers' own forms, Korean time unless a zone is given.
        {"2025-06-10 13:00:00 +0900", kJune10},
        {"2025-06-10 04:00:00 GMT", kJune10},
        {"2025-06-10 오후 1:00:00", kJune10},
        {"2025-06-10 오전 12:30", kJune10 - 12 * 3600 - 30 * 60},
        {"2025.06.10 13:00", kJune10},
        {"2025.6.10. 13:00:00", kJune10},
        {"2025/06/10 13:00:00", kJune10},
        {"2025년 06월 10일 13:00:00", kJune10},
        {"2025년 6월 10일 오후 1:00", kJune10},
        {"2025.06.10", kJune10 - 13 * 3600},
        {"2025-06-10 오후 13:00:00", std::nullopt},
        {"2025.13.10 13:00", std::nullopt},
        {"2025년 06월 10일 13시", std::nullopt},
        {"20250.06.10 13:00", std::nullopt},
        {"2025-06.10 13:00", std::nullopt},
        {"2025.06.10X 13:00", std::nullopt},
        {"어제 오후", std::nullopt},
        {"", std::nullopt},
    };
    // Each text is parsed alone; the optional comparison checks both the refusals and the exact
    // seconds.
    for (const Case& c : cases) EXPECT_EQ(parse_feed_date(c.text), c.time) << c.text;
}

// plain_title strips markup and decodes references, folds runs of spaces, tabs and newlines into
// one space and trims the ends, drops control characters, and puts U+FFFD (EF BF BD) for invalid
// bytes and for references to code point 0 or past U+10FFFF. References it does not know, or
// without their closing ';', stay as written.
TEST(FeedText, TitlesBecomePlainText) {
    struct Case {
        const char* html;
        const char* plain;
    };
    // A "<" counts as markup only when an HTML element name follows, matched without regard to
    // case (Span closes with SPAN), so titles that bracket a programme or film name in angle
    // brackets keep them, and "a<b" stays text because no tag is formed.
    const Case cases[] = {
        {"<b>속보</b> 국회 &amp; 정부", "속보 국회 & 정부"},
        {"  여러\n줄\t제목  ", "여러 줄 제목"},
        {"&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"},
        {"a<script>x</script>b", "axb"},
        {"&#54620;&#xAE00; &quot;인용&quot; &hellip;", "한글 \"인용\" …"},
        {"줄<br/>바꿈<!-- 주석 -->끝", "줄 바꿈끝"},
        {"1 < 2 &unknown; &#0; &#x110000;", "1 < 2 &unknown; \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"제어\x01\x7f문자", "제어문자"},
        {"\xff 깨짐", "\xEF\xBF\xBD 깨짐"},
        // Every named reference of HTML's table, numeric ones in either case of hex.
        {"&middot;&nbsp;&hellip;&lsquo;&rsquo;&NotEqualTilde;&frac34;", "· …‘’≂̸¾"},
        {"&#X41;&#x42;&#67;&#XAC00;", "ABC가"},
        {"a & b &amp c &nosuch; d", "a & b &amp c &nosuch; d"},
        // Only HTML's elements are markup; other angle brackets are the title's own.
        {"MBC <PD수첩> 추적", "MBC <PD수첩> 추적"},
        {"영화 <기생충> <b>재개봉</b>", "영화 <기생충> 재개봉"},
        {"<2026 경제전망> 발표", "<2026 경제전망> 발표"},
        {"<MBC> <Span class=x>뉴스</SPAN> <a href='/x'>링크</a>", "<MBC> 뉴스 링크"},
        {"a<b 열린 꺾쇠", "a<b 열린 꺾쇠"},
        // A quoted attribute value may hold ">"; a quote left open ends at the first ">".
        {"<img src=\"cat.jpg\" alt=\"cat<br />dog\">고양이", "고양이"},
        {"<a title='a > b' href=x>링크</a> 끝", "링크 끝"},
        {"<b title=\"열린 따옴표>제목</b>", "제목"},
        {"<a href=x'y>링크</a>", "링크"},
    };
    // After the table, the second argument of plain_title is a byte limit: each Hangul syllable is
    // three UTF-8 bytes, so 7 bytes hold two syllables (6) and the third, which would need 9, is
    // dropped whole rather than split.
    for (const Case& c : cases) EXPECT_EQ(plain_title(c.html), c.plain) << c.html;
    // A long title is cut on a character boundary.
    EXPECT_EQ(plain_title("가나다", 7), "가나");
}

// The entity table holds the full HTML list, over 2000 names. find_html_entity is case-sensitive,
// takes the name without its ';', returns null when absent, and the entry's first member holds the
// first code point; some names stand for two, as &NotEqualTilde; does.
TEST(FeedText, TheWholeTableOfHtmlReferencesIsKnown) {
    EXPECT_GE(html_entity_count(), 2000u);
    const HtmlEntity* middot = find_html_entity("middot");
    ASSERT_NE(middot, nullptr);
    EXPECT_EQ(middot->first, U'\u00B7');
    EXPECT_EQ(find_html_entity("Middot"), nullptr);
    EXPECT_EQ(find_html_entity("middot;"), nullptr);
}

// prepare_feed_xml rewrites a feed so a plain XML parser reads it without a DTD: the declaration
// and any BOM or whitespace before it are removed, HTML named references become hex numeric ones
// while XML's five stay, stray '&' and a '<' inside an attribute are escaped, and CDATA, comments
// and processing instructions pass untouched. Control characters and U+FFFE are dropped while a
// tab is kept, and numeric references to zero, a surrogate or a number too large become &#xfffd;.
TEST(FeedXml, MakesWildFeedsReadableXmlWithoutADtd) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In the DOCTYPE case the "] >" inside a comment does not end the internal subset; entity a's
    // text is expanded with b inside it, and the result is then escaped, so A<&b;> becomes
    // A&lt;B&#xb7;&gt; in both the attribute and the element. The self-referring entity s yields
    // eight "s" characters and then stops.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"euc-kr\"?><a>x</a>", "<a>x</a>"},
        {"\xEF\xBB\xBF<a>x</a>", "<a>x</a>"},
        {"\r\n  <?xml version=\"1.0\"?>\n<a>x</a>", "\n<a>x</a>"},
        {"<a>&middot;&nbsp;&amp;&lt;&gt;&quot;&apos;</a>",
         "<a>&#xb7;&#xa0;&amp;&lt;&gt;&quot;&apos;</a>"},
        {"<a>&NotEqualTilde;</a>", "<a>&#x2242;&#x338;</a>"},
        {"<a>&#X41;&#65;&#x0;&#xD800;&#99999999999;</a>",
         "<a>&#x41;&#x41;&#xfffd;&#xfffd;&#xfffd;</a>"},
        {"<a>R&D & &; &#; &#xZZ; &nosuch; &x</a>",
         "<a>R&amp;D &amp; &amp;; &amp;#; &amp;#xZZ; &amp;nosuch; &amp;x</a>"},
        {"<a href=\"?id=2&sec=pol&amp;x=1\" t='a<b'>y</a>",
         "<a href=\"?id=2&amp;sec=pol&amp;x=1\" t='a&lt;b'>y</a>"},
        {"<a><![CDATA[& <b>]]><!-- & --><?pi & ?></a>",
         "<a><![CDATA[& <b>]]><!-- & --><?pi & ?></a>"},
        {"<a>ctl\x01\x1f\xEF\xBF\xBEok\t</a>", "<a>ctlok\t</a>"},
        // Internal entities are put in as text; an external one stands for nothing.
        {"<!DOCTYPE rss [<!-- ] > --><!ENTITY a \"A<&b;>\"><!ENTITY b 'B&middot;'>"
         "<!ENTITY x SYSTEM \"file:///etc/passwd\"><!ENTITY % p \"P\">]><a t=\"&a;\">&a;&x;</a>",
         "<a t=\"A&lt;B&#xb7;&gt;\">A&lt;B&#xb7;&gt;</a>"},
        {"<!DOCTYPE rss SYSTEM \"http://x.test/rss.dtd\"><a>&nbsp;</a>", "<a>&#xa0;</a>"},
        // An entity that refers to itself ends.
        {"<!DOCTYPE a [<!ENTITY s \"s&s;\">]><a>&s;</a>", "<a>ssssssss</a>"},
    };
    // The second argument is the output limit in bytes; 1 << 20 is 1,048,576, far above any case
    // in the table.
    for (const Case& c : cases) EXPECT_EQ(prepare_feed_xml(c.in, 1 << 20), c.out) << c.in;

    // Entities count against the limit as they are put in, entities of nothing too.
    std::string flood = "<!DOCTYPE a [<!ENTITY e \"" + std::string(1000, 'e') + "\">]><a>";
    // 1000 references to a 1000-character entity expand to 1,000,000 bytes, so the result is
    // nullopt under a 100000 limit and succeeds under 2000000.
    for (int i = 0; i < 1000; ++i) flood += "&e;";
    EXPECT_EQ(prepare_feed_xml(flood + "</a>", 100000), std::nullopt);
    EXPECT_NE(prepare_feed_xml(flood + "</a>", 2000000), std::nullopt);
    // Eight levels, b through i, each hold ten references to the level below, so &i; stands for
    // 10^8 references to the empty entity a. The output would be empty, yet the call fails under 1
    // << 20, because each expansion is counted even when it adds no text.
    std::string nothing = "<!DOCTYPE a [<!ENTITY a \"\">";
    for (char c = 'b'; c <= 'i'; ++c) {
        nothing += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i)
            nothing += "&" + std::string(1, static_cast<char>(c - 1)) + ";";
        nothing += "\">";
    }
    EXPECT_EQ(prepare_feed_xml(nothing + "]><a>&i;</a>", 1 << 20), std::nullopt);
}

// feed_charset looks at a byte-order mark first, then the Content-Type charset parameter (quotes
// removed), then the XML declaration, and otherwise answers UTF-8; names come back lower-cased.
// First bytes of "<" followed by a zero, or a zero before "<", mark UTF-16 whatever the header
// says, and a header naming UTF-16 with no mark gives big-endian.
TEST(FeedText, CharsetFromBomHeaderThenDeclaration) {
    const std::string euc = "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><rss/>";
    EXPECT_EQ(feed_charset("text/xml", euc), "euc-kr");
    EXPECT_EQ(feed_charset("text/xml; charset=\"UTF-8\"", euc), "utf-8");
    EXPECT_EQ(feed_charset("", "\xEF\xBB\xBF" + euc), "utf-8");
    EXPECT_EQ(feed_charset("application/rss+xml", "<rss/>"), "utf-8");
    EXPECT_EQ(feed_charset("", "<?xml version='1.0' encoding='windows-1252'?>"), "windows-1252");
    // UTF-16 by its first bytes (XML's Appendix F), whatever a header says.
    EXPECT_EQ(feed_charset("text/xml; charset=utf-8", std::string("<\0r\0", 4)), "utf-16le");
    EXPECT_EQ(feed_charset("", std::string("\0<\0?", 4)), "utf-16be");
    EXPECT_EQ(feed_charset("text/xml; charset=utf-16", "\xFF\xFE<\0"), "utf-16le");
    EXPECT_EQ(feed_charset("text/xml; charset=utf-16", "x"), "utf-16be");
    // What to try when the bytes are not valid in the named charset.
    using List = std::vector<std::string>;
    // feed_charsets lists what to try in order, starting with feed_charset's answer: a declaration
    // that disagrees with the header comes next, a Korean charset is followed by UTF-8, a
    // non-Korean one by cp949 then UTF-8, no information at all gives UTF-8 then cp949, and a
    // UTF-16 mark leaves no alternative.
    EXPECT_EQ(feed_charsets("text/xml; charset=utf-8", euc), (List{"utf-8", "euc-kr"}));
    EXPECT_EQ(feed_charsets("", "<rss/>"), (List{"utf-8", "cp949"}));
    EXPECT_EQ(feed_charsets("text/xml; charset=ks_c_5601-1987", euc),
              (List{"ks_c_5601-1987", "utf-8"}));
    EXPECT_EQ(feed_charsets("text/xml; charset=iso-8859-1", "<rss/>"),
              (List{"iso-8859-1", "cp949", "utf-8"}));
    EXPECT_EQ(feed_charsets("text/xml; charset=euc-kr", "\xFF\xFE<\0"), (List{"utf-16le"}));
    // The check ignores case, so the upper-case alias KS_C_5601-1987 counts as Korean.
    EXPECT_TRUE(is_korean_charset("KS_C_5601-1987"));
    EXPECT_FALSE(is_korean_charset("iso-8859-1"));
}

// Without the third argument, bytes invalid in the charset become U+FFFD, one per byte here, so
// two bytes give two replacement characters, and a UTF-8 BOM is dropped. With the third argument
// true any invalid byte makes the whole result nullopt, and a charset the decoder does not handle
// (windows-1252 here) gives nullopt as well.
TEST(FeedText, DecodingNeverLetsInvalidBytesThrough) {
    // "가" in CP949 is B0 A1; read as UTF-8 those bytes are invalid.
    EXPECT_EQ(decode_feed_body("euc-kr", "\xB0\xA1"), "가");
    EXPECT_EQ(decode_feed_body("utf-8", "\xB0\xA1"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(decode_feed_body("utf-8", "\xEF\xBB\xBF가"), "가");
    EXPECT_EQ(decode_feed_body("windows-1252", "x"), std::nullopt);
    EXPECT_EQ(decode_feed_body("utf-8", "\xB0\xA1", true), std::nullopt);
    EXPECT_EQ(decode_feed_body("euc-kr", "\xB0\xA1", true), "가");
    EXPECT_EQ(decode_feed_body("euc-kr", "\xEA\xB0\x80", true), std::nullopt);
}

// The followed list is feeds.res in CP949, one address|title|site record per CRLF line. add
// returns true for an address already followed without writing anything and false for one that is
// not http or https. A '|' inside an address is written as %7C, and one inside a title comes back
// on read as a full-width bar, as feeds[0] shows, so the field separator stays unambiguous.
TEST(FollowedFeeds, KeepsOneLinePerAddressAsCp949RecordsAndSurvivesBadLines) {
    TempDir dir;
    FollowedFeedsFile file(dir.path());
    EXPECT_TRUE(file.read().empty());
    ASSERT_TRUE(file.add({"http://news.test/rss?a=1|2", "한국일보|경제", "http://news.test/"}));
    ASSERT_TRUE(file.add({"https://b.test/atom", "", ""}));
    // Following again writes nothing; an address that is not http(s) is refused.
    EXPECT_TRUE(file.add({"http://news.test/rss?a=1|2", "other", ""}));
    EXPECT_FALSE(file.add({"file:///etc/passwd", "x", ""}));
    EXPECT_FALSE(file.add({"javascript:alert(1)", "x", ""}));
    // Only two records: the repeated add and the refused ones left the file as it was, and the
    // title field is written in CP949 rather than UTF-8.
    EXPECT_EQ(file_bytes(dir.path() / "feeds.res"),
              "http://news.test/rss?a=1%7C2|\xC7\xD1\xB1\xB9\xC0\xCF\xBA\xB8\xA3\xFC"
              "\xB0\xE6\xC1\xA6|http://news.test/\r\n"
              "https://b.test/atom||\r\n");

    // Lines someone broke by hand are skipped, not fatal.
    {
        // Appended by hand: a line without an http(s) address, a blank line and a second record
        // for an address already followed; read still yields just the two followed feeds.
        std::ofstream out(dir.path() / "feeds.res", std::ios::binary | std::ios::app);
        out << "not an address|x|y\r\n\r\nhttps://b.test/atom|dup|\r\n";
    }
    std::vector<FollowedFeed> feeds = file.read();
    ASSERT_EQ(feeds.size(), 2u);
    EXPECT_EQ(feeds[0], (FollowedFeed{"http://news.test/rss?a=1%7C2", "한국일보｜경제",
                                      "http://news.test/"}));
    ASSERT_TRUE(file.update({"https://b.test/atom", "이름", "https://b.test/"}));
    // remove takes the address with its raw '|' and still finds the record stored with %7C.
    ASSERT_TRUE(file.remove("http://news.test/rss?a=1|2"));
    feeds = file.read();
    ASSERT_EQ(feeds.size(), 1u);
    EXPECT_EQ(feeds[0], (FollowedFeed{"https://b.test/atom", "이름", "https://b.test/"}));
    // The hand-made line that is not a feed stays as it was.
    EXPECT_NE(file_bytes(dir.path() / "feeds.res").find("not an address|x|y\r\n"),
              std::string::npos);
    // Several feeds named in one rewrite, each in its place; an address not followed changes
    // nothing.
    ASSERT_TRUE(file.add({"http://c.test/rss", "", ""}));
    // A list update changes each followed feed where its record stands and passes over addresses
    // not followed; it returns true when at least one matched and false when none did, as the last
    // call shows.
    ASSERT_TRUE(
        file.update(std::vector<FollowedFeed>{{"http://c.test/rss", "씨일보", "http://c.test/"},
                                              {"https://b.test/atom", "비일보", ""},
                                              {"http://none.test/", "없음", ""}}));
    // b's record now comes before c's because the first record was removed and c was appended
    // after b.
    EXPECT_EQ(file.read(),
              (std::vector<FollowedFeed>{{"https://b.test/atom", "비일보", ""},
                                         {"http://c.test/rss", "씨일보", "http://c.test/"}}));
    EXPECT_FALSE(file.update(std::vector<FollowedFeed>{{"http://none.test/", "없음", ""}}));
}

// move rewrites only the address field of one record, so title bytes, site field and other lines
// stay byte for byte; the new address's '|' is percent-encoded as add does.
TEST(FollowedFeeds, AMovedFeedChangesOnlyItsAddressKeepingTheFilesBytes) {
    TempDir dir;
    const std::string before =
        "http://old.test/rss|\xC7\xD1\xBA\xFB\xC0\xCF\xBA\xB8|http://old.test/\r\n"
        "https://b.test/atom|\xBB\xF5\xBA\xAE|\r\n";
    std::ofstream(dir.path() / "feeds.res", std::ios::binary) << before;
    FollowedFeedsFile file(dir.path());
    // Refused, with the file as it was: not followed, not http(s), or followed already.
    EXPECT_FALSE(file.move("http://none.test/rss", "https://new.test/rss"));
    EXPECT_FALSE(file.move("http://old.test/rss", "file:///etc/passwd"));
    EXPECT_FALSE(file.move("http://old.test/rss", "https://b.test/atom"));
    // None of the three refused moves touched the file.
    EXPECT_EQ(file_bytes(file.path()), before);

    ASSERT_TRUE(file.move("http://old.test/rss", "https://new.test/rss?a|b"));
    EXPECT_EQ(file_bytes(file.path()),
              "https://new.test/rss?a%7Cb|\xC7\xD1\xBA\xFB\xC0\xCF\xBA\xB8|http://old.test/\r\n"
              "https://b.test/atom|\xBB\xF5\xBA\xAE|\r\n");
}

// Each test gets a fresh TempDir whose followed file lists A and two feeds of paper B that share
// one site, so a site filter covers both B feeds while an address filter picks one.
class FeedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        FollowedFeedsFile file(dir.path());
        ASSERT_TRUE(file.add({kA, "A일보", "http://a.test/"}));
        ASSERT_TRUE(file.add({kB, "B신문", "http://b.test/"}));
        ASSERT_TRUE(file.add({kB2, "B신문 경제", "http://b.test/"}));
    }
    // Keeps only the titles, in the order given, so expectations compare ordering directly.
    static std::vector<std::string> titles(const std::vector<Headline>& headlines) {
        std::vector<std::string> out;
        for (const Headline& h : headlines) out.push_back(h.title);
        return out;
    }

    static constexpr const char* kA = "http://a.test/rss";
    static constexpr const char* kB = "http://b.test/rss";
    static constexpr const char* kB2 = "http://b.test/economy.xml";
    TempDir dir;
};

// store_items(feed, items, etag, last_modified, now, next_fetch) returns how many headlines it
// added. Within a feed an item is known by its guid, else its link, else its title; an item with
// none of these is not stored.
TEST_F(FeedStoreTest, RefreshAddsOnlyUnseenItemsByIdLinkOrTitleAndKeepsReadState) {
    FeedStore store(dir.path());
    // The store builds one state per followed feed when it opens.
    ASSERT_EQ(store.states().size(), 3u);
    const std::vector<FeedItem> first = {
        {"g2", "둘째", "http://a.test/2", kJune10 + 60},
        {"g1", "첫째", "http://a.test/1", kJune10},
        {"", "링크만", "http://a.test/3", kJune10 - 60},
        {"", "제목만", "", kJune10 - 120},
        // The same guid twice in one document is one headline.
        {"g1", "첫째 (다시)", "http://a.test/1", kJune10},
        {"", "", "", 0},
    };
    // Six items give 4: the repeated g1 and the item with no guid, link or title are dropped, and
    // the board lists the rest newest first by time.
    EXPECT_EQ(store.store_items(kA, first, "\"v1\"", "", kJune10 + 100, kJune10 + 1900), 4);
    std::vector<Headline> board = store.headlines({});
    // The first of the duplicates, as and where the feed lists it, is kept.
    EXPECT_EQ(titles(board), (std::vector<std::string>{"둘째", "첫째", "링크만", "제목만"}));
    EXPECT_EQ(board[0].feed_title, "A일보");
    EXPECT_EQ(board[0].time, kJune10 + 60);
    // Marks 첫째 read before the second answer arrives.
    ASSERT_TRUE(store.mark_read(board[1].id));

    // The next answer carries one new item, a changed title and an item without a time.
    const std::vector<FeedItem> second = {
        {"g3", "셋째", "http://a.test/4", 0},
        {"g2", "둘째 (수정)", "http://a.test/2", kJune10 + 60},
        {"g1", "첫째", "http://a.test/1", kJune10},
        {"", "링크만", "http://a.test/3", kJune10 - 60},
    };
    // Only g3 is new, so 1. g2's changed title replaces the stored one in place, 첫째 keeps its read
    // state, and 제목만 stays listed though the answer omits it. The feed now totals 5 headlines, 4
    // of them unread, and this answer's etag and next fetch time replace the first's.
    EXPECT_EQ(store.store_items(kA, second, "\"v2\"", "", kJune10 + 2000, kJune10 + 3800), 1);
    board = store.headlines({});
    EXPECT_EQ(titles(board),
              (std::vector<std::string>{"셋째", "둘째 (수정)", "첫째", "링크만", "제목만"}));
    // An item without a time takes the time it was first seen.
    EXPECT_EQ(board[0].time, kJune10 + 2000);
    EXPECT_TRUE(board[2].read);
    EXPECT_EQ(store.unread_count(), 4);
    const std::optional<FeedState> state = store.state(kA);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->etag, "\"v2\"");
    EXPECT_EQ(state->next_fetch, kJune10 + 3800);
    EXPECT_EQ(state->total, 5);
}

// A time later than now, a year ahead for a1, is stored as now, so A 기사 sorts first. The filter
// holds a feed address, a site and an unread-only flag: an address picks one feed and a site picks
// every feed of that paper.
TEST_F(FeedStoreTest, FutureTimesAreNowAndFiltersCoverFeedAndPaper) {
    FeedStore store(dir.path());
    const FeedTime now = kJune10 + 1000;
    store.store_items(kA, {{"a1", "A 기사", "http://a.test/1", now + 86400 * 365}}, "", "", now, 0);
    store.store_items(kB, {{"b1", "B 기사", "http://b.test/1", kJune10}}, "", "", now, 0);
    store.store_items(kB2, {{"b1", "B 경제", "http://b.test/e1", kJune10 + 10}}, "", "", now, 0);
    EXPECT_EQ(titles(store.headlines({})),
              (std::vector<std::string>{"A 기사", "B 경제", "B 기사"}));
    EXPECT_EQ(store.headlines({})[0].time, now);
    EXPECT_EQ(titles(store.headlines({kB, "", false})), (std::vector<std::string>{"B 기사"}));
    EXPECT_EQ(titles(store.headlines({"", "http://b.test/", false})),
              (std::vector<std::string>{"B 경제", "B 기사"}));
    // With both numbers 1 the call skips one headline and returns one, the second newest.
    EXPECT_EQ(titles(store.headlines({}, 1, 1)), (std::vector<std::string>{"B 경제"}));

    // Marks the two unread headlines of paper B and returns 2; unread_counts then lists only feeds
    // that still have something unread.
    EXPECT_EQ(store.mark_all_read({"", "http://b.test/", false}), 2);
    EXPECT_EQ(titles(store.headlines({"", "", true})), (std::vector<std::string>{"A 기사"}));
    EXPECT_EQ(store.unread_counts(), (std::map<std::string, int>{{kA, 1}}));
    EXPECT_EQ(store.mark_all_read({}), 1);
    EXPECT_EQ(store.unread_count(), 0);
}

// Headlines from several feeds are grouped into stories. The board shows one row per story, here
// the copy stored first, and names the other feeds' titles in other_papers.
TEST_F(FeedStoreTest, OneStoryInTwoFeedsShowsOnceNamingBothAndIsReadInBoth) {
    FeedStore store(dir.path());
    store.store_items(kA,
                      {{"a1", "국회 예산안 처리", "http://a.test/1?utm_source=rss", kJune10},
                       {"a2", "A 단독", "http://a.test/2", kJune10 - 60}},
                      "", "", kJune10, 0);
    // B carries A's article by its link, and a story of its own under two feeds of one paper:
    // two headlines added, one of them news.
    int stories = -1;
    // b1's link equals a1's once utm_source and fbclid are dropped, so it joins a1's story, while
    // b2 starts a story of its own. Both are new headlines (2) but only one is a new story,
    // reported through the last argument.
    EXPECT_EQ(
        store.store_items(kB,
                          {{"b1", "국회, 예산안 처리", "http://a.test/1?fbclid=q", kJune10 + 5},
                           {"b2", "B 경제 소식", "http://b.test/9", kJune10 - 120}},
                          "", "", kJune10 + 10, 0, "", &stories),
        2);
    EXPECT_EQ(stories, 1);
    // e1 has b2's title and the same site within a day, so it joins b2's story under the second B
    // feed.
    store.store_items(kB2, {{"e1", "B 경제 소식", "http://b.test/economy/9", kJune10 - 100}}, "",
                      "", kJune10 + 10, 0);
    std::vector<Headline> board = store.headlines({});
    ASSERT_EQ(titles(board),
              (std::vector<std::string>{"국회 예산안 처리", "A 단독", "B 경제 소식"}));
    EXPECT_EQ(board[0].feed_title, "A일보");
    EXPECT_EQ(board[0].other_papers, (std::vector<std::string>{"B신문"}));
    EXPECT_EQ(board[2].other_papers, (std::vector<std::string>{"B신문 경제"}));
    // Three stories are unread although five headlines are: unread_count counts stories.
    EXPECT_EQ(store.unread_count(), 3);
    // Each paper's own list shows its copy, naming the other paper.
    const std::vector<Headline> only_b = store.headlines({kB, "", false});
    ASSERT_EQ(titles(only_b), (std::vector<std::string>{"국회, 예산안 처리", "B 경제 소식"}));
    EXPECT_EQ(only_b[0].other_papers, (std::vector<std::string>{"A일보"}));
    EXPECT_EQ(titles(store.headlines({"", "http://b.test/", false})),
              (std::vector<std::string>{"국회, 예산안 처리", "B 경제 소식"}));

    // Read in one, read in both; a paper that brings a read story later brings it read.
    ASSERT_TRUE(store.mark_read(only_b[0].id));
    EXPECT_TRUE(store.headlines({})[0].read);
    EXPECT_EQ(store.unread_counts(), (std::map<std::string, int>{{kA, 1}, {kB, 1}, {kB2, 1}}));
    // Marking kB2 read changes e1 and, through their shared story, b2 in kB, so 2 rows change and
    // only A 단독 stays unread.
    EXPECT_EQ(store.mark_all_read({kB2, "", false}), 2);
    EXPECT_EQ(store.unread_count(), 1);
    // Unfollowing the paper the story came from first leaves it with the other.
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).remove(kA));
    store.sync_feeds(FollowedFeedsFile(dir.path()).read());
    board = store.headlines({});
    ASSERT_EQ(titles(board), (std::vector<std::string>{"국회, 예산안 처리", "B 경제 소식"}));
    EXPECT_TRUE(board[0].other_papers.empty());
    EXPECT_TRUE(board[0].read);
}

// search ranks title hits above description hits, matches Korean words with a following particle
// or by a single syllable anywhere in a word, matches Latin words whole and without case, treats a
// comma as "or", and returns a story carried by two papers once.
TEST_F(FeedStoreTest, SearchFindsWordsInTitlesAndDescriptionsBestFirstWithinThePaper) {
    FeedStore store(dir.path());
    // Builds an item with an optional description and link; the link lets a1 and b2 below share
    // one story.
    auto item = [](const char* id, const char* title, FeedTime time, const char* description = "",
                   std::string link = "") {
        FeedItem i{id, title, link, time};
        i.description = description;
        return i;
    };
    store.store_items(
        kA,
        {item("a1", "국회 예산안 본회의 통과", kJune10, "여야 합의", "http://a.test/1"),
         item("a2", "국회는 오늘 휴회", kJune10 - 100),
         item("a3", "날씨 맑음", kJune10 - 50, "국회 앞 집회로 교통 혼잡"),
         item("a4", "AI 반도체 수출 증가", kJune10 - 200),
         item("a5", "건물 붕괴 사고", kJune10 - 300), item("a6", "물가 상승", kJune10 - 400),
         item("a7", "MAIN street parade", kJune10 - 500), item("a8", "속보", kJune10 - 1000)},
        "", "", kJune10, 0);
    store.store_items(kB,
                      {item("b1", "국회 예산안 처리 지연", kJune10 - 10),
                       item("b2", "국회 예산안 본회의 통과", kJune10 - 20, "", "http://a.test/1"),
                       item("b3", "속보", kJune10 - 5)},
                      "", "", kJune10, 0);
    // words is the query and feed the address filter; unordered cases compare as sorted lists
    // because hits of equal rank may come in any order.
    const struct {
        const char* words;
        const char* feed;
        std::vector<std::string> found;  // in order; sorted when `ordered` is false
        bool ordered;
    } cases[] = {
        // The word in a title weighs more than in a description.
        {"국회 날씨", "", {"날씨 맑음"}, true},
        {"휴회", "", {"국회는 오늘 휴회"}, true},
        // A particle after the word, and the word with its particle.
        {"국회는", "", {"국회는 오늘 휴회"}, true},
        // Each word anywhere, in any order.
        {"본회의 예산안", "", {"국회 예산안 본회의 통과"}, true},
        // One syllable: at the start, in the middle and at the end of a word.
        {"물", "", {"건물 붕괴 사고", "물가 상승"}, false},
        {"회",
         "",
         {"국회 예산안 본회의 통과", "국회 예산안 처리 지연", "국회는 오늘 휴회", "날씨 맑음"},
         false},
        // Latin words whole and without case; mixed with Korean.
        {"ai", "", {"AI 반도체 수출 증가"}, true},
        {"AI 수출", "", {"AI 반도체 수출 증가"}, true},
        {"parade", "", {"MAIN street parade"}, true},
        // Alternatives.
        {"본회의, 물가", "", {"국회 예산안 본회의 통과", "물가 상승"}, false},
        // Within the paper chosen: B's copy of the shared story.
        {"국회", kB, {"국회 예산안 본회의 통과", "국회 예산안 처리 지연"}, false},
        {"휴회", kB, {}, true},
        // Equal matches, newer first.
        {"속보", "", {"속보", "속보"}, true},
        {"!!", "", {}, true},
        {"", "", {}, true},
        {"\"국회\" OR", "", {}, true},
    };
    for (const auto& c : cases) {
        // An empty site and false unread flag leave only the feed address to narrow the search.
        std::vector<std::string> found = titles(store.search(c.words, {c.feed, "", false}));
        std::vector<std::string> wanted = c.found;
        if (!c.ordered) {
            std::sort(found.begin(), found.end());
            std::sort(wanted.begin(), wanted.end());
        }
        EXPECT_EQ(found, wanted) << c.words << " in " << c.feed;
    }
    // Title matches before the description's.
    const std::vector<Headline> parliament = store.search("국회");
    ASSERT_EQ(parliament.size(), 4u);
    EXPECT_EQ(parliament.back().title, "날씨 맑음");
    EXPECT_EQ(parliament.back().description, "국회 앞 집회로 교통 혼잡");
    // The story two papers carry comes once, naming both.
    const std::vector<Headline> plenary = store.search("본회의");
    ASSERT_EQ(plenary.size(), 1u);
    ASSERT_EQ(plenary[0].other_papers.size(), 1u);
    EXPECT_EQ(std::set<std::string>({plenary[0].feed_title, plenary[0].other_papers[0]}),
              (std::set<std::string>{"A일보", "B신문"}));
    // The two 속보 titles rank equal; b3 is 995 seconds newer than a8, so B신문's comes first.
    const std::vector<Headline> newest = store.search("속보");
    ASSERT_EQ(newest.size(), 2u);
    EXPECT_EQ(newest[0].feed_title, "B신문");
}

TEST_F(FeedStoreTest, TheSearchFollowsChangedAndRemovedHeadlines) {
    FeedStore store(dir.path());
    const FeedTime old = kJune10 - 90 * 86400;
    store.store_items(kA, {{"a1", "반도체 수출", "", kJune10}, {"a2", "옛 기사 경제", "", old}}, "",
                      "", kJune10, 0);
    // Stored headlines are indexed a slice at a time, or by the search itself.
    EXPECT_EQ(store.index_pending(1), 1);
    EXPECT_EQ(titles(store.search("수출")), (std::vector<std::string>{"반도체 수출"}));
    EXPECT_EQ(store.index_pending(), 0);
    // The feed renames its item and drops the old one, which is then pruned.
    store.store_items(kA, {{"a1", "반도체 수입", "", kJune10}}, "", "", kJune10 + 60, 0);
    EXPECT_TRUE(store.search("수출").empty());
    EXPECT_EQ(titles(store.search("수입")), (std::vector<std::string>{"반도체 수입"}));
    // a2 is older than the 30-day cutoff and no longer carried, so prune removes it (1) and its
    // words leave the index.
    EXPECT_EQ(store.prune(kJune10 - 30 * 86400), 1);
    EXPECT_TRUE(store.search("경제").empty());
    // Unfollowing takes the feed's headlines out of the search.
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).remove(kA));
    store.sync_feeds(FollowedFeedsFile(dir.path()).read());
    EXPECT_TRUE(store.search("반도체").empty());
    // Only headlines that start a story are news after an id.
    const std::int64_t before = store.newest_id();
    store.store_items(kB, {{"b1", "새 소식", "http://x.test/1", kJune10}}, "", "", kJune10, 0);
    store.store_items(kB2, {{"e1", "같은 소식", "http://x.test/1", kJune10}}, "", "", kJune10, 0);
    EXPECT_EQ(titles(store.headlines_after(before)), (std::vector<std::string>{"새 소식"}));
}

// A store the program wrote before stories: its tables as they were then.
void write_first_layout_store(const std::filesystem::path& file) {
    // Builds by raw SQL the layout at user_version 1: only feeds and headlines, with read and
    // present flags per headline. Headline 3, in feed B, is read, no longer present, and links to
    // a1's article with a tracking parameter added.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    const char* const sql =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE feeds(id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE,"
        " title TEXT NOT NULL DEFAULT '', site TEXT NOT NULL DEFAULT '', etag TEXT NOT NULL DEFAULT"
        " '', last_modified TEXT NOT NULL DEFAULT '', failures INTEGER NOT NULL DEFAULT 0,"
        " last_error TEXT NOT NULL DEFAULT '', last_attempt INTEGER NOT NULL DEFAULT 0,"
        " last_success INTEGER NOT NULL DEFAULT 0, next_fetch INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE headlines(id INTEGER PRIMARY KEY, feed INTEGER NOT NULL, ident TEXT NOT NULL,"
        " title TEXT NOT NULL, link TEXT NOT NULL, time INTEGER NOT NULL, read INTEGER NOT NULL"
        " DEFAULT 0, present INTEGER NOT NULL DEFAULT 1, UNIQUE(feed, ident));"
        "CREATE INDEX headlines_by_time ON headlines(time DESC, id DESC);"
        "CREATE INDEX headlines_by_feed ON headlines(feed, time DESC, id DESC);"
        "CREATE INDEX headlines_unread ON headlines(feed) WHERE read = 0;"
        "INSERT INTO feeds VALUES(1, 'http://a.test/rss', 'A일보', 'http://a.test/', '\"ea\"', '',"
        " 0, '', 1749528000, 1749528000, 1749529800);"
        "INSERT INTO feeds VALUES(2, 'http://b.test/rss', 'B신문', 'http://b.test/', '', '', 2,"
        " '서버 응답 500', 1749528000, 0, 1749535200);"
        "INSERT INTO headlines VALUES(1, 1, 'id:a1', '국회 예산안', 'http://a.test/1', 1749528000,"
        " 0, 1);"
        "INSERT INTO headlines VALUES(2, 1, 'id:a2', 'A 단독', 'http://a.test/2', 1749527000, 1,"
        " 1);"
        "INSERT INTO headlines VALUES(3, 2, 'id:b1', '국회 예산안', 'http://a.test/1?utm_medium=x',"
        " 1749528100, 1, 0);"
        "PRAGMA user_version=1;";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The store is opened twice to show that the carry-over leaves a store the next opening takes as
// it is, neither opening rebuilding. Headline 3 joins headline 1's story by link, so the story is
// read in A too and names B, and totals count each feed's stored headlines, present or not.
TEST_F(FeedStoreTest, AStoreOfTheFirstLayoutIsCarriedOverWithEveryHeadline) {
    write_first_layout_store(dir.path() / FeedStore::kFileName);
    for (int opening = 0; opening < 2; ++opening) {
        FeedStore store(dir.path());
        EXPECT_FALSE(store.rebuilt()) << opening;
        std::vector<Headline> board = store.headlines({});
        ASSERT_EQ(titles(board), (std::vector<std::string>{"국회 예산안", "A 단독"})) << opening;
        // The story read in B is read in A too.
        EXPECT_TRUE(board[0].read);
        EXPECT_EQ(board[0].other_papers, (std::vector<std::string>{"B신문"}));
        EXPECT_EQ(store.state(kA)->etag, "\"ea\"");
        EXPECT_EQ(store.state(kA)->total, 2);
        EXPECT_EQ(store.state(kB)->failures, 2);
        EXPECT_EQ(store.state(kB)->total, 1);
        // Zero: the shared story is read, and A 단독 was stored read.
        EXPECT_EQ(store.unread_count(), 0);
    }
    // New headlines join the carried stories.
    FeedStore store(dir.path());
    // A new headline whose link matches the carried story joins it and arrives read; the board
    // still shows two stories.
    store.store_items(kB2, {{"e1", "x", "http://a.test/1", kJune10}}, "", "", kJune10, 0);
    EXPECT_EQ(store.headlines({}).size(), 2u);
    EXPECT_TRUE(store.headlines({kB2, "", false})[0].read);
    // The carried headlines are found by the search.
    EXPECT_EQ(titles(store.search("예산")), (std::vector<std::string>{"국회 예산안"}));
}

// prune(cutoff) removes headlines older than the cutoff that the latest answer no longer carried:
// "gone" goes, and "old" stays because the feed still lists it.
TEST_F(FeedStoreTest, PruneRemovesOnlyOldHeadlinesTheFeedNoLongerCarries) {
    FeedStore store(dir.path());
    const FeedTime old = kJune10 - 90 * 86400;
    store.store_items(
        kA, {{"new", "새", "", kJune10}, {"old", "묵은", "", old}, {"gone", "빠진", "", old}}, "",
        "", kJune10, 0);
    // The feed drops "gone" but still carries "old".
    store.store_items(kA, {{"new", "새", "", kJune10}, {"old", "묵은", "", old}}, "", "",
                      kJune10 + 60, 0);
    EXPECT_EQ(store.prune(kJune10 - 30 * 86400), 1);
    EXPECT_EQ(titles(store.headlines({})), (std::vector<std::string>{"새", "묵은"}));
    // The kept old item is not news again on the next answer.
    EXPECT_EQ(store.store_items(kA, {{"old", "묵은", "", old}}, "", "", kJune10 + 120, 0), 0);
}

TEST_F(FeedStoreTest, FollowedListRulesTheStoreAndStateSurvivesReopening) {
    {
        FeedStore store(dir.path());
        store.store_items(kB, {{"b1", "B 기사", "", kJune10}}, "\"e\"", "Tue, 10 Jun 2025", kJune10,
                          kJune10 + 1800);
        // Each failure adds one to failures and replaces last_error and next_fetch; an address the
        // store does not know returns false.
        EXPECT_TRUE(store.store_failure(kA, "응답 시간 초과", kJune10, kJune10 + 3600));
        EXPECT_TRUE(store.store_failure(kA, "서버 응답 500", kJune10, kJune10 + 7200));
        EXPECT_FALSE(store.store_failure("http://unknown.test/", "x", kJune10, 0));
    }
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).remove(kB2));
    // Reopened after kB2 is unfollowed, the store has two states, A first, with failure count,
    // error, validators and unread count kept from the first run.
    FeedStore store(dir.path());
    EXPECT_FALSE(store.rebuilt());
    const std::vector<FeedState> states = store.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].feed.address, kA);
    EXPECT_EQ(states[0].failures, 2);
    EXPECT_EQ(states[0].last_error, "서버 응답 500");
    EXPECT_EQ(states[0].next_fetch, kJune10 + 7200);
    EXPECT_EQ(states[1].etag, "\"e\"");
    EXPECT_EQ(states[1].last_modified, "Tue, 10 Jun 2025");
    EXPECT_EQ(states[1].unread, 1);
    // A success clears the failures.
    EXPECT_TRUE(store.store_not_modified(kA, kJune10 + 7200, kJune10 + 9000));
    EXPECT_EQ(store.state(kA)->failures, 0);
    EXPECT_EQ(store.state(kA)->last_error, "");

    // A moved feed keeps its headlines, read state and validators under its new address.
    const std::string moved = "https://b.test/moved";
    // move_feed refuses a target already in the store and a source not in it. On success the old
    // address is gone and the new one keeps etag and unread; the followed file is moved
    // separately, and sync_feeds then finds the feed still followed and keeps its headline.
    EXPECT_FALSE(store.move_feed(kB, kA));
    EXPECT_FALSE(store.move_feed("http://unknown.test/", moved));
    ASSERT_TRUE(store.move_feed(kB, moved));
    EXPECT_FALSE(store.state(kB));
    ASSERT_TRUE(store.state(moved));
    EXPECT_EQ(store.state(moved)->etag, "\"e\"");
    EXPECT_EQ(store.state(moved)->unread, 1);
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).move(kB, moved));
    store.sync_feeds(FollowedFeedsFile(dir.path()).read());
    EXPECT_EQ(store.headlines({}).size(), 1u);

    // Unfollowing takes the feed's headlines with it.
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).remove(moved));
    store.sync_feeds(FollowedFeedsFile(dir.path()).read());
    EXPECT_TRUE(store.headlines({}).empty());
}

// The program ends without destructors: its close sequence closes the store, which then leaves no
// log beside the file, keeps what it wrote, and fails quietly if asked for more.
TEST_F(FeedStoreTest, ClosingLeavesOnlyTheFileWithEverythingInIt) {
    // A write leaves a -wal file beside the database; close must fold it in and remove every side
    // file. After close, reads come back empty and store_items returns -1 without writing, and a
    // new store over the same folder still finds the first headline.
    FeedStore store(dir.path());
    ASSERT_EQ(store.store_items(kA, {{"a1", "A 기사", "", kJune10}}, "", "", kJune10, 0), 1);
    const std::filesystem::path file = dir.path() / FeedStore::kFileName;
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    store.close();
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(file.string() + side)) << side;
    }
    EXPECT_TRUE(store.headlines({}).empty());
    EXPECT_EQ(store.store_items(kA, {{"a2", "A 기사 2", "", kJune10}}, "", "", kJune10, 0), -1);
    EXPECT_FALSE(store.rebuilt());
    EXPECT_EQ(titles(FeedStore(dir.path()).headlines({})), std::vector<std::string>{"A 기사"});
}

TEST_F(FeedStoreTest, ADamagedDatabaseIsSetAsideAndRebuiltFromTheRecordFile) {
    // Each case replaces the database with damaged bytes, then checks that opening renames them
    // aside unchanged and starts a fresh store from the followed file.
    const std::filesystem::path db = dir.path() / FeedStore::kFileName;
    const std::string garbage(8192, 'x');
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string truncated;
    {
        FeedStore store(dir.path());
        std::vector<FeedItem> items;
        for (int i = 0; i < 300; ++i)
            items.push_back({std::to_string(i), "제목 " + std::to_string(i), "", kJune10 + i});
        store.store_items(kA, items, "", "", kJune10 + 1000, 0);
    }
    {
        // Folded into the main file, then the file cut in the middle of its pages.
        FeedStore store(dir.path());
    }
    // Read after the second store has closed, so the main file, rather than the -wal file, holds
    // the 300 headlines.
    truncated = file_bytes(db);
    // The cut copy keeps SQLite's 16-byte header string and the next 4096 bytes, so it opens as a
    // database whose pages are missing.
    truncated = "SQLite format 3" + std::string(1, '\0') + truncated.substr(16, 4096);
    const Case cases[] = {{"not a database", garbage}, {"header then garbage", truncated}};
    for (const Case& c : cases) {
        // Removes the database and its side files so each case starts from the damaged bytes
        // alone.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().rfind("feeds.db", 0) == 0)
                std::filesystem::remove(entry.path());
        }
        {
            std::ofstream out(db, std::ios::binary);
            out << c.bytes;
        }
        // Rebuilt from the followed record file: three feeds, no headlines, writable, and on disk
        // rather than in memory.
        FeedStore store(dir.path());
        EXPECT_TRUE(store.rebuilt()) << c.name;
        EXPECT_FALSE(store.in_memory()) << c.name;
        EXPECT_EQ(store.states().size(), 3u) << c.name;
        EXPECT_TRUE(store.headlines({}).empty()) << c.name;
        EXPECT_EQ(store.store_items(kA, {{"x", "다시", "", kJune10}}, "", "", kJune10, 0), 1)
            << c.name;
        // Exactly one aside file, its -wal and -shm companions not counted, must hold the damaged
        // bytes unchanged.
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("feeds.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++aside;
                EXPECT_EQ(file_bytes(entry.path()), c.bytes) << c.name;
            }
        }
        EXPECT_EQ(aside, 1) << c.name;
    }
}

// When the database path can be neither opened nor renamed, in_memory() is true, yet the store
// still knows the three feeds and accepts writes for this run.
TEST_F(FeedStoreTest, AFolderThatTakesNoFileStillGivesAStoreForThisRun) {
    // A folder in the database's place: the file can neither be opened nor renamed.
    std::filesystem::create_directory(dir.path() / FeedStore::kFileName);
    std::ofstream(dir.path() / FeedStore::kFileName / "x") << "x";
    FeedStore store(dir.path());
    EXPECT_TRUE(store.in_memory());
    EXPECT_EQ(store.states().size(), 3u);
    EXPECT_EQ(store.store_items(kA, {{"x", "제목", "", kJune10}}, "", "", kJune10, 0), 1);
}

// A program that dies at any moment of writing the marker must leave no marker, or one naming the
// feed: an empty marker found at the next start would let the feed that stopped the program run
// again.
TEST(ParseMarker, IsEitherAbsentOrNamesTheWholeFeed) {
    // begin leaves the full address in the marker and no part file behind; take_left_behind
    // returns that address and removes the marker.
    TempDir dir;
    const ParseMarker marker(dir.path());
    const std::string feed = "http://127.0.0.1/rss?id=2&sec=pol";
    marker.begin(feed);
    EXPECT_EQ(bytes_of(dir.path() / ParseMarker::kFileName), feed);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "feeds.parsing.part"));
    EXPECT_EQ(marker.take_left_behind(), feed);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ParseMarker::kFileName));

    // Died while the address was being written: only the part is there, and it names nothing.
    std::ofstream(dir.path() / "feeds.parsing.part") << "http://127";
    // A part file alone counts as no marker, since its address may be cut short; by the time end
    // returns, the folder is empty.
    EXPECT_EQ(marker.take_left_behind(), std::nullopt);
    marker.end();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RefreshPlanner, KeepsTheIntervalLimitsFetchesAndBacksOffFailingFeeds) {
    // The planner's settings are the interval, the longest back-off and how many fetches may run
    // at once.
    RefreshPlanner planner({/*interval=*/900, /*max_backoff=*/4 * 3600, /*parallel=*/2});
    FeedTime clock = kJune10;
    planner.add("a", 0);
    planner.add("b", 0);
    planner.add("c", 0);
    planner.add("late", clock + 5000);
    // Two at a time, the longest due first.
    EXPECT_EQ(planner.take_due(clock), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(planner.take_due(clock).empty());
    // succeeded returns the next fetch time, the report time plus the 900-second interval.
    EXPECT_EQ(planner.succeeded("a", clock + 2), clock + 902);
    EXPECT_EQ(planner.take_due(clock + 2), (std::vector<std::string>{"c"}));
    // A first failure also waits one interval: 903 is 3 plus 900.
    EXPECT_EQ(planner.failed("b", clock + 3), clock + 903);
    EXPECT_EQ(planner.failed("c", clock + 3), clock + 903);
    EXPECT_EQ(planner.in_flight(), 0);
    // next_due is the earliest due time among feeds not in flight, a's at 902.
    EXPECT_EQ(planner.next_due(), clock + 902);

    // "b" keeps failing: 1800, 3600, 7200, then the cap of 4 hours; the others answer.
    std::vector<FeedTime> waits;
    // Each round moves the clock to the next due time and reports every started feed. b's wait for
    // its nth failure is 900·2^(n−1), 1800 at the second, until 900·16 = 14400 meets the four-hour
    // cap; the round limit ends the loop should five waits never come.
    for (int round = 0; round < 100 && waits.size() < 5; ++round) {
        clock = planner.next_due().value();
        for (const std::string& feed : planner.take_due(clock)) {
            if (feed == "b") {
                waits.push_back(planner.failed(feed, clock) - clock);
            } else {
                planner.succeeded(feed, clock);
            }
        }
    }
    EXPECT_EQ(waits, (std::vector<FeedTime>{1800, 3600, 7200, 14400, 14400}));
    // One failure before the loop plus five in it makes 6; backoff(n) applies the same capped
    // doubling, so backoff(2) is 1800.
    EXPECT_EQ(planner.failures("b"), 6);
    EXPECT_EQ(planner.backoff(6), 4 * 3600);
    EXPECT_EQ(planner.backoff(100), 4 * 3600);
    EXPECT_EQ(planner.backoff(2), 1800);

    // Refresh now brings every feed forward; a removed feed's late report changes nothing.
    planner.make_all_due(clock);
    std::vector<std::string> started = planner.take_due(clock);
    EXPECT_EQ(started.size(), 2u);
    planner.remove(started[0]);
    EXPECT_EQ(planner.in_flight(), 1);
    EXPECT_EQ(planner.succeeded(started[0], clock), 0);
    EXPECT_EQ(planner.in_flight(), 1);
}

TEST(RefreshPlanner, FeedsDueCloseTogetherStartInOneRound) {
    // The fourth setting is a window: feeds due within 60 seconds of the first due one start
    // together, so b at +40 joins and c at +200 waits for its own time.
    RefreshPlanner planner({900, 86400, 4, 60});
    planner.add("a", kJune10);
    planner.add("b", kJune10 + 40);
    planner.add("c", kJune10 + 200);
    EXPECT_EQ(planner.take_due(kJune10), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(planner.next_due(), kJune10 + 200);
    // A short interval keeps its batch to a quarter of it.
    RefreshPlanner quick({8, 86400, 4, 60});
    quick.add("a", kJune10);
    quick.add("b", kJune10 + 2);
    quick.add("c", kJune10 + 3);
    EXPECT_EQ(quick.take_due(kJune10), (std::vector<std::string>{"a", "b"}));
}

TEST(RefreshPlanner, AShorterIntervalBringsWaitingFeedsForward) {
    // Lowering the interval to 60 at kJune10 pulls a, due at +3000, forward to +60; the feed with
    // two failures is not started with it.
    RefreshPlanner planner({3600, 86400, 4});
    planner.add("a", kJune10 + 3000);
    planner.add("failing", kJune10 + 7200, 2);
    planner.set_interval(60, kJune10);
    EXPECT_EQ(planner.next_due(), kJune10 + 60);
    EXPECT_EQ(planner.take_due(kJune10 + 60), (std::vector<std::string>{"a"}));
}

TEST(SameStory, OneLinkWithoutTrackingOrOneTitleFromOneSiteWithinADayIsOneStory) {
    struct Case {
        const char* name;
        StoryKeys a;
        StoryKeys b;
        bool same;
    };
    const auto keys = [](const char* link, const char* title, FeedTime time,
                         const char* feed_site = "") {
        return story_keys(link, title, feed_site, time);
    };
    const char* const plain = "https://news.test/article/1?id=7";
    const std::vector<Case> cases{
        {"one link", keys(plain, "가", kJune10), keys(plain, "나", kJune10 + 9 * 86400), true},
        {"utm parameters",
         keys("https://news.test/article/1?utm_source=rss&id=7&utm_medium=feed", "", kJune10),
         keys(plain, "", kJune10), true},
        {"fbclid and gclid", keys("https://news.test/article/1?fbclid=x&id=7&gclid=y", "", 0),
         keys(plain, "", 0), true},
        {"a fragment and the host's case", keys("HTTPS://News.Test/article/1?id=7#top", "", 0),
         keys(plain, "", 0), true},
        {"another parameter differs", keys("https://news.test/article/1?id=8", "", 0),
         keys(plain, "", 0), false},
        {"a path's case matters", keys("https://news.test/Article/1?id=7", "", 0),
         keys(plain, "", 0), false},
        {"a parameter that only looks like tracking",
         keys("https://news.test/article/1?id=7&utm=1", "", 0), keys(plain, "", 0), false},
        {"one title from one site",
         keys("https://www.news.test/politics/1", "국회, 예산안  처리", kJune10),
         keys("https://news.test/all/88", " 국회, 예산안 처리", kJune10 + 3600), true},
        {"one title, a day apart at most", keys("https://news.test/a", "국회 예산안 처리", kJune10),
         keys("https://news.test/b", "국회 예산안 처리", kJune10 + 86400), true},
        {"one title, more than a day apart",
         keys("https://news.test/a", "국회 예산안 처리", kJune10),
         keys("https://news.test/b", "국회 예산안 처리", kJune10 + 86401), false},
        {"one title from two sites", keys("https://a.test/1", "오늘의 날씨", kJune10),
         keys("https://b.test/1", "오늘의 날씨", kJune10), false},
        {"no link: the feed's site", keys("", "속보 제목", kJune10, "http://news.test/"),
         keys("https://news.test/9", "속보 제목", kJune10), true},
        {"nothing to go by", keys("", "", kJune10), keys("", "", kJune10), false},
    };
    // Both argument orders are checked, so the relation must not depend on which headline comes
    // first.
    for (const Case& c : cases) {
        EXPECT_EQ(same_story(c.a, c.b), c.same) << c.name;
        EXPECT_EQ(same_story(c.b, c.a), c.same) << c.name;
    }
    // When only tracking parameters were present the query goes entirely, leaving no trailing '?'.
    EXPECT_EQ(story_link_key("https://news.test/a?utm_source=x&utm_campaign=y"),
              "https://news.test/a");
    EXPECT_EQ(story_site_key("http://user@WWW.News.Test:8080/x"), "news.test");
}

// failed(feed, now, asked) waits the larger of the back-off and the server's asked wait, capped at
// the longest back-off, 86400 here. With two failures before, this third failure's back-off is
// 900·4 = 3600, longer than the 1200 asked, and even the largest asked value comes out as 86400.
TEST(RefreshPlanner, ARetryAfterLengthensAFailuresWaitWithinTheBackOffsBounds) {
    struct Case {
        int failures_before;
        std::optional<FeedTime> asked;
        FeedTime wait;
    };
    const std::vector<Case> cases{
        {0, std::nullopt, 900},
        {0, 60, 900},     // never sooner than the back-off
        {0, 3000, 3000},  // later when asked
        {2, 1200, 3600},  // the third failure's back-off is already longer
        {2, 7200, 7200},
        {0, 10 * 86400, 86400},  // never later than the cap of a day
        {0, std::numeric_limits<FeedTime>::max(), 86400},
    };
    for (const Case& c : cases) {
        RefreshPlanner planner({900, 86400, 4});
        planner.add("a", 0, c.failures_before);
        ASSERT_EQ(planner.take_due(kJune10).size(), 1u);
        EXPECT_EQ(planner.failed("a", kJune10, c.asked) - kJune10, c.wait)
            << c.failures_before << " " << c.asked.value_or(-1);
    }
}

// parse_retry_after(value, now) gives the seconds to wait: plain digits with surrounding
// whitespace, or any of the three HTTP date forms in GMT, with a past date giving 0. Signs,
// fractions, units, empty text, words, another zone, an impossible day, an unpadded hour and the
// ISO form are refused, and a number too large for FeedTime gives its largest value.
TEST(ServerHints, RetryAfterIsSecondsOrAnHttpDateInAnyOfItsThreeForms) {
    constexpr FeedTime kMax = std::numeric_limits<FeedTime>::max();
    // 2075-06-10 04:00:00 UTC, fifty years after kJune10.
    constexpr FeedTime kJune10In2075 = kJune10 + 18262LL * 86400;
    struct Case {
        const char* value;
        std::optional<FeedTime> wait;
    };
    const std::vector<Case> cases{
        {"120", 120},
        {" 120\t", 120},
        {"0", 0},
        {"Tue, 10 Jun 2025 04:02:00 GMT", 120},
        {"Tuesday, 10-Jun-25 04:02:00 GMT", 120},
        {"Tue Jun 10 04:02:00 2025", 120},
        {"Mon Jun  9 04:00:00 2025", 0},  // a date past: at once
        {"Sun, 06 Nov 1994 08:49:37 GMT", 0},
        {"Sunday, 06-Nov-94 08:49:37 GMT", 0},  // a century back, not one ahead
        {"Monday, 10-Jun-75 04:00:00 GMT", kJune10In2075 - kJune10},
        {"99999999999999999999999",
         kMax},  // past the clock: the longest wait, bounded by the caller
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1.5", std::nullopt},
        {"10s", std::nullopt},
        {"", std::nullopt},
        {"soon", std::nullopt},
        {"Tue, 10 Jun 2025 04:02:00 KST", std::nullopt},  // HTTP dates are GMT
        {"Tue, 31 Jun 2025 04:02:00 GMT", std::nullopt},
        {"Tue, 10 Jun 2025 4:02 GMT", std::nullopt},
        {"2025-06-10T04:02:00Z", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_retry_after(c.value, kJune10), c.wait) << c.value;
}

// permanent_address follows the hops from the start only while they are permanent (301 or 308) and
// returns where they lead. A temporary first hop gives "", a later one stops the walk at the
// address before it, and a chain that ends back at the start gives "".
TEST(ServerHints, AFeedMovesAfterTwoAnswersInARowFromOneNewAddressForGood) {
    const std::string a = "http://a.test/rss", b = "https://b.test/rss", c = "https://c.test/rss";
    struct Chain {
        const char* name;
        std::vector<Redirect> hops;
        std::string to;
    };
    const std::vector<Chain> chains{
        {"none", {}, ""},
        {"301", {{301, b}}, b},
        {"308", {{308, b}}, b},
        {"two permanent", {{301, b}, {308, c}}, c},
        {"permanent then temporary", {{301, b}, {307, c}}, b},
        {"temporary then permanent", {{302, b}, {301, c}}, ""},
        {"302", {{302, b}}, ""},
        {"303", {{303, b}}, ""},
        {"307", {{307, b}}, ""},
        {"back home", {{301, b}, {301, a}}, ""},
    };
    for (const Chain& chain : chains)
        EXPECT_EQ(permanent_address(a, chain.hops), chain.to) << chain.name;

    // Each answer's redirects in turn, and where the feed moved after it ("" not yet).
    struct Answers {
        const char* name;
        std::vector<std::vector<Redirect>> answers;
        std::vector<std::string> moved;
    };
    // MoveWatch.answered(address, target) reports target only on the second answer in a row with
    // the same non-empty permanent target. An answer with none or another target resets the count,
    // and after a report the count starts afresh.
    const std::vector<Answers> cases{
        {"twice from one address", {{{301, b}}, {{308, b}}}, {"", b}},
        {"a chain that grows", {{{301, b}}, {{301, b}, {301, c}}, {{301, c}}}, {"", "", c}},
        {"a chain through two", {{{301, b}, {301, c}}, {{301, b}, {301, c}}}, {"", c}},
        {"a move back between", {{{301, b}}, {}, {{301, b}}}, {"", "", ""}},
        {"a 302 between", {{{301, b}}, {{302, b}}, {{301, b}}}, {"", "", ""}},
        {"only 302s", {{{302, b}}, {{302, b}}, {{302, b}}}, {"", "", ""}},
        {"counted afresh after a move", {{{301, b}}, {{301, b}}, {{301, b}}}, {"", b, ""}},
    };
    for (const Answers& sequence : cases) {
        MoveWatch watch;
        std::vector<std::string> moved;
        for (const std::vector<Redirect>& hops : sequence.answers)
            moved.push_back(watch.answered(a, permanent_address(a, hops)).value_or(""));
        EXPECT_EQ(moved, sequence.moved) << sequence.name;
    }
    // forget drops the count for an address, so the next answer is again a first one and only the
    // answer after it reports the move.
    MoveWatch watch;
    EXPECT_FALSE(watch.answered(a, b));
    watch.forget(a);
    EXPECT_FALSE(watch.answered(a, b));
    EXPECT_EQ(watch.answered(a, b), b);
}

}  // namespace
}  // namespace presslane
