#pragma once

#include <string>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "feeds/feed_item.h"

namespace presslane {

// Reads an RSS 2.0 (and 0.9x), RSS 1.0 (RDF) or Atom document with Qt's streaming XML reader.
// The charset is the first of feed_charsets the bytes are valid in (the byte order mark or
// UTF-16's first bytes, else the Content-Type, else the XML declaration; then the declaration's,
// CP949 and UTF-8), else the first with bad bytes as U+FFFD; UTF-8 and Korean charsets are decoded
// by the project's own code, others by Qt. The document is then made readable as prepare_feed_xml
// says (HTML's named references, a bare "&" as text, the DTD's internal entities put in, counted
// against limits.max_bytes); no DTD or external entity is ever fetched or read. Elements nested
// deeper than a few hundred levels refuse the feed; each field is read up to a bound and the rest
// passed over. Relative links are resolved against xml:base and the feed's address; only http and
// https links are kept. A body over limits.max_bytes is refused without being read. After an
// error the document is read on from the next item (at most a hundred times), inside its root and
// channel as they were opened; the error then says the feed was read only in part, and the items
// read are kept.
// A feed's body as UTF-8, in the charset parse_feed reads it in (above).
std::string feed_body_utf8(const QByteArray& body, const QString& content_type);

ParsedFeed parse_feed(const QByteArray& body, const QString& content_type, const QUrl& address,
                      const FeedLimits& limits = {});

}  // namespace presslane
