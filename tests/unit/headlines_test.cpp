#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/record_files.h"
#include "fakes/temp_dir.h"
#include "headlines/feed_discovery.h"
#include "headlines/headline_notice.h"
#include "headlines/headline_settings.h"

namespace presslane {
namespace {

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
    EXPECT_EQ(offered_feed_label(expected[1]), "https://news.example/atom");
    EXPECT_TRUE(offered_feeds("").empty());
}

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

TEST(HeadlineNotice, NamesThePapersWithTheMostNewsFirst) {
    EXPECT_EQ(headline_notice({{"한빛일보", 2}, {"새벽경제", 5}, {"빈신문", 0}}, false, true),
              (HeadlineNotice{"새 기사 7건", "새벽경제 5건, 한빛일보 2건"}));
    EXPECT_EQ(headline_notice({{"가", 1}, {"나", 1}, {"다", 3}, {"라", 1}, {"마", 1}}, false, true),
              (HeadlineNotice{"새 기사 7건", "다 3건, 가 1건, 나 1건 외 2곳"}));
}

TEST(HeadlineNotice, NothingWhenNothingIsNewTheWindowIsInSightOrNoticesAreOff) {
    EXPECT_FALSE(headline_notice({}, false, true));
    EXPECT_FALSE(headline_notice({{"한빛일보", 0}}, false, true));
    EXPECT_FALSE(headline_notice({{"한빛일보", 3}}, true, true));
    EXPECT_FALSE(headline_notice({{"한빛일보", 3}}, false, false));
}

TEST(HeadlineSettings, ReadsEachFieldOrItsDefault) {
    TempDir dir;
    const auto path = dir.path() / record_files::kFeedSettings;
    const HeadlineSettings defaults;
    EXPECT_EQ(HeadlineSettings::read(dir.path()), defaults);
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
        std::ofstream(path, std::ios::binary) << c.line;
        EXPECT_EQ(HeadlineSettings::read(dir.path()), c.expected) << c.line;
    }
}

TEST(HeadlineSettings, WritesOneLineAndReadsItBack) {
    TempDir dir;
    const HeadlineSettings settings{45 * 60, 90, false};
    ASSERT_TRUE(settings.write(dir.path()));
    EXPECT_EQ(bytes_of(dir.path() / record_files::kFeedSettings), "2700|90|0\r\n");
    EXPECT_EQ(HeadlineSettings::read(dir.path()), settings);
}

}  // namespace
}  // namespace presslane
