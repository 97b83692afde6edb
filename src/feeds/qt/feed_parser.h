#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "feeds/feed_item.h"

namespace presslane {

// Reads an RSS 2.0 (and 0.9x), RSS 1.0 (RDF) or Atom document with Qt's streaming XML reader.
// The charset comes from the Content-Type, else the XML declaration; UTF-8 and Korean charsets are
// decoded by the project's own code, others by Qt, and bytes that are not valid in the charset
// become U+FFFD. No DTD or external entity is ever fetched or read; an entity the document does not
// define is dropped. Relative links are resolved against xml:base and the feed's address; only
// http and https links are kept. A body over limits.max_bytes is refused without being read.
ParsedFeed parse_feed(const QByteArray& body, const QString& content_type, const QUrl& address,
                      const FeedLimits& limits = {});

}  // namespace presslane
