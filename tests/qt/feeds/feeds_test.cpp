/*
 * Exercises the feed code end to end: parse_feed on literal RSS 2.0, RSS 1.0 and Atom documents,
 * FeedFetcher against a loopback HTTP server, and FeedService over a temporary folder that holds
 * its followed-feeds record file, its store and its parse marker. FeedServer serves documents with
 * ETags and also plays a missing, silent, oversized, busy or moved feed, while counting what it
 * was asked. Qt signals are awaited through QSignalSpy, so QCoreApplication must exist before any
 * test runs. The same binary doubles as a child process: given "--die-while-parsing" it runs
 * die_while_parsing instead of the tests, so that one test can see a start after a crash
 * mid-parse.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include "common/cp949.h"
#include "common/record_file.h"
#include "common/utf8.h"
#include "fakes/temp_dir.h"
#include "feeds/qt/feed_fetcher.h"
#include "feeds/qt/feed_parser.h"
#include "feeds/qt/feed_service.h"
#include "feeds/parse_marker.h"

namespace presslane {
namespace {

using namespace std::chrono_literals;

// 2025-06-10 04:00:00 UTC, 13:00 in Korea.
constexpr FeedTime kJune10 = 1749528000;

// Walks the text one encoded character at a time, with utf8::front giving each character's byte
// length, and fails on the first sequence it rejects; an empty string passes.
bool well_formed_utf8(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        if (!utf8::front(std::string_view(text).substr(at), length)) return false;
        at += length;
    }
    return true;
}

// Each item tests one rule: a CDATA title carrying markup and an escaped ampersand, a relative
// link with a dc:date, a guid standing in for a missing link, a javascript: link, and an empty
// title with a file: link, which is the only item the expectations leave out.
const char* const kRss2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/">
<channel>
  <title>한빛일보 - 정치</title>
  <link>http://hanbit.test/politics/</link>
  <image><title>로고</title><url>http://hanbit.test/logo.png</url></image>
  <item>
    <title><![CDATA[국회, <b>예산안</b> 처리 &amp; 통과]]></title>
    <link>http://hanbit.test/news/1?a=1&amp;b=2</link>
    <guid isPermaLink="false">hanbit-1</guid>
    <pubDate>Tue, 10 Jun 2025 13:00:00 KST</pubDate>
    <description>&lt;p&gt;여야가 &lt;b&gt;합의&lt;/b&gt;했다&amp;hellip;&lt;/p&gt;</description>
  </item>
  <item>
    <title>대통령 &lt;i&gt;순방&lt;/i&gt;   출발</title>
    <link>/news/2</link>
    <dc:date>2025-06-10T12:00:00+09:00</dc:date>
  </item>
  <item>
    <title>링크 없는 속보</title>
    <guid>http://hanbit.test/news/3</guid>
  </item>
  <item>
    <title>위험한 링크</title>
    <link>javascript:alert(1)</link>
  </item>
  <item><title></title><link>file:///etc/passwd</link></item>
</channel>
</rss>)";

// Written as UTF-8 here; the charset test passes it through cp949::encode, so its euc-kr
// declaration matches its bytes.
const char* const kRss2Korean = R"(<?xml version="1.0" encoding="euc-kr"?>
<rss version="2.0"><channel><title>새벽신문</title><link>http://saebyeok.test/</link>
<item><title>한글 제목 가나다</title><link>http://saebyeok.test/1</link>
<pubDate>Tue, 10 Jun 2025 13:00:00 +0900</pubDate></item>
</channel></rss>)";

// The single item's rdf:about is the value its id is expected to take.
const char* const kRss1 = R"(<?xml version="1.0" encoding="utf-8"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
         xmlns="http://purl.org/rss/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/">
  <channel rdf:about="http://rdf.test/">
    <title>RDF 뉴스</title><link>http://rdf.test/</link>
    <items><rdf:Seq><rdf:li rdf:resource="http://rdf.test/a"/></rdf:Seq></items>
  </channel>
  <item rdf:about="http://rdf.test/a">
    <title>첫 기사</title><link>http://rdf.test/a</link>
    <dc:date>2025-06-10T04:00:00Z</dc:date>
  </item>
</rdf:RDF>)";

// The feed-level xml:base resolves the site link "./" and the first entry's relative alternate
// link; the second entry's own xml:base overrides it, so "../two.html" climbs out of its "base/"
// folder.
const char* const kAtom = R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom" xml:base="http://atom.test/news/">
  <title type="text">Atom &amp; 일보</title>
  <link rel="self" href="/feed.atom"/>
  <link href="./"/>
  <entry>
    <id>tag:atom.test,2025:1</id>
    <title type="html">&lt;em&gt;경제&lt;/em&gt; 성장률 &amp;amp; 물가</title>
    <link rel="enclosure" href="/media/1.mp3"/>
    <link rel="alternate" href="2025/06/10/1.html"/>
    <published>2025-06-10T13:00:00+09:00</published>
    <updated>2025-06-11T00:00:00Z</updated>
    <summary type="html">&lt;p&gt;물가 &lt;b&gt;상승&lt;/b&gt;&lt;/p&gt;</summary>
    <content type="html">본문 전체</content>
  </entry>
  <entry xml:base="http://other.test/base/">
    <id>tag:atom.test,2025:2</id>
    <title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">사회 <b>단독</b></div></title>
    <content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">본문 <b>요약</b> a &lt; b</div></content>
    <link href="../two.html"/>
    <updated>2025-06-10T04:00:00Z</updated>
  </entry>
  <entry>
    <id>tag:atom.test,2025:3</id>
    <title>a &lt; b 는 &lt;참&gt;</title>
    <link href="https://atom.test/3"/>
  </entry>
</feed>)";

// Declares no encoding, so the charset has to come from the bytes or the header alone.
const char* const kRss2KoreanUndeclared =
    "<rss version=\"2.0\"><channel><title>새벽신문</title><item><title>한글 제목 가나다</title>"
    "<link>http://saebyeok.test/1</link></item></channel></rss>";

// Declares UTF-16 but carries no byte order mark when encoded below, so the declaration itself has
// to be read from bytes with a zero byte beside each ASCII character.
const char* const kRss2Utf16Declared =
    "<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss version=\"2.0\"><channel><item>"
    "<title>한글 제목 가나다</title><link>http://saebyeok.test/1</link></item></channel></rss>";

// The UTF-8 text in UTF-16, big- or little-endian, with or without its byte order mark.
std::string utf16(const std::string& text, bool big_endian, bool mark) {
    // Goes through QString so that each UTF-16 code unit comes out of a QChar; Korean syllables
    // sit in the Basic Multilingual Plane, so each one is a single unit.
    const QString q = QString::fromStdString(text);
    std::string out;
    // The mark is written in the order it announces: FE FF for big-endian, FF FE for
    // little-endian.
    if (mark) out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const QChar c : q) {
        // For the syllable U+AC00, high is 0xAC and low is 0x00, so big-endian writes AC 00 and
        // little-endian writes 00 AC.
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        out += big_endian ? high : low;
        out += big_endian ? low : high;
    }
    return out;
}

// One item's expected title, link and time, compared field by field by expect_items; a time of 0
// means no date was read.
struct Expected {
    std::string title;
    std::string link;
    FeedTime time;
};

// The first expectation is an ASSERT in a void helper, so a count mismatch ends only this helper,
// not the calling test, and keeps the loop from indexing past the parsed items.
void expect_items(const ParsedFeed& feed, const std::vector<Expected>& expected,
                  const std::string& name) {
    ASSERT_EQ(feed.items.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(feed.items[i].title, expected[i].title) << name << " " << i;
        EXPECT_EQ(feed.items[i].link, expected[i].link) << name << " " << i;
        EXPECT_EQ(feed.items[i].time, expected[i].time) << name << " " << i;
    }
}

// Defaults to an RSS content type and a page address on the same host as kRss2, so relative links
// such as "/news/2" resolve against that host's root.
ParsedFeed parse(const std::string& body, const char* content_type = "application/rss+xml",
                 const char* address = "http://hanbit.test/rss/politics.xml",
                 FeedLimits limits = {}) {
    // FeedLimits is left default-constructed unless a test passes its own, as the truncation test
    // does with max_items.
    return parse_feed(QByteArray::fromStdString(body), QString::fromLatin1(content_type),
                      QUrl(QString::fromLatin1(address)), limits);
}

// Also checks that entity-escaped markup inside titles and descriptions comes out as text with the
// tags removed, and that whitespace runs collapse to one space.
TEST(FeedParser, ReadsTheThreeFormatsIntoPlainTitlesAndWebLinks) {
    const ParsedFeed rss = parse(kRss2);
    EXPECT_EQ(rss.error, "");
    EXPECT_EQ(rss.title, "한빛일보 - 정치");
    EXPECT_EQ(rss.site, "http://hanbit.test/politics/");
    // The second item's dc:date is 12:00 at +09:00, which is 03:00 UTC, one hour before kJune10,
    // hence kJune10 - 3600; items without any date get 0.
    expect_items(rss,
                 {{"국회, 예산안 처리 & 통과", "http://hanbit.test/news/1?a=1&b=2", kJune10},
                  {"대통령 순방 출발", "http://hanbit.test/news/2", kJune10 - 3600},
                  {"링크 없는 속보", "http://hanbit.test/news/3", 0},
                  {"위험한 링크", "", 0}},
                 "rss 2.0");
    // The guid is kept as the id even though isPermaLink is false; only the third item, whose guid
    // is an http address, takes its link from the guid.
    EXPECT_EQ(rss.items[0].id, "hanbit-1");
    // Descriptions are plain text, as titles are.
    EXPECT_EQ(rss.items[0].description, "여야가 합의했다…");
    // An item without a description gets an empty string, not a missing value.
    EXPECT_EQ(rss.items[1].description, "");

    // RSS 1.0 keeps its items beside the channel rather than inside it, and its dc:date in UTC
    // lands exactly on kJune10.
    const ParsedFeed rdf = parse(kRss1, "application/rdf+xml", "http://rdf.test/index.rdf");
    EXPECT_EQ(rdf.title, "RDF 뉴스");
    expect_items(rdf, {{"첫 기사", "http://rdf.test/a", kJune10}}, "rss 1.0");
    EXPECT_EQ(rdf.items[0].id, "http://rdf.test/a");

    // The feed address here differs from the xml:base, and the expected site shows that xml:base
    // wins for the site link.
    const ParsedFeed atom = parse(kAtom, "application/atom+xml", "http://atom.test/feed.atom");
    EXPECT_EQ(atom.error, "");
    EXPECT_EQ(atom.title, "Atom & 일보");
    EXPECT_EQ(atom.site, "http://atom.test/news/");
    // The first entry's published 13:00 at +09:00 is kJune10, and it is taken over its later
    // updated time; its enclosure link is passed over for the alternate one.
    expect_items(atom,
                 {{"경제 성장률 & 물가", "http://atom.test/news/2025/06/10/1.html", kJune10},
                  {"사회 단독", "http://other.test/two.html", kJune10},
                  // Atom's plain text is taken as written.
                  {"a < b 는 <참>", "https://atom.test/3", 0}},
                 "atom");
    EXPECT_EQ(atom.items[0].id, "tag:atom.test,2025:1");
    // The summary, else the content.
    EXPECT_EQ(atom.items[0].description, "물가 상승");
    // The second entry has no summary, so its xhtml content is flattened, with the escaped "<"
    // kept as a plain character.
    EXPECT_EQ(atom.items[1].description, "본문 요약 a < b");

    // A long description keeps its first words only, cut between characters.
    const std::string long_text(3000, 'x');
    // The body is "가" followed by 3000 ASCII letters, so a cut anywhere in the first bytes would
    // land inside or just after that one three-byte character.
    const ParsedFeed long_one = parse(
        "<rss version=\"2.0\"><channel><item><title>t</title>"
        "<description>가" +
        long_text + "</description></item></channel></rss>");
    ASSERT_EQ(long_one.items.size(), 1u);
    // Three bytes for "가" plus 477 letters gives the expected 480 bytes, which is the length the
    // parser is expected to keep.
    EXPECT_EQ(long_one.items[0].description, "가" + long_text.substr(0, 477));
}

// Every case must parse to one item with the same title, and the loop also checks that the title
// is well-formed UTF-8 whatever the input bytes were.
TEST(FeedParser, ReadsCharsetsFromHeaderAndDeclarationAndNeverYieldsBadBytes) {
    // The document declares euc-kr, and cp949::encode makes its bytes match, so several cases
    // below reuse these same bytes under different headers.
    const std::string korean = cp949::encode(kRss2Korean);
    struct Case {
        std::string name;
        std::string body;
        const char* content_type;
        std::string title;
    };
    // The header value "ks_c_5601-1987" is a label that must be understood as CP949; the later
    // cases move the charset into the header, the declaration, a byte order mark or nowhere at
    // all.
    const Case cases[] = {
        {"declared euc-kr", korean, "text/xml", "한글 제목 가나다"},
        {"header cp949", korean, "text/xml; charset=ks_c_5601-1987", "한글 제목 가나다"},
        // The header says UTF-8, the declaration EUC-KR, and the bytes are EUC-KR: the bytes are
        // not UTF-8, so the declaration's charset reads them.
        {"header and declaration disagreeing", korean, "text/xml; charset=utf-8",
         "한글 제목 가나다"},
        // Nothing named anywhere: not UTF-8, so CP949.
        {"none named", cp949::encode(kRss2KoreanUndeclared), "application/rss+xml",
         "한글 제목 가나다"},
        // A header naming CP949 over UTF-8 bytes: UTF-8 reads them before any U+FFFD.
        {"utf-8 behind a korean header", kRss2KoreanUndeclared, "text/xml; charset=euc-kr",
         "한글 제목 가나다"},
        {"utf-16le with its mark", utf16(kRss2KoreanUndeclared, false, true), "text/xml",
         "한글 제목 가나다"},
        {"utf-16be with its mark", utf16(kRss2KoreanUndeclared, true, true), "text/xml",
         "한글 제목 가나다"},
        {"utf-16le without a mark", utf16(kRss2KoreanUndeclared, false, false), "text/xml",
         "한글 제목 가나다"},
        {"utf-16be without a mark, declared", utf16(kRss2Utf16Declared, true, false),
         "application/xml", "한글 제목 가나다"},
        {"utf-16 named in the header, no mark", utf16(kRss2KoreanUndeclared, true, false),
         "text/xml; charset=utf-16", "한글 제목 가나다"},
        // Bytes valid in no charset tried: U+FFFD in the named one, nothing worse.
        {"bad everywhere", "<rss><channel><item><title>\x80\xFF 끝</title></item></channel></rss>",
         "text/xml; charset=utf-8", "\xEF\xBF\xBD\xEF\xBF\xBD 끝"},
        {"latin-1 through Qt",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><item><title>Caf\xE9"
         "</title><link>http://x.test/</link></item></channel></rss>",
         "text/xml", "Café"},
        {"utf-8 with a stray control byte",
         "<rss><channel><item><title>제목\x01끝</title></item></channel></rss>", "text/xml",
         "제목끝"},
    };
    // Each case uses parse's default address; only the charset evidence differs from one case to
    // the next.
    for (const Case& c : cases) {
        const ParsedFeed feed = parse(c.body, c.content_type);
        EXPECT_EQ(feed.error, "") << c.name;
        ASSERT_EQ(feed.items.size(), 1u) << c.name;
        EXPECT_EQ(feed.items[0].title, c.title) << c.name;
        // Catches a decoder that leaves invalid bytes in the output, which the plain title
        // comparison would miss in the "bad everywhere" case.
        EXPECT_TRUE(well_formed_utf8(feed.items[0].title)) << c.name;
    }
}

// Covers both an external entity pointing at a local file and the nested-entity "billion laughs"
// pattern.
TEST(FeedParser, ResolvesNoExternalEntityAndStaysSmallOnEntityBombs) {
    TempDir dir;
    const std::filesystem::path secret = dir.path() / "secret.txt";
    // The temporary stream is flushed and closed at the end of this statement, so the file holds
    // the marker before the parser could ever read it.
    std::ofstream(secret) << "SECRET-MARKER";
    // The entity is used in both the channel title and the item title, so a resolver that reached
    // either place would leak the marker text into the result.
    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [\n<!ENTITY xxe SYSTEM \"file://" +
        secret.string() +
        "\">\n]>\n<rss><channel><title>t&xxe;</title>"
        "<item><title>기사 &xxe;끝</title><link>http://x.test/1</link>"
        "</item></channel></rss>";
    // The item must still be read, which shows the undefined external entity is dropped or kept as
    // text rather than failing the whole document.
    const ParsedFeed feed = parse(external);
    ASSERT_EQ(feed.items.size(), 1u) << feed.error;
    EXPECT_EQ(feed.items[0].title.find("SECRET"), std::string::npos);
    EXPECT_EQ(feed.title.find("SECRET"), std::string::npos);

    // Entity a holds 10 characters, and each later entity holds ten uses of the one before it.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">";
    // Nine more levels, b through j, multiply the size by 10 each: j would expand to 10^10
    // characters if fully resolved.
    for (char c = 'b'; c <= 'j'; ++c) {
        const std::string previous(1, static_cast<char>(c - 1));
        bomb += std::string("<!ENTITY ") + c + " \"";
        for (int i = 0; i < 10; ++i) bomb += "&" + previous + ";";
        bomb += "\">";
    }
    // Only &j; is used, inside the one item's title.
    bomb += "]><rss><channel><item><title>&j;</title></item></channel></rss>";
    const ParsedFeed bombed = parse(bomb);
    // The parser must report an error, and any title it does keep must stay within 1000 bytes, the
    // same per-field cap checked in the deep-nesting test.
    EXPECT_NE(bombed.error, "");
    // Either no item at all or a short one passes; which of the two happens is left to the parser.
    EXPECT_TRUE(bombed.items.empty() || bombed.items[0].title.size() <= 1000);
}

// Checks three separate outcomes: a size refusal with no items, a cut list with no error, and an
// error naming a non-feed.
TEST(FeedParser, RefusesOversizeBodiesCutsLongListsAndNamesNonFeeds) {
    // 50u << 20 is 50 MB of spaces; the expected message shows the size check stops it whatever
    // its content.
    const ParsedFeed huge = parse(std::string(50u << 20, ' '));
    EXPECT_NE(huge.error.find("너무 큽니다"), std::string::npos);
    EXPECT_TRUE(huge.items.empty());

    // Thirty items with distinct titles and links, so the count alone shows where the cut fell.
    std::string many = "<rss><channel>";
    for (int i = 0; i < 30; ++i)
        many += "<item><title>t" + std::to_string(i) + "</title><link>http://x.test/" +
                std::to_string(i) + "</link></item>";
    many += "</channel></rss>";
    // Truncation to max_items sets truncated but leaves error empty, so a cut list is not reported
    // as a failure.
    FeedLimits limits;
    limits.max_items = 20;
    const ParsedFeed cut = parse(many, "text/xml", "http://x.test/", limits);
    EXPECT_EQ(cut.items.size(), 20u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.error, "");

    // An HTML page is recognised and named as not a feed rather than read as an empty one.
    EXPECT_EQ(parse("<html><body>page</body></html>").error, "피드가 아닙니다");
    // Cut off in the middle of a second item: the complete first item is kept and an error is
    // still reported.
    const ParsedFeed broken = parse(
        "<rss><channel><item><title>하나</title><link>http://x.test/1</link></item><item><title>");
    EXPECT_EQ(broken.items.size(), 1u);
    EXPECT_NE(broken.error, "");
}

// All cases go into one channel, so a failure on one reference would also show up as missing or
// shifted items after it.
TEST(FeedParser, ReadsHtmlReferencesBareAmpersandsAndAngleBracketTitles) {
    struct Case {
        const char* item;  // the item's inside, as the paper writes it
        const char* title;
        const char* link;
    };
    // Covers named HTML references, hexadecimal and decimal numeric references in either case, an
    // undefined name kept as written, bare ampersands in a title and in a link's query, escaped
    // angle brackets kept as text, and references escaped twice.
    const Case cases[] = {
        {"<title>한&middot;미 정상&nbsp;회담&hellip; &lsquo;합의&rsquo;</title>",
         "한·미 정상 회담… ‘합의’", ""},
        {"<title>&#X41;&#x42;&#67; &#XAC00;</title>", "ABC 가", ""},
        {"<title>미선언 &foo; 참조</title>", "미선언 &foo; 참조", ""},
        {"<title>R&D 투자 & 성장</title><link>http://p.test/a?id=2&sec=pol</link>",
         "R&D 투자 & 성장", "http://p.test/a?id=2&sec=pol"},
        {"<title>MBC &lt;PD수첩&gt; 추적</title>", "MBC <PD수첩> 추적", ""},
        {"<title><![CDATA[영화 <기생충> 재개봉 <b>단독</b>]]></title>", "영화 <기생충> 재개봉 단독",
         ""},
        {"<title>&lt;2026 경제전망&gt; 발표</title>", "<2026 경제전망> 발표", ""},
        {"<title>&amp;middot; 두 번 &amp;lt;책&amp;gt;</title>", "· 두 번 <책>", ""},
        {"<title>끝까지 읽힘</title>", "끝까지 읽힘", ""},
    };
    // The channel title uses a named reference too, so the same rule is checked outside items.
    std::string doc = "<rss version=\"2.0\"><channel><title>참조 &middot; 신문</title>";
    for (const Case& c : cases) doc += std::string("<item>") + c.item + "</item>";
    doc += "</channel></rss>";
    const ParsedFeed feed = parse(doc);
    EXPECT_EQ(feed.error, "");
    EXPECT_EQ(feed.title, "참조 · 신문");
    // The last case is plain text, and the count check shows the parser read past every earlier
    // odd case to the end.
    ASSERT_EQ(feed.items.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(feed.items[i].title, cases[i].title) << cases[i].item;
        EXPECT_EQ(feed.items[i].link, cases[i].link) << cases[i].item;
    }
}

// Atom 1.0 gives a title's kind in type; Atom 0.3 uses a MIME type in type and adds mode for
// base64.
TEST(FeedParser, ReadsAtomTitlesByTheirTypeAndMode) {
    struct Case {
        const char* ns;     // Atom 1.0 or 0.3
        const char* title;  // the title element as the feed writes it
        const char* text;
    };
    const char* const atom10 = "http://www.w3.org/2005/Atom";
    const char* const atom03 = "http://purl.org/atom/ns#";
    // Each case expects the same plain text "the <blink> tag", apart from the Korean one and the
    // invalid base64 one, which is kept as written.
    const Case cases[] = {
        {atom10, "<title>a &lt;b&gt; c</title>", "a <b> c"},
        {atom10, "<title type=\"html\">&lt;p&gt;the &amp;lt;blink&amp;gt; tag&lt;/p&gt;</title>",
         "the <blink> tag"},
        {atom10,
         "<title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">the &lt;blink&gt; "
         "<b>tag</b></div></title>",
         "the <blink> tag"},
        {atom03,
         "<title type=\"application/xhtml+xml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">"
         "the &lt;blink&gt; tag</div></title>",
         "the <blink> tag"},
        // "the <b>&lt;blink&gt;</b> tag" and "<p>가 &amp; 나</p>" in base64.
        {atom03, "<title mode=\"base64\">\n dGhlIDxiPiZsdDtibGluayZndDs8L2I+IHRhZw==\n</title>",
         "the <blink> tag"},
        {atom10, "<title type=\"application/octet-stream\">PHA+6rCAICZhbXA7IOuCmDwvcD4=</title>",
         "가 & 나"},
        {atom03, "<title mode=\"base64\">not base64!</title>", "not base64!"},
    };
    // The same title element goes into both the feed and its entry, so one case checks the feed
    // title and the entry title with a single expectation.
    for (const Case& c : cases) {
        const std::string doc = std::string("<feed xmlns=\"") + c.ns + "\">" + c.title + "<entry>" +
                                c.title + "<link href=\"http://a.test/1\"/></entry></feed>";
        const ParsedFeed feed = parse(doc, "application/atom+xml");
        EXPECT_EQ(feed.title, c.text) << c.title;
        ASSERT_EQ(feed.items.size(), 1u) << c.title;
        EXPECT_EQ(feed.items[0].title, c.text) << c.title;
    }
}

// The rss element may sit in a default or prefixed namespace, or be RSS 0.9 under RDF; each case
// must give the same feed and item titles.
TEST(FeedParser, ReadsRssInTheNamespacesItWasWrittenIn) {
    struct Case {
        const char* doc;
        const char* title;       // the feed's
        const char* item_title;  // its one item's
    };
    const Case cases[] = {
        {"<rss version=\"2.0\" xmlns=\"http://backend.userland.com/rss2\"><channel><title>T</title>"
         "<item><title>I</title><link>http://a.test/1</link></item></channel></rss>",
         "T", "I"},
        {"<r:rss version=\"2.0\" xmlns:r=\"http://backend.userland.com/rss2\"><r:channel>"
         "<r:title>T</r:title><r:item><r:title>I</r:title></r:item></r:channel></r:rss>",
         "T", "I"},
        {"<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
         "xmlns=\"http://my.netscape.com/rdf/simple/0.9/\"><channel><title>T</title></channel>"
         "<item><title>I</title><link>http://a.test/1</link></item></rdf:RDF>",
         "T", "I"},
        // Dublin Core's title stands in for a missing one, and never for one that is there.
        {"<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel>"
         "<dc:title>T</dc:title><item><dc:title>I</dc:title></item></channel></rss>",
         "T", "I"},
        {"<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel>"
         "<dc:title>dc</dc:title><title>T</title><item><title>I</title><dc:title>dc</dc:title>"
         "</item></channel></rss>",
         "T", "I"},
        // Another namespace's title is not the feed's.
        {"<rss version=\"2.0\" xmlns:x=\"http://x.test/\"><channel><x:title>X</x:title>"
         "<item><x:title>X</x:title><title>I</title></item></channel></rss>",
         "", "I"},
    };
    // The last case expects an empty feed title, so a title from an unrelated namespace must not
    // be taken.
    for (const Case& c : cases) {
        const ParsedFeed feed = parse(c.doc);
        EXPECT_EQ(feed.error, "") << c.doc;
        EXPECT_EQ(feed.title, c.title) << c.doc;
        ASSERT_EQ(feed.items.size(), 1u) << c.doc;
        EXPECT_EQ(feed.items[0].title, c.item_title) << c.doc;
    }
}

// In each document one item is broken; the items after it are still read, and the error text is
// checked only by its prefix.
TEST(FeedParser, ReadsOnAfterABrokenItemAndSaysTheFeedWasReadInPart) {
    struct Case {
        const char* name;
        std::string doc;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"rss",
         "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:dc=\"http://purl.org/dc/elements/"
         "1.1/\"><channel><title>신문</title>\n<item><title>첫째 한글</title></item>\n"
         "<item><title>둘째 <b>깨짐</title></item>\n<item><title>셋째</title><dc:date>"
         "2025-06-10T04:00:00Z</dc:date></item><item><title>넷째 <잘못></title></item>"
         "<item><title>다섯째</title></item></channel></rss>",
         {"첫째 한글", "셋째", "다섯째"}},
        {"atom",
         "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>아톰</title><entry><title>하나"
         "</title></entry><entry><title>둘</titel></entry><entry><title>셋</title></entry></feed>",
         {"하나", "셋"}},
        {"rdf",
         "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" xmlns=\"http://"
         "purl.org/rss/1.0/\"><channel><title>RDF</title><items/></channel><item><title>가"
         "</title></item><item><title>나</item><item><title>다</title></item></rdf:RDF>",
         {"가", "다"}},
    };
    for (const Case& c : cases) {
        const ParsedFeed feed = parse(c.doc);
        // rfind with position 0 tests only whether the error starts with the prefix, since the
        // line number that follows it varies per case.
        EXPECT_EQ(feed.error.rfind("피드를 일부만 읽었습니다 (줄 ", 0), 0u) << c.name << feed.error;
        std::vector<std::string> titles;
        for (const FeedItem& item : feed.items) titles.push_back(item.title);
        EXPECT_EQ(titles, c.titles) << c.name;
    }
    // The RSS case is parsed again to check that the item after the broken one also kept its date
    // and that the channel title survived.
    const ParsedFeed rss = parse(cases[0].doc);
    ASSERT_EQ(rss.items.size(), 3u);
    EXPECT_EQ(rss.title, "신문");
    // Index 1 is the third written item, because the second was dropped; its dc:date is kjune10 in
    // UTC.
    EXPECT_EQ(rss.items[1].time, kJune10);
}

// Parses on a thread with a 1 MB stack, the default of a thread on Windows.
ParsedFeed parse_on_small_stack(const std::string& body) {
    // Written by the thread through the reference capture, and read only after wait() returns.
    ParsedFeed feed;
    // parse runs inside the lambda, so any deep recursion in the parser would happen on this
    // thread's stack, not the test thread's.
    std::unique_ptr<QThread> thread(QThread::create([&] { feed = parse(body); }));
    // setStackSize has to be called before start() to take effect.
    thread->setStackSize(1024 * 1024);
    thread->start();
    thread->wait();
    return feed;
}

// A stack overflow would crash the whole test binary, so passing on a 1 MB stack shows the depth
// limit holds before recursion grows too deep.
TEST(FeedParser, RefusesDeepNestingAndEntityFloodsWithinBoundedWork) {
    // 80,000 elements nested in a title (about 600 KB): refused, with the reason, on a small stack.
    std::string deep = "<rss><channel><title>깊은 신문</title><item><title>";
    for (int i = 0; i < 80000; ++i) deep += "<b>";
    deep += "제목";
    for (int i = 0; i < 80000; ++i) deep += "</b>";
    deep += "</title><link>http://x.test/1</link></item></channel></rss>";
    // 80,000 "<b>" at 3 bytes and 80,000 "</b>" at 4 bytes make 560 KB of markup, the "about 600
    // KB" above.
    const ParsedFeed refused = parse_on_small_stack(deep);
    EXPECT_NE(refused.error.find("너무 깊이"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.items.empty());
    // Deep between the items, not only in a field.
    std::string deep_channel = "<rss><channel>";
    // This document is never closed, so the depth limit must trigger while it is read, before any
    // end-of-document error.
    for (int i = 0; i < 80000; ++i) deep_channel += "<x>";
    const ParsedFeed channel = parse_on_small_stack(deep_channel);
    EXPECT_NE(channel.error.find("너무 깊이"), std::string::npos) << channel.error;
    // Markup a title really carries nests far less, and is read.
    std::string nested = "<rss><channel><item><title type=\"xhtml\">";
    // A hundred levels of span sit well under whatever depth limit refuses 80,000, and the title
    // keeps only its text.
    for (int i = 0; i < 100; ++i) nested += "<span>";
    nested += "속보";
    for (int i = 0; i < 100; ++i) nested += "</span>";
    nested += "</title><link>http://x.test/1</link></item></channel></rss>";
    const ParsedFeed shallow = parse(nested);
    ASSERT_EQ(shallow.items.size(), 1u) << shallow.error;
    EXPECT_EQ(shallow.items[0].title, "속보");

    // One entity of 1,000 characters used a million times (under 4 MB of document): the work
    // stops at the limit, counted as the entity is put in.
    std::string flood = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY e \"" +
                        std::string(1000, 'a') +
                        "\">]>"
                        "<rss><channel><item><title>";
    // One million uses of a 1000-character entity would expand to 10^9 characters, while the
    // document itself stays near 3 MB.
    for (int i = 0; i < 1000000; ++i) flood += "&e;";
    flood += "</title><link>http://x.test/1</link></item></channel></rss>";
    // Keeps the document under 4 MB, so the refusal must come from counting the expanded text, not
    // from the body-size check.
    ASSERT_LT(flood.size(), 4u << 20);
    const ParsedFeed flooded = parse(flood);
    // The error is the same size message as for an oversize body, and no item survives.
    EXPECT_NE(flooded.error.find("너무 큽니다"), std::string::npos) << flooded.error;
    EXPECT_TRUE(flooded.items.empty());
    // A long field is cut while it is read: a 3 MB title gives 1,000 bytes.
    const ParsedFeed long_title =
        parse("<rss><channel><item><title>" + std::string(3u << 20, 'x') +
              "</title><link>http://x.test/1</link></item></channel></rss>");
    // The 3 MB title is well under the body limit, so the item is kept and only the field is cut.
    ASSERT_EQ(long_title.items.size(), 1u) << long_title.error;
    // The cut is 1000 bytes; with an ASCII title no character boundary shifts it.
    EXPECT_EQ(long_title.items[0].title.size(), 1000u);
}

// Feeds on 127.0.0.1 from a thread of its own. "/feed" serves the current document with an ETag
// and honours If-None-Match; "/silent" holds its request until the server goes away (bounded);
// "/huge" streams 50 MB without a length, "/declared" announces 50 MB.
class FeedServer {
public:
    // All routes are registered before the port is bound and the listening thread starts, so no
    // request can arrive at an unregistered route.
    FeedServer() {
        using httplib::DataSink;
        using httplib::Request;
        using httplib::Response;
        // Logs the If-None-Match header and the "paper" parameter of every request, even those
        // answered with 304.
        server_.Get("/feed", [this](const Request& req, Response& res) {
            std::lock_guard lock(mutex_);
            if_none_match_.push_back(req.get_header_value("If-None-Match"));
            papers_.push_back(req.get_param_value("paper"));
            // version_ starts at 0 and set_document increments it, so the first document's tag is
            // "v1", as AsksConditionallyAndTakesA304AsUnchanged expects.
            const std::string etag = "\"v" + std::to_string(version_) + "\"";
            // An exact string match against the current tag gives a 304 with no body; any change
            // of document changes the tag and brings a full answer.
            if (req.get_header_value("If-None-Match") == etag) {
                res.status = 304;
                return;
            }
            res.set_header("ETag", etag);
            res.set_header("Last-Modified", "Tue, 10 Jun 2025 04:00:00 GMT");
            res.set_content(document_, content_type_);
        });
        // Counts its requests so the service tests can tell whether a failing feed was asked
        // again.
        server_.Get("/missing", [this](const Request&, Response& res) {
            ++missing_asked_;
            res.status = 404;
            res.set_content("없음", "text/plain");
        });
        // Keeps its handler waiting on the condition variable, up to the 20 s bound in hold(), so
        // the client's own timeout decides the outcome.
        server_.Get("/silent", [this](const Request&, Response& res) {
            hold();
            res.set_content("too late", "text/plain");
        });
        // Chunked, with no length announced, so the client can only stop by counting the bytes it
        // has received.
        server_.Get("/huge", [this](const Request&, Response& res) {
            res.set_chunked_content_provider("application/rss+xml",
                                             [this](std::size_t offset, DataSink& sink) {
                                                 // Once offset reaches 50 MB, the provider ends the
                                                 // stream.
                                                 if (offset >= kHuge) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string block(64 * 1024, ' ');
                                                 // Records how far the server got, which the fetcher
                                                 // test compares against a quarter of kHuge to show
                                                 // the client stopped early.
                                                 huge_sent_ = offset + block.size();
                                                 // The result of sink.write is returned, so a write
                                                 // that fails after the client has gone ends the
                                                 // provider.
                                                 return sink.write(block.data(), block.size());
                                             });
        });
        // Announces the full 50 MB length up front, so a client can refuse on the declared length
        // alone.
        server_.Get("/declared", [this](const Request&, Response& res) {
            res.set_content_provider(kHuge, "application/rss+xml",
                                     [this](std::size_t offset, std::size_t, DataSink& sink) {
                                         const std::string block(64 * 1024, ' ');
                                         declared_sent_ = offset + block.size();
                                         return sink.write(block.data(), block.size());
                                     });
        });
        // The first request gets a 503 with Retry-After 3; every later one is served the current
        // document.
        server_.Get("/busy", [this](const Request&, Response& res) {
            std::lock_guard lock(mutex_);
            busy_asked_.push_back(std::chrono::steady_clock::now());
            // Checked under the mutex, so exactly one request, the first, is refused even if two
            // arrive together.
            if (busy_asked_.size() == 1) {
                res.status = 503;
                res.set_header("Retry-After", "3");
                return;
            }
            res.set_content(document_, content_type_);
        });
        // A permanent redirect to "/feed" with paper=new, counted so the moved-feed test can see
        // when the old address stops being asked.
        server_.Get("/old", [this](const Request&, Response& res) {
            ++old_asked_;
            // url() builds the full loopback address with this server's port.
            res.set_redirect(url("/feed?paper=new"), 301);
        });
        // A temporary redirect, which the moved-feed test expects to leave the list of followed
        // feeds unchanged.
        server_.Get("/for-now", [this](const Request&, Response& res) {
            res.set_redirect(url("/feed?paper=elsewhere"), 302);
        });
        // A redirect to a non-HTTP scheme, which the fetcher must refuse rather than follow.
        server_.Get("/to-file",
                    [](const Request&, Response& res) { res.set_redirect("file:///etc/passwd"); });
        // Binds before the thread starts, so port_ is set and url() works as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The server runs on its own thread, so the Qt event loop on the test thread stays free to
        // deliver the fetcher's signals.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // Releases any held "/silent" handler first; otherwise that handler would stay waiting up to
    // its 20 s bound while stop() and join() wait on the server.
    ~FeedServer() {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so the waiting predicate in hold() cannot miss it between
            // checking and sleeping.
            released_ = true;
        }
        released_changed_.notify_all();
        // Ends listen_after_bind, which lets the thread be joined.
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Replaces what "/feed" and "/busy" serve, and bumps the version so the ETag changes with each
    // call.
    void set_document(const std::string& document, const std::string& content_type) {
        std::lock_guard lock(mutex_);
        document_ = document;
        content_type_ = content_type;
        ++version_;
    }
    // Returns a copy taken under the lock, since handlers append from the server thread; a request
    // without the header records an empty string.
    std::vector<std::string> if_none_match() {
        std::lock_guard lock(mutex_);
        return if_none_match_;
    }
    // The "paper" of every request of "/feed", in order.
    std::vector<std::string> papers() {
        std::lock_guard lock(mutex_);
        return papers_;
    }
    // 50 MB, far over any max_bytes the tests set, so the fetcher's limit decides the outcome.
    static constexpr std::size_t kHuge = std::size_t(50) << 20;
    // Atomics, because the server thread writes these while the test thread reads them without
    // taking the mutex.
    std::atomic<std::size_t> huge_sent_{0};
    std::atomic<std::size_t> declared_sent_{0};
    std::atomic<int> missing_asked_{0};
    std::atomic<int> old_asked_{0};
    // When "/busy" was asked; its first answer is a 503 asking for three seconds.
    std::vector<std::chrono::steady_clock::time_point> busy_asked() {
        std::lock_guard lock(mutex_);
        return busy_asked_;
    }

private:
    // Returns when the destructor sets released_ or after 20 s, whichever comes first; wait_for
    // with a predicate also copes with spurious wake-ups.
    void hold() {
        std::unique_lock lock(mutex_);
        released_changed_.wait_for(lock, 20s, [this] { return released_; });
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    // Guards the document, its content type, the version and the three request logs, which both
    // the server thread and the test thread touch.
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
    std::string document_;
    std::string content_type_;
    int version_ = 0;
    std::vector<std::string> if_none_match_;
    std::vector<std::string> papers_;
    std::vector<std::chrono::steady_clock::time_point> busy_asked_;
};

// A fetch's response, waited for within a bound.
FeedResponse fetch(FeedFetcher& fetcher, const std::string& url, const QString& etag = {}) {
    // The spy is made before fetch() is called, so a finished signal emitted during the call is
    // not missed.
    QSignalSpy spy(&fetcher, &FeedFetcher::finished);
    // "k" is the key of this request; the fetch is given the URL and the previous ETag, and the
    // third field is left empty.
    fetcher.fetch(QStringLiteral("k"), {QUrl(QString::fromStdString(url)), etag, {}});
    // Waits up to 30 s while running the event loop, which delivers the signal from wherever the
    // fetcher works.
    EXPECT_TRUE(spy.wait(30000)) << url;
    if (spy.isEmpty()) return {};
    // The FeedResponse is the signal's second argument; a missing signal gives a
    // default-constructed response instead.
    return spy.takeFirst().at(1).value<FeedResponse>();
}

// Items come newest first: rss_of(3) writes "기사 2", "기사 1" and "기사 0" with guids g2, g1 and g0,
// then repeats g2.
std::string rss_of(int items, int first = 0) {
    std::string doc =
        "<rss version=\"2.0\"><channel><title>루프백 일보</title>"
        "<link>http://loop.test/</link>";
    // With first above 0 the numbers shift; rss_of(4) adds g3 on top of the three items of
    // rss_of(3).
    for (int i = first + items - 1; i >= first; --i) {
        doc += "<item><title>기사 " + std::to_string(i) + "</title><link>http://loop.test/" +
               std::to_string(i) + "</link><guid>g" + std::to_string(i) + "</guid></item>";
    }
    // The newest item twice, as some servers send it.
    if (items > 0) {
        // The repeat carries the guid but no link, and the service tests count it once: rss_of(3)
        // gives three headlines, not four.
        doc += "<item><title>기사 " + std::to_string(first + items - 1) + "</title><guid>g" +
               std::to_string(first + items - 1) + "</guid></item>";
    }
    return doc + "</channel></rss>";
}

// The first fetch sends no If-None-Match, the second sends the ETag of the first answer, and the
// server's log shows both.
TEST(FeedFetcher, AsksConditionallyAndTakesA304AsUnchanged) {
    FeedServer server;
    server.set_document(rss_of(3), "application/rss+xml; charset=utf-8");
    FeedFetcher fetcher;
    const FeedResponse first = fetch(fetcher, server.url("/feed"));
    ASSERT_EQ(first.outcome, FeedResponse::Outcome::Fetched) << first.error.toStdString();
    // The ETag and Last-Modified are passed through exactly as the server sent them, quotes
    // included.
    EXPECT_EQ(first.etag, "\"v1\"");
    EXPECT_EQ(first.last_modified, "Tue, 10 Jun 2025 04:00:00 GMT");
    EXPECT_EQ(first.content_type, "application/rss+xml; charset=utf-8");
    EXPECT_TRUE(first.body.contains("기사 2"));

    const FeedResponse second = fetch(fetcher, server.url("/feed"), first.etag);
    EXPECT_EQ(second.outcome, FeedResponse::Outcome::NotModified);
    // The empty string in the log is the first request, which carried no header.
    EXPECT_EQ(server.if_none_match(), (std::vector<std::string>{"", "\"v1\""}));

    const FeedResponse missing = fetch(fetcher, server.url("/missing"));
    EXPECT_EQ(missing.outcome, FeedResponse::Outcome::Failed);
    EXPECT_EQ(missing.error, "서버 응답 404");
}

// A tight timeout and a small byte limit keep each failure short.
TEST(FeedFetcher, GivesUpOnSilentServersOversizeBodiesAndOtherSchemes) {
    FeedServer server;
    FeedFetcher::Options options;
    options.timeout_ms = 1500;
    // 2 << 20 is 2 MB; both 50 MB routes must fail near that limit.
    options.max_bytes = 2 << 20;
    FeedFetcher fetcher(options);

    // The server holds this request until it is destroyed, so only the 1500 ms timeout can end it.
    const FeedResponse silent = fetch(fetcher, server.url("/silent"));
    EXPECT_EQ(silent.outcome, FeedResponse::Outcome::Failed);
    EXPECT_EQ(silent.error, "응답 시간 초과");

    // One route streams with no length and the other declares its length, so both ways of
    // detecting an oversized body are covered.
    for (const char* path : {"/huge", "/declared"}) {
        const FeedResponse huge = fetch(fetcher, server.url(path));
        EXPECT_EQ(huge.outcome, FeedResponse::Outcome::Failed) << path;
        EXPECT_NE(huge.error.indexOf("너무 큽니다"), -1) << path << " " << huge.error.toStdString();
        EXPECT_TRUE(huge.body.isEmpty()) << path;
    }
    // The transfers stopped near the limit, far from the 50 MB the server had to send.
    EXPECT_LT(server.huge_sent_.load(), FeedServer::kHuge / 4);
    EXPECT_LT(server.declared_sent_.load(), FeedServer::kHuge / 4);

    // A file: URL given directly and one reached through a redirect must both fail with nothing
    // read.
    for (const std::string& url : {std::string("file:///etc/passwd"), server.url("/to-file")}) {
        const FeedResponse other = fetch(fetcher, url);
        EXPECT_EQ(other.outcome, FeedResponse::Outcome::Failed) << url;
        EXPECT_TRUE(other.body.isEmpty()) << url;
    }
}

// Each test gets a fresh temporary folder for the service's files and a fresh loopback server.
class FeedServiceTest : public ::testing::Test {
protected:
    // Runs a refresh round to its end and gives its report.
    QMap<QString, int> refresh(FeedService& service) {
        // The spy is set up before refresh_now, so a report emitted at once is still caught.
        QSignalSpy spy(&service, &FeedService::refreshed);
        service.refresh_now();
        EXPECT_TRUE(spy.wait(30000));
        // The report maps a feed's address to the number of new items it brought in this round;
        // only feeds with news appear.
        return spy.isEmpty() ? QMap<QString, int>{}
                             : spy.takeFirst().at(0).value<QMap<QString, int>>();
    }

    TempDir dir;
    FeedServer server;
};

// The first FeedService lives in its own block, so it is destroyed before the second one reads the
// same folder.
TEST_F(FeedServiceTest, FollowingRefreshingAndReadingGoThroughTheRecordFileAndStore) {
    server.set_document(rss_of(3), "application/rss+xml");
    const std::string feed = server.url("/feed");
    const QString key = QString::fromStdString(feed);
    {
        FeedService service(dir.path());
        QSignalSpy first_round(&service, &FeedService::refreshed);
        // follow() is called after start(), and that alone brings a first round for the new feed.
        service.start();
        ASSERT_TRUE(service.follow(feed, "", ""));
        // A non-HTTP address is refused at follow time.
        EXPECT_FALSE(service.follow("ftp://x.test/feed", "", ""));
        ASSERT_TRUE(first_round.wait(30000));
        // Following is not news.
        using Counts = QMap<QString, int>;
        // The first round stores three items but reports no news, because the feed was only just
        // followed.
        EXPECT_TRUE(first_round.takeFirst().at(0).value<Counts>().isEmpty());
        std::vector<Headline> board = service.headlines();
        ASSERT_EQ(board.size(), 3u);
        EXPECT_EQ(board[0].title, "기사 2");
        EXPECT_EQ(board[0].feed_title, "루프백 일보");
        // The typed feed took its name and site from its first answer.
        ASSERT_EQ(service.followed().size(), 1u);
        // The feed was followed with an empty title and site, so both are filled in from its first
        // answer.
        EXPECT_EQ(service.followed()[0], (FollowedFeed{feed, "루프백 일보", "http://loop.test/"}));

        server.set_document(rss_of(5), "application/rss+xml");
        // rss_of(5) adds g3 and g4 to the three stored items, so the report gives this feed 2.
        EXPECT_EQ(refresh(service), (QMap<QString, int>{{key, 2}}));
        board = service.headlines();
        ASSERT_EQ(board.size(), 5u);
        EXPECT_EQ(board[0].title, "기사 4");

        // Unchanged: a 304, and nothing changes.
        QSignalSpy changed(&service, &FeedService::headlines_changed);
        EXPECT_TRUE(refresh(service).isEmpty());
        // The third round sends the ETag from the round before, "v2", gets a 304, and emits no
        // headlines_changed.
        EXPECT_EQ(server.if_none_match().back(), "\"v2\"");
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(service.headlines().size(), 5u);

        // board still holds the five headlines read after the second round; its first entry is the
        // newest.
        EXPECT_TRUE(service.mark_read(board[0].id));
        EXPECT_EQ(service.unread_count(), 4);

        // On its plan, without being asked: a short interval brings the next round.
        server.set_document(rss_of(6), "application/rss+xml");
        QSignalSpy planned(&service, &FeedService::refreshed);
        // An interval of 1 makes the next planned round come within a second or so, without
        // refresh_now.
        service.set_interval(1);
        ASSERT_TRUE(planned.wait(15000));
        EXPECT_EQ(planned.takeFirst().at(0).value<Counts>(), (Counts{{key, 1}}));
        // Put back to an hour so no further round starts before the service is destroyed.
        service.set_interval(3600);
    }
    // Another run reads the same list and store.
    FeedService again(dir.path());
    // Read back from the folder alone: the followed list and the store both outlived the first
    // service.
    EXPECT_EQ(again.followed().size(), 1u);
    // rss_of(6) gave six items and one was marked read, so five are unread.
    EXPECT_EQ(again.unread_count(), 5);
    EXPECT_EQ(again.mark_all_read(), 5);
    ASSERT_TRUE(again.unfollow(feed));
    EXPECT_TRUE(again.headlines().empty());
    // Unfollowing the only feed leaves feeds.res with no records, as well as an empty board.
    EXPECT_TRUE(RecordFile(dir.path() / "feeds.res").records().empty());
}

// Eight addresses on one route differ only in their "paper" parameter, so all eight feeds receive
// the same items.
TEST_F(FeedServiceTest, ARefreshOfManyFeedsTellsTheBoardOnceOrTwiceBeforeItsReport) {
    server.set_document(rss_of(3), "application/rss+xml");
    FeedService service(dir.path());
    // Following before start() means every feed is fetched in the first round.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(service.follow(server.url("/feed?paper=" + std::to_string(i)), "", ""));
    std::vector<std::string> events;
    QObject::connect(&service, &FeedService::headlines_changed,
                     [&] { events.push_back("changed"); });
    QObject::connect(&service, &FeedService::refreshed, [&] { events.push_back("refreshed"); });
    QSignalSpy round(&service, &FeedService::refreshed);
    QElapsedTimer clock;
    clock.start();
    service.start();
    ASSERT_TRUE(round.wait(30000));
    const qint64 took_ms = clock.elapsed();
    int stored = 0;
    // Each of the eight feeds stores its three items, 24 in all, even though the board shows each
    // story once.
    for (const FeedState& s : service.states()) stored += s.total;
    EXPECT_EQ(stored, 24);
    // The eight feeds carry the same three stories: the board shows each once.
    EXPECT_EQ(service.headlines().size(), 3u);
    // One signal a quarter second at most, and one at the end.
    ASSERT_GE(events.size(), 2u);
    // The number of headlines_changed signals is capped by the round's length: a 600 ms round
    // allows 1 + 600 / 250 = 3 of them, plus the final refreshed.
    EXPECT_LE(static_cast<qint64>(events.size()) - 1, 1 + took_ms / 250);
    EXPECT_EQ(events[events.size() - 2], "changed");
    EXPECT_EQ(events.back(), "refreshed");

    // Every feed brings one more item, the same story: news once, from whichever stored it first.
    server.set_document(rss_of(4), "application/rss+xml");
    // The new g3 story arrives from all eight feeds, but only the feed that stored it first
    // reports it, so the counts add up to 1.
    int news = 0;
    for (const int count : refresh(service)) news += count;
    EXPECT_EQ(news, 1);
    EXPECT_EQ(service.headlines().size(), 4u);
}

// Three feeds in one round: a 404, one that never answers, and one that works.
TEST_F(FeedServiceTest, AFailingOrSilentFeedSaysWhyWithoutHoldingTheOthers) {
    server.set_document(rss_of(2), "application/rss+xml");
    FeedService::Options options;
    options.fetch.timeout_ms = 1500;
    FeedService service(dir.path(), options);
    // The names given to follow() are kept and used below to tell the feeds' states apart.
    ASSERT_TRUE(service.follow(server.url("/missing"), "없는 신문", ""));
    ASSERT_TRUE(service.follow(server.url("/silent"), "조용한 신문", ""));
    ASSERT_TRUE(service.follow(server.url("/feed"), "루프백", ""));
    QSignalSpy failed(&service, &FeedService::feed_failed);
    QSignalSpy round(&service, &FeedService::refreshed);
    service.start();
    ASSERT_TRUE(round.wait(30000));
    EXPECT_EQ(service.headlines().size(), 2u);
    ASSERT_EQ(failed.count(), 2);
    std::map<std::string, std::string> reasons;
    for (const FeedState& s : service.states()) reasons[s.feed.title] = s.last_error;
    EXPECT_EQ(reasons["없는 신문"], "서버 응답 404");
    EXPECT_EQ(reasons["조용한 신문"], "응답 시간 초과");
    EXPECT_EQ(reasons["루프백"], "");
    for (const FeedState& s : service.states()) {
        if (!s.last_error.empty()) {
            EXPECT_EQ(s.failures, 1);
            // A failed feed is not asked again at once; its next fetch is set after the attempt.
            EXPECT_GT(s.next_fetch, s.last_attempt);
        }
    }
    // The 404 feed was asked once in the round, with no retry inside it.
    EXPECT_EQ(server.missing_asked_.load(), 1);

    // The next start asks the feeds that answered and leaves the failing ones to their wait.
    FeedService next_run(dir.path(), options);
    QSignalSpy next_round(&next_run, &FeedService::refreshed);
    next_run.start();
    ASSERT_TRUE(next_round.wait(30000));
    // The second service reads the failing feeds' waits from the folder and leaves them alone, so
    // the count stays at 1.
    EXPECT_EQ(server.missing_asked_.load(), 1);
    // Asked now, it fails again and waits twice as long.
    QSignalSpy asked(&next_run, &FeedService::refreshed);
    next_run.refresh_now();
    ASSERT_TRUE(asked.wait(30000));
    // refresh_now asks the failing feed despite its wait, so it is asked a second time.
    EXPECT_EQ(server.missing_asked_.load(), 2);
    for (const FeedState& s : next_run.states()) {
        if (s.feed.title == "없는 신문") {
            EXPECT_EQ(s.failures, 2);
            // After two failures the wait is at least twice the interval.
            EXPECT_GE(s.next_fetch - s.last_attempt, 2 * options.interval);
        }
    }
}

// Three outcomes of parsing inside the service: refusal counts as a failure, a partial read keeps
// its items and is not a failure, and a parse marker left on disk marks a feed as failed at the
// next start.
TEST_F(FeedServiceTest, AFeedTheParserRefusesFailsOnePartlyReadSaysSoAndACrashIsNotRepeated) {
    const std::string feed = server.url("/feed?paper=a");
    // A copy of the state with this address, or a default FeedState when none matches.
    const auto state = [](FeedService& service, const std::string& address) {
        for (const FeedState& s : service.states()) {
            if (s.feed.address == address) return s;
        }
        return FeedState{};
    };
    {
        // The document never closes its 80,000 nested elements, so the service sees the depth
        // refusal of the parser.
        std::string deep = "<rss><channel><item><title>";
        for (int i = 0; i < 80000; ++i) deep += "<b>";
        server.set_document(deep, "application/rss+xml");
        FeedService service(dir.path());
        ASSERT_TRUE(service.follow(feed, "깊은 신문", ""));
        refresh(service);
        EXPECT_EQ(state(service, feed).failures, 1);
        EXPECT_NE(state(service, feed).last_error.find("너무 깊이"), std::string::npos)
            << state(service, feed).last_error;
        EXPECT_TRUE(service.headlines().empty());
        // After a refused parse that returned normally, the marker file is gone; only a process
        // ending mid-parse would leave it.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / ParseMarker::kFileName));

        // Broken off after two items: those are kept, and the board is told.
        server.set_document(
            "<rss><channel><item><title>하나</title><guid>1</guid></item><item><title>둘"
            "</title><guid>2</guid></item><item><title>셋</bad></item></channel></rss>",
            "application/rss+xml");
        // The third item is broken, so the first two are stored and the feed's failure count goes
        // back to 0.
        refresh(service);
        EXPECT_EQ(service.headlines().size(), 2u);
        EXPECT_EQ(state(service, feed).failures, 0);
        EXPECT_EQ(state(service, feed).last_error.rfind("피드를 일부만 읽었습니다 (줄 ", 0), 0u)
            << state(service, feed).last_error;
    }

    // The program died while parsing this feed: the next start takes it as failed and does not
    // ask for it before its wait, while another feed is asked as usual.
    const std::string other = server.url("/feed?paper=b");
    // A second feed is added to the followed list on disk before the next service starts, so it is
    // asked as usual.
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).add({other, "다른 신문", ""}));
    // Writes the marker by hand with the first feed's address, just as if the process had ended
    // while parsing it.
    std::ofstream(dir.path() / ParseMarker::kFileName) << feed;
    const std::size_t asked_before = server.papers().size();
    FeedService next_run(dir.path());
    // The constructor alone reads and removes the marker, before start() is called.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ParseMarker::kFileName));
    EXPECT_EQ(state(next_run, feed).last_error, FeedService::kStoppedWhileParsing);
    EXPECT_EQ(state(next_run, feed).failures, 1);
    EXPECT_GT(state(next_run, feed).next_fetch, state(next_run, feed).last_attempt);
    QSignalSpy round(&next_run, &FeedService::refreshed);
    next_run.start();
    ASSERT_TRUE(round.wait(30000));
    const std::vector<std::string> asked = server.papers();
    // Only the second feed's request appears among the requests since asked_before; the first feed
    // waits out its failure.
    EXPECT_EQ(
        std::vector<std::string>(asked.begin() + static_cast<long>(asked_before), asked.end()),
        (std::vector<std::string>{"b"}));
}

// Checks that a Retry-After answer sets the next fetch from the server's own wait, not from the
// service's back-off.
TEST_F(FeedServiceTest, ABusyServersRetryAfterHoldsTheNextFetchBack) {
    server.set_document(rss_of(2), "application/rss+xml");
    FeedService::Options options;
    // The back-off alone would ask again a second later.
    options.interval = 1;
    FeedService service(dir.path(), options);
    ASSERT_TRUE(service.follow(server.url("/busy"), "바쁜 신문", ""));
    QSignalSpy round(&service, &FeedService::refreshed);
    service.start();
    ASSERT_TRUE(round.wait(30000));
    ASSERT_EQ(service.states().size(), 1u);
    const FeedState busy = service.states()[0];
    EXPECT_EQ(busy.last_error, "서버 응답 503");
    // The 3-second Retry-After becomes the gap between last attempt and next fetch, in whole
    // seconds.
    EXPECT_EQ(busy.next_fetch - busy.last_attempt, 3);

    QElapsedTimer waited;
    waited.start();
    while (service.headlines().empty() && waited.elapsed() < 30000) ASSERT_TRUE(round.wait(30000));
    // The loop above waits round after round until the second request succeeds and the headlines
    // appear.
    const auto asked = server.busy_asked();
    ASSERT_GE(asked.size(), 2u);
    // Three seconds from a clock of whole seconds: more than two.
    EXPECT_GE(asked[1] - asked[0], 2s);
    EXPECT_EQ(service.headlines().size(), 2u);
}

// Starts from a feeds.res written by hand in CP949, with records of the form address|title|site
// ending in CRLF.
TEST_F(FeedServiceTest, AFeedThatMovedForGoodIsFollowedThereAfterTwoAnswersFromItsNewAddress) {
    server.set_document(rss_of(3), "application/rss+xml");
    const std::string old_address = server.url("/old");
    const std::string new_address = server.url("/feed?paper=new");
    const std::string for_now = server.url("/for-now");
    // 한빛일보, 새벽경제 in CP949.
    const std::string hanbit = "\xC7\xD1\xBA\xFB\xC0\xCF\xBA\xB8";
    const std::string saebyeok = "\xBB\xF5\xBA\xAE\xB0\xE6\xC1\xA6";
    // Builds the file's exact bytes with a chosen first address, so a comparison can show that
    // only that address ever changes.
    const auto file = [&](const std::string& first) {
        return first + "|" + hanbit + "|http://hanbit.test/\r\n" + for_now + "|" + saebyeok +
               "|http://saebyeok.test/\r\n";
    };
    // The record file the service keeps its followed feeds in; the test reads it back raw with
    // bytes().
    const std::filesystem::path list = dir.path() / "feeds.res";
    std::ofstream(list, std::ios::binary) << file(old_address);
    // Reads the whole file in binary mode, so the CRLF line ends and the CP949 bytes are compared
    // unchanged.
    const auto bytes = [&] {
        std::ifstream in(list, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };

    // No start(): refresh() calls refresh_now itself, which fetches both feeds, the second of them
    // through the temporary redirect.
    FeedService service(dir.path());
    refresh(service);
    // One answer from the new address is not yet a move.
    EXPECT_EQ(bytes(), file(old_address));
    // The first refresh stores the items under the old address, and one of them is marked read
    // before the move.
    std::vector<Headline> board = service.headlines({old_address, "", false});
    ASSERT_EQ(board.size(), 3u);
    ASSERT_TRUE(service.mark_read(board[0].id));

    QSignalSpy followed(&service, &FeedService::followed_changed);
    refresh(service);
    // The second is: only the address changes, every other byte stays; the temporary redirect
    // changed nothing.
    EXPECT_EQ(bytes(), file(new_address));
    // followed_changed is emitted once, when the move is written.
    EXPECT_EQ(followed.count(), 1);
    EXPECT_TRUE(service.is_followed(new_address));
    EXPECT_FALSE(service.is_followed(old_address));
    // The headlines and their read state came along.
    board = service.headlines({new_address, "", false});
    ASSERT_EQ(board.size(), 3u);
    EXPECT_TRUE(board[0].read);
    EXPECT_EQ(board[0].feed_title, "한빛일보");

    // From now on the new address is asked, not the old one.
    const int old_asked = server.old_asked_.load();
    // Each of the two refreshes asked the old address once; after the move, the third refresh does
    // not ask it.
    EXPECT_EQ(old_asked, 2);
    refresh(service);
    EXPECT_EQ(server.old_asked_.load(), old_asked);
    EXPECT_EQ(bytes(), file(new_address));
    EXPECT_EQ(service.headlines({new_address, "", false}).size(), 3u);
}

// The exit code of a child that died while parsing (see die_while_parsing).
constexpr int kDiedWhileParsing = 3;

// A real process ends during parsing, so the marker is left on disk exactly as a crash would leave
// it.
TEST_F(FeedServiceTest, AStartAfterTheProgramDiedWhileParsingAFeedSkipsThatFeed) {
    // Many small elements: a document whose parsing takes a while.
    std::string slow = "<rss><channel><title>느린 신문</title>";
    while (slow.size() < (3u << 20)) slow += "<x>느림</x>";
    // A body of at least 3 MB made of small elements, so parsing lasts long enough for the child's
    // 1 ms watcher to see the marker.
    server.set_document(slow + "</channel></rss>", "application/rss+xml");
    const std::string feed = server.url("/feed?paper=slow");
    ASSERT_TRUE(FollowedFeedsFile(dir.path()).add({feed, "느린 신문", ""}));
    // A program that dies the moment it is parsing the feed, as if the parser had crashed it.
    QProcess child;
    // The child is this same binary; main sends it to die_while_parsing with the folder as its
    // only argument.
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--die-while-parsing"), QString::fromStdString(dir.path().string())});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), kDiedWhileParsing) << child.readAllStandardError().toStdString();
    // _Exit ran no clean-up, so the marker is still on disk for the next service to find.
    ASSERT_TRUE(std::filesystem::exists(dir.path() / ParseMarker::kFileName));

    // Only constructed, not started: the failure is taken from the marker in the constructor, and
    // the marker is removed there.
    FeedService next_run(dir.path());
    ASSERT_EQ(next_run.states().size(), 1u);
    const FeedState state = next_run.states()[0];
    EXPECT_EQ(state.last_error, FeedService::kStoppedWhileParsing);
    EXPECT_EQ(state.failures, 1);
    EXPECT_GT(state.next_fetch, state.last_attempt);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / ParseMarker::kFileName));
}

}  // namespace
}  // namespace presslane

namespace presslane {

// The child of AStartAfterTheProgramDiedWhileParsingAFeedSkipsThatFeed: refreshes the feeds of
// the folder and ends at once, without any clean-up, when a feed's parsing has begun.
int die_while_parsing(const std::filesystem::path& folder) {
    // The watcher runs on its own detached thread, polling every millisecond, so it can end the
    // process while the service's parsing is under way.
    std::thread([marker = folder / ParseMarker::kFileName] {
        for (;;) {
            // std::_Exit ends the process at once, with no destructors or exit handlers, so the
            // marker file is not removed.
            if (std::filesystem::exists(marker)) std::_Exit(kDiedWhileParsing);
            std::this_thread::sleep_for(1ms);
        }
    }).detach();
    // The service reads the feeds and state from the folder that the parent test filled.
    FeedService service(folder);
    QSignalSpy round(&service, &FeedService::refreshed);
    service.start();
    // If the round ends with no marker ever seen, the child returns 0, and the parent's exit-code
    // check fails.
    round.wait(30000);
    return 0;
}

}  // namespace presslane

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // A QCoreApplication exists in both modes, since QSignalSpy::wait and the service's signals
    // need its event loop.
    QCoreApplication app(argc, argv);
    // Exactly two arguments after the program name send the process into the child role instead of
    // the tests.
    if (argc == 3 && std::string(argv[1]) == "--die-while-parsing")
        return presslane::die_while_parsing(argv[2]);
    return RUN_ALL_TESTS();
}
