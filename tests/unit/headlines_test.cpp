/*
 * Unit tests for the headlines code. They cover turning a page's tab-separated link rows into
 * offered feeds, cleaning up a typed feed address, and building the new-article notice. They also
 * cover reading and writing the feed settings line, and matching, storing and announcing watched
 * words. Each test calls the functions directly with literal inputs. The file tests use a TempDir,
 * so every read starts from a missing file and each case writes the exact bytes it needs.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/record_files.h"
#include "fakes/temp_dir.h"
#include "headlines/feed_discovery.h"
#include "headlines/headline_notice.h"
#include "headlines/headline_settings.h"
#include "headlines/watched_words.h"

namespace presslane {
namespace {

// Each row is rel, type, address and title split by tabs. The expectation keeps only rows whose
// rel holds "alternate" in any case, even among other rel words, and whose type is RSS, Atom or
// RDF, with a charset parameter allowed. It drops the repeated all.xml row, the HTML row, non-http
// addresses, the host-less address and the short last row. The first title's inner spacing and
// control character fold to one space and it is trimmed.
TEST(FeedDiscovery, KeepsTheAlternateFeedsOfAPageOnceEachInItsOrder) {
    const std::string answer =
        "alternate\tapplication/rss+xml\thttp://news.example/rss/all.xml\t 한빛일보\x01  전체 \n"
        "stylesheet\ttext/css\thttp://news.example/a.css\t\n"
        "Alternate\tApplication/Atom+XML; charset=utf-8\thttps://news.example/atom\t\n"
        "alternate\tapplication/rss+xml\thttp://news.example/rss/all.xml\t다시\n"
        "alternate\ttext/html\thttp://news.example/m\t모바일\n"
        "alternate home\tapplication/rdf+xml\thttp://news.example/rdf\tRDF\n"
        "icon\tapplication/rss+xml\thttp://news.example/not-alternate\t\n"
        "alternate\tapplication/rss+xml\tjavascript:alert(1)\t스크립트\n"
        "alternate\tapplication/rss+xml\tfile:///etc/passwd\t파일\n"
        "alternate\tapplication/rss+xml\thttp:///nohost\t\n"
        "alternate\tapplication/rss+xml\n";
    const std::vector<OfferedFeed> expected = {{"http://news.example/rss/all.xml", "한빛일보 전체"},
                                               {"https://news.example/atom", ""},
                                               {"http://news.example/rdf", "RDF"}};
    EXPECT_EQ(offered_feeds(answer), expected);
    // A feed without a title is labelled by its address.
    EXPECT_EQ(offered_feed_label(expected[1]), "https://news.example/atom");
    EXPECT_TRUE(offered_feeds("").empty());
}

// Fifty rows give kMostOfferedFeeds feeds, and the last one kept is number 19, so the cap keeps
// the first feeds in page order.
TEST(FeedDiscovery, AManyFeedPageOffersTheFirstTwenty) {
    std::string answer;
    for (int i = 0; i < 50; ++i) {
        answer += "alternate\tapplication/rss+xml\thttp://n.example/" + std::to_string(i) + "\t\n";
    }
    const auto feeds = offered_feeds(answer);
    ASSERT_EQ(feeds.size(), kMostOfferedFeeds);
    EXPECT_EQ(feeds.back().address, "http://n.example/19");
}

TEST(FeedDiscovery, TypedAddresses) {
    const struct {
        const char* typed;
        std::optional<std::string> address;
    } cases[] = {
        {"  http://news.example/rss  ", "http://news.example/rss"},
        {"news.example/rss.xml", "http://news.example/rss.xml"},
        {"HTTPS://news.example/atom", "HTTPS://news.example/atom"},
        {"ftp://news.example/rss", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"data:text/xml,<rss/>", std::nullopt},
        {"localhost:8080/rss", "http://localhost:8080/rss"},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"http://news example/rss", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(typed_feed_address(c.typed), c.address) << c.typed;
}

// The title sums every count (2 + 5 + 0 = 7), and the text orders papers by count from most to
// least, leaving out papers with nothing new. Equal counts keep their input order. Beyond three
// names the rest are counted, so five papers with news give three names plus "외 2곳".
TEST(HeadlineNotice, NamesThePapersWithTheMostNewsFirst) {
    EXPECT_EQ(headline_notice({{"한빛일보", 2}, {"새벽경제", 5}, {"빈신문", 0}}, false, true),
              (HeadlineNotice{"새 기사 7건", "새벽경제 5건, 한빛일보 2건"}));
    EXPECT_EQ(headline_notice({{"가", 1}, {"나", 1}, {"다", 3}, {"라", 1}, {"마", 1}}, false, true),
              (HeadlineNotice{"새 기사 7건", "다 3건, 가 1건, 나 1건 외 2곳"}));
}

// The second argument true (window in sight) or the third false (notices off) suppresses the
// notice, as does a total of zero.
TEST(HeadlineNotice, NothingWhenNothingIsNewTheWindowIsInSightOrNoticesAreOff) {
    EXPECT_FALSE(headline_notice({}, false, true));
    EXPECT_FALSE(headline_notice({{"한빛일보", 0}}, false, true));
    EXPECT_FALSE(headline_notice({{"한빛일보", 3}}, true, true));
    EXPECT_FALSE(headline_notice({{"한빛일보", 3}}, false, false));
}

// The file is one line of refresh seconds, keep days and a notices flag, split by '|'. Each field
// falls back on its own default when it is missing, not a number, too small, negative or too large
// to hold. That is why "4|0|1" keeps only the flag, while "5|1|1" is taken whole.
TEST(HeadlineSettings, ReadsEachFieldOrItsDefault) {
    TempDir dir;
    const auto path = dir.path() / record_files::kFeedSettings;
    const HeadlineSettings defaults;
    EXPECT_EQ(HeadlineSettings::read(dir.path()), defaults);
    // The default refresh interval must not be shorter than the fewest minutes allowed, counted in
    // seconds.
    EXPECT_GE(defaults.refresh_seconds, HeadlineSettings::kFewestMinutes * 60);
    const struct {
        const char* line;
        HeadlineSettings expected;
    } cases[] = {
        {"900|7|0\r\n", {900, 7, false}},
        {"5|1|1\r\n", {5, 1, true}},
        {"4|0|1\r\n", {defaults.refresh_seconds, defaults.keep_days, true}},
        {"abc|12x|\r\n", {defaults.refresh_seconds, defaults.keep_days, true}},
        {"99999999999999|-3\r\n", {defaults.refresh_seconds, defaults.keep_days, true}},
        {"1200\r\n", {1200, defaults.keep_days, true}},
        {"", defaults},
    };
    for (const auto& c : cases) {
        // Binary mode writes the CRLF ending exactly as given, so read sees the same bytes each
        // case sets out.
        std::ofstream(path, std::ios::binary) << c.line;
        EXPECT_EQ(HeadlineSettings::read(dir.path()), c.expected) << c.line;
    }
}

// write stores seconds (45 * 60 = 2700), days and the flag as 0 or 1 on one CRLF-terminated line.
TEST(HeadlineSettings, WritesOneLineAndReadsItBack) {
    TempDir dir;
    const HeadlineSettings settings{45 * 60, 90, false};
    ASSERT_TRUE(settings.write(dir.path()));
    EXPECT_EQ(bytes_of(dir.path() / record_files::kFeedSettings), "2700|90|0\r\n");
    EXPECT_EQ(HeadlineSettings::read(dir.path()), settings);
}

// A Korean word matches when it is followed by a particle, and spaces inside either the word or
// the text are ignored. A Latin word must stand whole and matches in any letter case, so "AI"
// fails inside "MAIN" and "OpenAI" but matches before a Korean particle. A word of only
// punctuation, an empty word or an empty text never matches.
TEST(WatchedWords, MatchKoreanWithParticlesAndAnySpacingAndLatinWordsWhole) {
    const struct {
        const char* word;
        const char* text;
        bool in;
    } cases[] = {
        {"국회", "국회는 오늘 휴회", true},
        {"국회", "여야, 국회에서 충돌", true},
        {"국회", "국가 회의", false},
        {"부동산 정책", "정부 부동산정책 발표", true},
        {"부동산정책", "정부 부동산 정책 발표", true},
        {"부동산 정책", "부동산 시장과 정책", false},
        {"AI", "AI 반도체 수출", true},
        {"ai", "생성형 AI가 바꾼 일터", true},
        {"AI", "MAIN 뉴스", false},
        {"AI", "OpenAI 발표", false},
        {"5G", "5G망 투자", true},
        {"삼성 전자", "삼성전자, 실적 발표", true},
        {"!!", "!! 속보 !!", false},
        {"", "아무 기사", false},
        {"국회", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(word_in_text(c.word, c.text), c.in) << c.word << " / " << c.text;
    // watched_word_of returns the first word in list order found in the title or the body, and an
    // empty string when none is found.
    EXPECT_EQ(watched_word_of({"반도체", "국회"}, "국회는 휴회", ""), "국회");
    EXPECT_EQ(watched_word_of({"반도체", "국회"}, "날씨", "반도체 수출이 늘었다"), "반도체");
    EXPECT_EQ(watched_word_of({"반도체", "국회"}, "날씨", "맑음"), "");
}

// parse splits on commas and trims each entry, turning '|' and a newline inside an entry into a
// space. It drops empty entries and any entry equal to an earlier one when case and spacing are
// ignored, so "ai칩" repeats "AI 칩".
TEST(WatchedWords, TheBoardsLineBecomesAShortListInItsOwnCp949File) {
    EXPECT_EQ(WatchedWords::parse(" 국회 ,반도체,, 국회, AI|칩 ,ai칩, 부동산\n정책 "),
              (std::vector<std::string>{"국회", "반도체", "AI 칩", "부동산 정책"}));
    std::string many;
    for (int i = 0; i < 30; ++i) many += "낱말" + std::to_string(i) + ",";
    EXPECT_EQ(WatchedWords::parse(many).size(), WatchedWords::kMostWords);
    std::string long_word;
    for (int i = 0; i < 50; ++i) long_word += "가";
    // A fifty-syllable word is cut to kLongestWord characters; each Hangul syllable takes three
    // UTF-8 bytes, hence the * 3.
    EXPECT_EQ(WatchedWords::parse(long_word)[0].size(), WatchedWords::kLongestWord * 3);

    TempDir dir;
    EXPECT_TRUE(WatchedWords::read(dir.path()).empty());
    ASSERT_TRUE(WatchedWords::write(dir.path(), {"국회", "AI"}));
    // The file holds one word per CRLF-terminated line in the CP949 encoding, and line() joins the
    // words read back with ", ".
    EXPECT_EQ(bytes_of(dir.path() / record_files::kWatchedWords), "\xB1\xB9\xC8\xB8\r\nAI\r\n");
    EXPECT_EQ(WatchedWords::line(WatchedWords::read(dir.path())), "국회, AI");
    // A file edited by hand: blank lines, a repeat, a word of punctuation.
    std::ofstream(dir.path() / record_files::kWatchedWords, std::ios::binary)
        << "\xB1\xB9\xC8\xB8\r\n\r\n...\r\n\xB1\xB9\xC8\xB8\nAI";
    // read skips blank lines, the punctuation-only word and the repeat, and accepts a bare LF and
    // a last line with no ending.
    EXPECT_EQ(WatchedWords::read(dir.path()), (std::vector<std::string>{"국회", "AI"}));
    ASSERT_TRUE(WatchedWords::write(dir.path(), {}));
    EXPECT_TRUE(WatchedWords::read(dir.path()).empty());
}

// The title counts headlines whose title or body holds any watched word (3 of 4 here). It names
// only the words that matched, in watched-list order, and the text lists the matching titles one
// per line.
TEST(WatchedWords, ARefreshBringsOneNoticeNamingAtMostThreeWords) {
    const std::vector<NewHeadline> news = {{"국회는 예산안 처리", ""},
                                           {"날씨 맑음", "반도체 공장 가동"},
                                           {"국회 반도체 특별법", ""},
                                           {"증시 마감", ""}};
    auto notice = watched_notice({"반도체", "국회", "물가"}, news, false, true);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->notice.title, "관심 단어 '반도체', '국회' 새 기사 3건");
    EXPECT_EQ(notice->notice.text, "국회는 예산안 처리\n날씨 맑음\n국회 반도체 특별법");
    EXPECT_EQ(notice->words, (std::vector<std::string>{"반도체", "국회"}));

    const std::vector<NewHeadline> busy = {
        {"국회 반도체 증시 물가 날씨", ""}, {"국회", ""}, {"국회", ""}, {"국회", ""}};
    notice = watched_notice({"반도체", "국회", "물가", "증시", "날씨"}, busy, false, true);
    ASSERT_TRUE(notice);
    // With five matching words only three are named, and "외 2개" counts the rest. Of four matching
    // headlines only three titles are listed, and "외 1건" covers the fourth, while words still
    // keeps all five.
    EXPECT_EQ(notice->notice.title, "관심 단어 '반도체', '국회', '물가' 외 2개 새 기사 4건");
    EXPECT_EQ(notice->notice.text, "국회 반도체 증시 물가 날씨\n국회\n국회\n외 1건");
    EXPECT_EQ(notice->words.size(), 5u);

    // No notice when no word matches, the list is empty, the window is in sight or notices are
    // off.
    EXPECT_FALSE(watched_notice({"물가"}, news, false, true));
    EXPECT_FALSE(watched_notice({}, news, false, true));
    EXPECT_FALSE(watched_notice({"국회"}, news, true, true));
    EXPECT_FALSE(watched_notice({"국회"}, news, false, false));
}

}  // namespace
}  // namespace presslane
