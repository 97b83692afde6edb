// The feed parser on any document: it never fails to return, every title it gives is well-formed
// UTF-8 within its limit, every link is an absolute http or https address, the item limit holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "feeds/qt/feed_parser.h"
#include "fuzz_support.h"

using namespace presslane;

namespace {

bool web_link(const std::string& link) {
    return link.empty() || link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Input: content type NUL body.
    const auto p = fuzz::parts(fuzz::text_of(data, size), 2);
    FeedLimits limits;
    limits.max_items = 50;
    const ParsedFeed feed =
        parse_feed(QByteArray(p[1].data(), static_cast<qsizetype>(p[1].size())),
                   QString::fromLatin1(p[0].data(), static_cast<qsizetype>(p[0].size())),
                   QUrl(QStringLiteral("http://feed.test/dir/rss.xml")), limits);
    fuzz::require(feed.items.size() <= limits.max_items, "the item limit holds");
    fuzz::require(fuzz::well_formed_utf8(feed.title) && fuzz::well_formed_utf8(feed.site),
                  "feed texts are UTF-8");
    fuzz::require(web_link(feed.site), "the site is an http(s) address");
    for (const FeedItem& item : feed.items) {
        fuzz::require(fuzz::well_formed_utf8(item.title) && item.title.size() <= 1000,
                      "a title is UTF-8 within its limit");
        fuzz::require(fuzz::well_formed_utf8(item.id), "an id is UTF-8");
        fuzz::require(web_link(item.link), "a link is an http(s) address");
    }
    return 0;
}
