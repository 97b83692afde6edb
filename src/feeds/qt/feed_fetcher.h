#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <vector>

#include "feeds/server_hints.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace presslane {

// What a fetch of one feed asks: the address and the validators of its last answer.
struct FeedRequest {
    QUrl address;
    QString etag;
    QString last_modified;
};

// How a fetch ended.
struct FeedResponse {
    enum class Outcome { Fetched, NotModified, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray body;
    QString content_type;
    // The address after redirects, for resolving relative links.
    QUrl final_address;
    // The redirects followed on the way, in order.
    std::vector<Redirect> redirects;
    // The "Retry-After" of a 429 or 503 answer, as it came.
    QString retry_after;
    QString etag;
    QString last_modified;
    int http_status = 0;
    // Why it failed, in words for the board.
    QString error;
};

// Fetches feeds over HTTP(S) with conditional requests, on the thread it lives on (asynchronous;
// nothing blocks). Only http and https addresses are fetched, and redirects (at most five) only to
// them, never from https to http; each redirect is reported with its status. A body
// whose declared or received size passes max_bytes is abandoned at once; a fetch that has not ended
// within timeout_ms, or that receives nothing for stall_ms, is abandoned.
class FeedFetcher : public QObject {
    Q_OBJECT
public:
    struct Options {
        qint64 max_bytes = 4 * 1024 * 1024;
        int timeout_ms = 60000;
        int stall_ms = 20000;
    };

    explicit FeedFetcher(QObject* parent = nullptr);
    explicit FeedFetcher(Options options, QObject* parent = nullptr);
    ~FeedFetcher() override;

    // Starts a fetch; `finished` reports it later, never within this call. A second fetch under a
    // key in flight replaces the first (which then reports nothing).
    void fetch(const QString& key, const FeedRequest& request);
    // Stops the fetch of this key without a report.
    void cancel(const QString& key);

signals:
    void finished(const QString& key, const presslane::FeedResponse& response);

private:
    // Sends the request of a fetch in flight to the address (the feed's, or a redirect's).
    void get(const QString& key, const QUrl& address);
    void end(QNetworkReply* reply, FeedResponse response);
    void on_finished(QNetworkReply* reply);

    // A fetch in flight: what it asks, its current reply, the body received so far, the redirects
    // followed and the time since it began (the time limit covers all of it).
    struct Transfer {
        FeedRequest request;
        QPointer<QNetworkReply> reply;
        QByteArray body;
        std::vector<Redirect> redirects;
        QElapsedTimer clock;
    };

    Options options_;
    QNetworkAccessManager* network_;
    QHash<QString, Transfer> transfers_;
};

}  // namespace presslane

Q_DECLARE_METATYPE(presslane::FeedResponse)
