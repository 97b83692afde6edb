#include "feeds/qt/feed_parser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QStringDecoder>
#include <QXmlStreamReader>

#include "feeds/feed_dates.h"
#include "feeds/feed_text.h"
#include "feeds/feed_xml.h"

namespace presslane {
namespace {

const QString kAtom = QStringLiteral("http://www.w3.org/2005/Atom");
const QString kAtom03 = QStringLiteral("http://purl.org/atom/ns#");
const QString kRss10 = QStringLiteral("http://purl.org/rss/1.0/");
const QString kRss090 = QStringLiteral("http://my.netscape.com/rdf/simple/0.9/");
// The namespace some RSS 2.0 feeds put their elements in.
const QString kRss2 = QStringLiteral("http://backend.userland.com/rss2");
const QString kRdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
const QString kDublinCore = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString kXml = QStringLiteral("http://www.w3.org/XML/1998/namespace");

enum class Kind { Rss, Rdf, Atom };

// Elements nested deeper than this refuse the feed: no feed needs a tenth of it, and reading stays
// far from any limit of memory or stack.
constexpr int kMaxDepth = 256;
// A field is read up to this many characters; the rest of it is passed over unread. A title keeps
// room for the markup its text may carry.
constexpr qsizetype kMaxTitleChars = 16 * 1024;
constexpr qsizetype kMaxFieldChars = 4 * 1024;
// An item's description is kept as its first words, for the search: enough to find it by what
// the title leaves out, without storing whole articles.
constexpr qsizetype kMaxDescriptionChars = 8 * 1024;
constexpr std::size_t kMaxDescriptionBytes = 480;
// A document is read on after this many errors at most, each time from the next item.
constexpr int kMaxRestarts = 100;

// The body in UTF-8: the first charset of feed_charsets it is valid in, else the first with bad
// bytes as U+FFFD. Nothing for a charset nobody here knows.
std::optional<std::string> decode(const std::string& charset, const QByteArray& body, bool strict) {
    const std::string_view bytes(body.constData(), static_cast<std::size_t>(body.size()));
    if (is_own_charset(charset)) {
        return decode_feed_body(charset, bytes, strict);
    }
    QStringDecoder decoder(charset.c_str(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid()) return std::nullopt;
    const QString text = decoder.decode(body);
    if (strict && decoder.hasError()) return std::nullopt;
    return text.toStdString();
}

std::string link_of(const QUrl& base, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return "";
    const QUrl url = base.resolved(QUrl(trimmed));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        return "";
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

class Parser {
public:
    Parser(const QString& text, const QUrl& address, const FeedLimits& limits)
        : text_(text), address_(address), limits_(limits) {
        begin(text_);
    }

    ParsedFeed run() {
        QString error;
        for (int restarts = 0;; ++restarts) {
            read();
            if (refused_) return std::move(feed_);
            if (!xml_.hasError() || stopped_) break;
            if (error.isEmpty()) {
                error = QStringLiteral("줄 %1: %2").arg(xml_.lineNumber()).arg(xml_.errorString());
            }
            // What is broken is passed over: reading goes on at the next item after it.
            // Each time past the item it began with, so the work stays within kMaxRestarts reads.
            const qsizetype next =
                next_item(std::max(shift_ + xml_.characterOffset(), resumed_ + 1));
            if (next < 0 || restarts == kMaxRestarts || root_tag_.isEmpty()) break;
            resumed_ = next;
            restart(next);
        }
        if (feed_.title.empty()) feed_.title = dc_title_;
        if (!error.isEmpty()) {
            feed_.error = (feed_.items.empty() ? QStringLiteral("피드를 읽을 수 없습니다 (%1)")
                                               : QStringLiteral("피드를 일부만 읽었습니다 (%1)"))
                              .arg(error)
                              .toStdString();
        } else if (!kind_) {
            feed_.error = "피드가 아닙니다";
        }
        return std::move(feed_);
    }

private:
    void begin(const QString& text) {
        xml_.clear();
        xml_.addData(text);
        xml_.setNamespaceProcessing(true);
        // The document reaches the reader without its DTD (prepare_feed_xml put its entities in),
        // so the reader has nothing to expand; nothing outside the document is ever read (Qt's
        // reader has no resolver unless one is set, and none is).
        xml_.setEntityExpansionLimit(1024);
        bases_.assign(1, address_);
        item_.reset();
        in_channel_ = false;
    }

    void read() {
        while (!xml_.atEnd() && !stopped_) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const std::size_t depth = bases_.size();
                if (!start()) break;
                // The root's and the channel's start tags, as written, to read on after an error.
                if (shift_ == 0 && depth == 1 && root_tag_.isEmpty()) {
                    root_tag_ = start_tag();
                } else if (shift_ == 0 && in_channel_ && channel_tag_.isEmpty() &&
                           *kind_ != Kind::Atom && xml_.name() == QLatin1String("channel")) {
                    channel_tag_ = start_tag();
                }
            } else if (token == QXmlStreamReader::EndElement) {
                end();
            }
        }
    }

    // The start tag just read, as written: the reader's offset is exact at the end of a start tag,
    // and no "<" is left in a tag's values (prepare_feed_xml wrote them as "&lt;").
    QString start_tag() const {
        const qsizetype end = static_cast<qsizetype>(xml_.characterOffset());
        const qsizetype at = text_.lastIndexOf(QLatin1Char('<'), end - 1);
        return at < 0 ? QString() : text_.mid(at, end - at);
    }

    // Where the next item or entry of the document starts at or after `from`, or -1.
    qsizetype next_item(qint64 from) const {
        const QString tag =
            *kind_ == Kind::Atom ? QStringLiteral("<entry") : QStringLiteral("<item");
        for (qsizetype at = text_.indexOf(tag, from); at >= 0; at = text_.indexOf(tag, at + 1)) {
            const qsizetype after = at + tag.size();
            if (after < text_.size() &&
                (text_[after] == '>' || text_[after] == '/' || text_[after].isSpace())) {
                return at;
            }
        }
        return -1;
    }

    // Reads on from the item at `at`, inside the root (and the channel) as the document opened
    // them.
    void restart(qsizetype at) {
        const QString prefix = root_tag_ + (*kind_ == Kind::Rss ? channel_tag_ : QString());
        shift_ = at - prefix.size();
        begin(prefix + text_.mid(at));
    }

    QUrl base() const { return bases_.back(); }

    // The element just started; false to stop reading.
    bool start() {
        QUrl base = bases_.back();
        const QStringView xml_base = xml_.attributes().value(kXml, QStringLiteral("base"));
        if (!xml_base.isEmpty()) base = base.resolved(QUrl(xml_base.toString().trimmed()));
        bases_.push_back(base);
        const QStringView name = xml_.name();
        const QStringView ns = xml_.namespaceUri();
        const int depth = static_cast<int>(bases_.size()) - 1;  // the root is 1
        if (depth > kMaxDepth) {
            too_deep();
            return false;
        }
        if (depth == 1) {
            if (name == QLatin1String("rss") || (name == QLatin1String("RDF") && ns == kRdf)) {
                kind_ = name == QLatin1String("rss") ? Kind::Rss : Kind::Rdf;
            } else if (name == QLatin1String("feed") && (ns == kAtom || ns == kAtom03)) {
                kind_ = Kind::Atom;
                in_channel_ = true;
                channel_depth_ = 1;
            } else {
                stopped_ = true;
                return false;
            }
            return true;
        }
        if (item_) return item_child(name, ns, depth);
        const bool atom = *kind_ == Kind::Atom;
        if ((!atom && name == QLatin1String("item")) || (atom && name == QLatin1String("entry"))) {
            if (feed_.items.size() >= limits_.max_items) {
                feed_.truncated = true;
                stopped_ = true;
                return false;
            }
            item_.emplace();
            item_depth_ = depth;
            item_time_.reset();
            item_updated_.reset();
            guid_link_.clear();
            item_dc_title_.clear();
            if (*kind_ == Kind::Rdf) {
                item_->id = xml_.attributes()
                                .value(kRdf, QStringLiteral("about"))
                                .toString()
                                .trimmed()
                                .toStdString();
            }
            return true;
        }
        if (!atom && name == QLatin1String("channel")) {
            in_channel_ = true;
            channel_depth_ = depth;
            return true;
        }
        if (in_channel_ && depth == channel_depth_ + 1) channel_child(name, ns);
        return true;
    }

    void end() {
        const int depth = static_cast<int>(bases_.size()) - 1;
        if (item_ && depth == item_depth_) finish_item();
        if (in_channel_ && depth == channel_depth_) in_channel_ = false;
        bases_.pop_back();
    }

    // Refuses the whole feed: what it nests past kMaxDepth is not read.
    void too_deep() {
        feed_ = ParsedFeed{};
        feed_.error = QStringLiteral("피드의 요소가 너무 깊이 겹쳐 있습니다 (%1단계 초과)")
                          .arg(kMaxDepth)
                          .toStdString();
        stopped_ = refused_ = true;
    }

    // Reads the element's text, children's text included, up to max characters (the rest is
    // passed over unread), and leaves the element as if its end had been read. One loop over the
    // reader's tokens, however deep the children nest.
    QString text(qsizetype max = kMaxFieldChars) {
        QString t;
        const int depth = static_cast<int>(bases_.size()) - 1;
        int nested = 0;
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::Characters) {
                if (t.size() < max) t += xml_.text().left(max - t.size());
            } else if (token == QXmlStreamReader::StartElement) {
                if (depth + ++nested > kMaxDepth) {
                    too_deep();
                    break;
                }
            } else if (token == QXmlStreamReader::EndElement && nested-- == 0) {
                break;
            }
        }
        bases_.pop_back();
        return t;
    }

    // A title in the document's own form: Atom's "text" is literal, and so is XHTML's text once
    // its elements are left out; everything else may carry markup (RSS titles in practice do).
    // Atom's title in base64 (Atom 0.3's mode, or a type that is neither text nor XML) is read as
    // the markup it decodes to; one that is not base64 is taken as written.
    std::string title(qsizetype max_chars = kMaxTitleChars, std::size_t max_bytes = 1000) {
        const QXmlStreamAttributes a = xml_.attributes();
        const QString type = a.value(QStringLiteral("type")).toString().trimmed().toLower();
        const bool atom = *kind_ == Kind::Atom;
        const bool xhtml = type == QLatin1String("xhtml") || type.endsWith(QLatin1String("xml"));
        const bool base64 =
            atom && (a.value(QStringLiteral("mode")) == QLatin1String("base64") ||
                     (type.contains('/') && !type.startsWith(QLatin1String("text/")) && !xhtml));
        const bool literal = atom && (type.isEmpty() || type == QLatin1String("text") ||
                                      type == QLatin1String("text/plain") || xhtml);
        QString t = text(max_chars);
        if (base64) {
            const QByteArray::FromBase64Result bytes =
                QByteArray::fromBase64Encoding(t.toLatin1().simplified().replace(' ', QByteArray()),
                                               QByteArray::AbortOnBase64DecodingErrors);
            if (bytes) return plain_title(bytes.decoded.toStdString(), max_bytes);
        }
        if (literal) {
            t.replace('&', QLatin1String("&amp;")).replace('<', QLatin1String("&lt;"));
        }
        return plain_title(t.toStdString(), max_bytes);
    }

    bool is_atom(QStringView ns) const { return ns == kAtom || ns == kAtom03; }
    bool is_plain(QStringView ns) const {
        return ns.isEmpty() || ns == kRss10 || ns == kRss2 || ns == kRss090;
    }

    // An Atom link element's address when it points at the page (rel alternate or none).
    std::string atom_link() {
        const QXmlStreamAttributes a = xml_.attributes();
        const QString rel = a.value(QStringLiteral("rel")).toString();
        const QString href = a.value(QStringLiteral("href")).toString();
        const QUrl at = base();
        text();
        if (!rel.isEmpty() && rel != QLatin1String("alternate")) return "";
        return link_of(at, href);
    }

    void channel_child(QStringView name, QStringView ns) {
        const bool atom = *kind_ == Kind::Atom;
        if (name == QLatin1String("title") && (atom ? is_atom(ns) : is_plain(ns))) {
            if (feed_.title.empty()) feed_.title = title();
        } else if (name == QLatin1String("title") && ns == kDublinCore) {
            if (dc_title_.empty()) dc_title_ = title();
        } else if (name == QLatin1String("link") && atom && is_atom(ns)) {
            const std::string link = atom_link();
            if (feed_.site.empty()) feed_.site = link;
        } else if (name == QLatin1String("link") && is_plain(ns)) {
            const QUrl at = base();
            const std::string link = link_of(at, text());
            if (feed_.site.empty()) feed_.site = link;
        }
    }

    bool item_child(QStringView name, QStringView ns, int depth) {
        if (depth != item_depth_ + 1) return true;
        const bool atom = *kind_ == Kind::Atom;
        if (name == QLatin1String("title") && (atom ? is_atom(ns) : is_plain(ns))) {
            item_->title = title();
        } else if (name == QLatin1String("title") && ns == kDublinCore) {
            if (item_dc_title_.empty()) item_dc_title_ = title();
        } else if ((name == QLatin1String("description") && is_plain(ns)) ||
                   (atom && is_atom(ns) &&
                    (name == QLatin1String("summary") || name == QLatin1String("content")))) {
            // Read as a title is read (markup removed, references decoded), and cut short.
            if (item_->description.empty())
                item_->description = title(kMaxDescriptionChars, kMaxDescriptionBytes);
        } else if (name == QLatin1String("link") && atom && is_atom(ns)) {
            const std::string link = atom_link();
            if (item_->link.empty()) item_->link = link;
        } else if (name == QLatin1String("link") && is_plain(ns)) {
            const QUrl at = base();
            const std::string link = link_of(at, text());
            if (item_->link.empty()) item_->link = link;
        } else if (name == QLatin1String("guid") && is_plain(ns)) {
            const bool permalink =
                xml_.attributes().value(QStringLiteral("isPermaLink")) != QLatin1String("false");
            const QUrl at = base();
            const QString guid = text().trimmed();
            item_->id = guid.toStdString();
            if (permalink) guid_link_ = link_of(at, guid);
        } else if (name == QLatin1String("id") && atom && is_atom(ns)) {
            item_->id = text().trimmed().toStdString();
        } else if ((name == QLatin1String("pubDate") && is_plain(ns)) ||
                   (name == QLatin1String("date") && ns == kDublinCore) ||
                   (name == QLatin1String("published") && atom && is_atom(ns)) ||
                   (name == QLatin1String("issued") && atom && is_atom(ns))) {
            const std::optional<FeedTime> t = parse_feed_date(text().toStdString());
            if (!item_time_) item_time_ = t;
        } else if (name == QLatin1String("updated") || name == QLatin1String("modified")) {
            if (atom && is_atom(ns)) item_updated_ = parse_feed_date(text().toStdString());
        }
        return true;
    }

    void finish_item() {
        if (item_->link.empty()) item_->link = guid_link_;
        if (item_->title.empty()) item_->title = item_dc_title_;
        item_->time = item_time_ ? *item_time_ : item_updated_.value_or(0);
        // An entry with neither title nor link has nothing to show or open.
        if (!item_->title.empty() || !item_->link.empty()) feed_.items.push_back(*item_);
        item_.reset();
    }

    // The document; the reader reads it, or after an error its rest from the next item, which
    // starts at shift_ + the reader's offset in the document.
    const QString text_;
    const QUrl address_;
    QXmlStreamReader xml_;
    qint64 shift_ = 0;
    // Where the document was last read on from, after an error.
    qint64 resumed_ = 0;
    QString root_tag_;
    QString channel_tag_;
    FeedLimits limits_;
    ParsedFeed feed_;
    std::optional<Kind> kind_;
    std::vector<QUrl> bases_;
    bool stopped_ = false;
    bool refused_ = false;
    bool in_channel_ = false;
    int channel_depth_ = 0;
    std::optional<FeedItem> item_;
    int item_depth_ = 0;
    std::optional<FeedTime> item_time_;
    std::optional<FeedTime> item_updated_;
    std::string guid_link_;
    // Dublin Core's titles, for a feed or item without a title of its own.
    std::string dc_title_;
    std::string item_dc_title_;
};

}  // namespace

std::string feed_body_utf8(const QByteArray& body, const QString& content_type) {
    const std::string_view bytes(body.constData(), static_cast<std::size_t>(body.size()));
    const std::vector<std::string> charsets = feed_charsets(content_type.toStdString(), bytes);
    for (const std::string& charset : charsets) {
        if (std::optional<std::string> text = decode(charset, body, true)) return std::move(*text);
    }
    for (const std::string& charset : charsets) {
        if (std::optional<std::string> text = decode(charset, body, false)) return std::move(*text);
    }
    return *decode_feed_body("utf-8", bytes);
}

ParsedFeed parse_feed(const QByteArray& body, const QString& content_type, const QUrl& address,
                      const FeedLimits& limits) {
    ParsedFeed refused;
    refused.error = QStringLiteral("피드가 너무 큽니다 (%1 MB 초과)")
                        .arg(limits.max_bytes / (1024 * 1024))
                        .toStdString();
    if (static_cast<std::size_t>(body.size()) > limits.max_bytes) return refused;
    const std::optional<std::string> xml =
        prepare_feed_xml(feed_body_utf8(body, content_type), limits.max_bytes);
    if (!xml) {
        refused.error = QStringLiteral("피드가 너무 큽니다 (엔티티를 풀면 %1 MB 초과)")
                            .arg(limits.max_bytes / (1024 * 1024))
                            .toStdString();
        return refused;
    }
    return Parser(QString::fromStdString(*xml), address, limits).run();
}

}  // namespace presslane
