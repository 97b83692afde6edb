/*
 * Turns OPML bytes into a FeedListRead in one streaming pass over the XML. The bytes are
 * size-checked, converted to UTF-8 and prepared; then each start element raises a depth count and
 * each end element lowers it. The first element must be opml. After it, every outline carrying an
 * xmlUrl adds a feed, with attributes matched in any case and fields cut to the exchange limits.
 * Feeds found before a stop are kept, and the error says why reading ended.
 */
#include "exchange/qt/feed_list_reader.h"

#include <optional>

#include <QXmlStreamReader>

#include "exchange/bookmark_import.h"
#include "exchange/exchange_limits.h"
#include "feeds/feed_item.h"
#include "feeds/feed_xml.h"
#include "feeds/qt/feed_parser.h"

namespace presslane {
namespace {

// An attribute by its name in any case: "xmlUrl" is written "xmlurl" and "XMLURL" in the wild.
QString attribute(const QXmlStreamAttributes& attributes, QLatin1String name) {
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.name().compare(name, Qt::CaseInsensitive) == 0) return a.value().toString();
    }
    return {};
}

// Presence alone counts, so an outline with an empty xmlUrl is still read as a feed with an empty
// address.
bool has_attribute(const QXmlStreamAttributes& attributes, QLatin1String name) {
    for (const QXmlStreamAttribute& a : attributes) {
        if (a.name().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

std::string field(const QString& text, std::size_t max_bytes) {
    return text_within(text.simplified().toStdString(), max_bytes);
}

}  // namespace

FeedListRead read_feed_list(const QByteArray& bytes) {
    const FeedLimits limits;
    FeedListRead out;
    if (static_cast<std::size_t>(bytes.size()) > limits.max_bytes) {
        out.error = "구독 목록 파일이 너무 큽니다 (4 MB 초과)";
        return out;
    }
    const std::optional<std::string> xml =
        prepare_feed_xml(feed_body_utf8(bytes, QString()), limits.max_bytes);
    if (!xml) {
        out.error = "구독 목록 파일이 너무 큽니다 (엔티티를 풀면 4 MB 초과)";
        return out;
    }
    QXmlStreamReader reader(QString::fromStdString(*xml));
    int depth = 0;
    bool root_seen = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        // The depth counts open elements, with the opml root at 1. Going past the limit ends the
        // read, keeping the feeds found so far.
        if (++depth > exchange_limits::kMaxDepth) {
            out.error = "구독 목록이 너무 깊이 들어 있어 일부만 읽었습니다";
            return out;
        }
        if (!root_seen) {
            root_seen = true;
            if (reader.name().compare(QLatin1String("opml"), Qt::CaseInsensitive) != 0) {
                out.error = "OPML 구독 목록 파일이 아닙니다";
                return out;
            }
            continue;
        }
        // The element name is matched case-sensitively here, unlike the root name and the
        // attributes.
        if (reader.name() != QLatin1String("outline")) continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (!has_attribute(attributes, QLatin1String("xmlUrl"))) continue;  // a folder
        QString title = attribute(attributes, QLatin1String("title"));
        // A blank title falls back to text; if both are blank, the name stays empty.
        if (title.trimmed().isEmpty()) title = attribute(attributes, QLatin1String("text"));
        out.feeds.push_back({field(attribute(attributes, QLatin1String("xmlUrl")),
                                   exchange_limits::kMaxAddressBytes),
                             field(title, exchange_limits::kMaxNameBytes),
                             field(attribute(attributes, QLatin1String("htmlUrl")),
                                   exchange_limits::kMaxAddressBytes)});
    }
    if (!root_seen) {
        out.error = "OPML 구독 목록 파일이 아닙니다";
    } else if (reader.hasError()) {
        out.error = "구독 목록 파일이 망가져 일부만 읽었습니다";
    }
    return out;
}

}  // namespace presslane
