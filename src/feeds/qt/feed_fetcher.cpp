/*
 * Fetches feeds over HTTP, one transfer per caller-chosen key, reporting each through the finished
 * signal. fetch cancels any transfer under the same key, records the new one in transfers_ and
 * starts its clock. get issues one hop, and on_finished either follows a redirect by calling get
 * again under that key or builds the response. Every result except a refused address passes
 * through end, which drops the transfer before emitting. The timeout runs from fetch across all
 * hops, while the size limit applies to each hop's body.
 */
#include "feeds/qt/feed_fetcher.h"

#include <algorithm>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace presslane {
namespace {

// Qt buffers at most 256 KiB of unread body per reply.
constexpr qint64 kReadAhead = 256 * 1024;
// A sixth redirect fails: after five recorded hops, redirects.size() is 5 and on_finished refuses
// to go on.
constexpr std::size_t kMaxRedirects = 5;

// 304 is left out, so a not-modified answer reaches its own branch in on_finished.
bool is_redirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool is_web(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is compared lowered, and a valid URL without a host is still refused.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString header(QNetworkReply* reply, const char* name) {
    // Raw header bytes are read as Latin-1 and trimmed; an absent header gives an empty string.
    return QString::fromLatin1(reply->rawHeader(name)).trimmed();
}

}  // namespace

FeedFetcher::FeedFetcher(QObject* parent) : FeedFetcher(Options{}, parent) {}

FeedFetcher::FeedFetcher(Options options, QObject* parent)
    : QObject(parent), options_(options), network_(new QNetworkAccessManager(this)) {
    qRegisterMetaType<presslane::FeedResponse>();
}

FeedFetcher::~FeedFetcher() {
    // Replies are children of the manager; they go without reporting.
    for (const Transfer& transfer : std::as_const(transfers_)) {
        if (transfer.reply) {
            // Disconnecting first keeps the finished signal that abort raises from reaching
            // on_finished or the lambdas while the object is being destroyed.
            transfer.reply->disconnect(this);
            transfer.reply->abort();
        }
    }
}

void FeedFetcher::fetch(const QString& key, const FeedRequest& request) {
    // A new fetch under a key replaces the old one, whose reply then never reports.
    cancel(key);
    if (!is_web(request.address)) {
        // Reported from the event loop, like every other outcome.
        FeedResponse refused;
        refused.error = QStringLiteral("http 또는 https 주소가 아닙니다");
        // The zero-delay timer holds the signal until control is back in the event loop, so a
        // caller never receives finished from inside fetch.
        QTimer::singleShot(0, this, [this, key, refused] { emit finished(key, refused); });
        return;
    }
    Transfer& transfer = transfers_[key];
    transfer.request = request;
    // Started once per fetch, not per hop, so redirects spend the same time budget.
    transfer.clock.start();
    get(key, request.address);
}

void FeedFetcher::get(const QString& key, const QUrl& address) {
    Transfer& transfer = transfers_[key];
    QNetworkRequest http(address);
    // Redirects are followed here, one by one, so that each one's status is known.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    http.setTransferTimeout(options_.stall_ms);
    http.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("PressLane"));
    http.setRawHeader("Accept",
                      "application/rss+xml, application/atom+xml, application/rdf+xml, "
                      "application/xml;q=0.9, text/xml;q=0.9, */*;q=0.5");
    const FeedRequest& request = transfer.request;
    if (!request.etag.isEmpty()) http.setRawHeader("If-None-Match", request.etag.toLatin1());
    if (!request.last_modified.isEmpty())
        http.setRawHeader("If-Modified-Since", request.last_modified.toLatin1());
    // Conditional requests are answered by the server, never by a cache of ours.
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply* reply = network_->get(http);
    reply->setProperty("feed_key", key);
    // The transfer runs on Qt's own network thread: it gets at most this far ahead of this
    // thread, however long this thread is busy, so a body past the limit is stopped near it.
    reply->setReadBufferSize(kReadAhead);
    transfer.reply = reply;
    // Cleared on each hop so a redirect's body never joins the final one.
    transfer.body.clear();

    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, reply] {
        FeedResponse late;
        late.error = QStringLiteral("응답 시간 초과");
        end(reply, late);
    });
    // Remaining budget: with timeout_ms 30000 and 12000 spent on earlier hops, the timer fires
    // after 18000, and at once when nothing is left. The timer is a child of the reply and goes
    // with it.
    deadline->start(
        static_cast<int>(std::max<qint64>(0, options_.timeout_ms - transfer.clock.elapsed())));

    const auto too_large = [this, reply] {
        FeedResponse large;
        large.error = QStringLiteral("피드가 너무 큽니다 (%1 MB 초과)")
                          .arg(options_.max_bytes / (1024 * 1024));
        end(reply, large);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, too_large, this] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // A declared Content-Length over the limit ends the transfer before any body arrives.
        if (length.isValid() && length.toLongLong() > options_.max_bytes) too_large();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, key, too_large, this] {
        // The entry is looked up by key on every chunk rather than held by a captured reference.
        QByteArray& body = transfers_[key].body;
        body += reply->readAll();
        // too_large calls end, which disconnects the reply, so no further chunks are appended.
        if (body.size() > options_.max_bytes) too_large();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { on_finished(reply); });
}

void FeedFetcher::cancel(const QString& key) {
    // take removes the entry whether or not a reply exists; a null QPointer means the reply was
    // already deleted.
    const QPointer<QNetworkReply> reply = transfers_.take(key).reply;
    if (!reply) return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void FeedFetcher::on_finished(QNetworkReply* reply) {
    const QString key = reply->property("feed_key").toString();
    // Ignores a reply that is no longer the key's current one.
    if (transfers_.value(key).reply != reply) return;
    FeedResponse response;
    response.http_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.final_address = reply->url();
    response.redirects = transfers_.value(key).redirects;
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (is_redirect(response.http_status) && target.isValid()) {
        // A relative target is resolved against this hop's own URL.
        const QUrl to = reply->url().resolved(target.toUrl());
        if (!is_web(to)) {
            response.error = QStringLiteral("http 또는 https 주소가 아닌 곳으로 넘겨졌습니다");
        } else if (reply->url().scheme().toLower() == QLatin1String("https") &&
                   to.scheme().toLower() == QLatin1String("http")) {
            // A move from https to http is refused, while one from http to https is followed.
            response.error = QStringLiteral("https에서 http로 넘겨졌습니다");
        } else if (response.redirects.size() >= kMaxRedirects) {
            response.error = QStringLiteral("주소가 너무 여러 번 넘겨졌습니다");
        } else {
            // The hop is recorded, the old reply dropped without reporting, and get starts the
            // next hop under the same key, keeping the clock and the redirect list.
            transfers_[key].redirects.push_back(
                {response.http_status, to.toString(QUrl::FullyEncoded).toStdString()});
            reply->disconnect(this);
            reply->deleteLater();
            get(key, to);
            return;
        }
        return end(reply, response);
    }
    // Status 0 means no HTTP answer arrived; an error that came with a status, such as 404, falls
    // through to the status branches below.
    if (reply->error() != QNetworkReply::NoError && response.http_status == 0) {
        // Both cancellation and TimeoutError are reported as a timeout.
        response.error = reply->error() == QNetworkReply::OperationCanceledError ||
                                 reply->error() == QNetworkReply::TimeoutError
                             ? QStringLiteral("응답 시간 초과")
                             : QStringLiteral("연결 실패: %1").arg(reply->errorString());
    } else if (response.http_status == 304) {
        response.outcome = FeedResponse::Outcome::NotModified;
    } else if (response.http_status >= 200 && response.http_status < 300) {
        // Bytes still unread at the finish are added to what readyRead gathered, and the limit is
        // checked again on the whole.
        response.body = transfers_.value(key).body + reply->readAll();
        if (response.body.size() > options_.max_bytes) {
            response.body.clear();
            response.error = QStringLiteral("피드가 너무 큽니다 (%1 MB 초과)")
                                 .arg(options_.max_bytes / (1024 * 1024));
        } else {
            response.outcome = FeedResponse::Outcome::Fetched;
            response.content_type = header(reply, "Content-Type");
            response.etag = header(reply, "ETag");
            response.last_modified = header(reply, "Last-Modified");
        }
    } else {
        response.error = QStringLiteral("서버 응답 %1").arg(response.http_status);
        // Retry-After is kept only for 429 and 503.
        if (response.http_status == 429 || response.http_status == 503)
            response.retry_after = header(reply, "Retry-After");
    }
    end(reply, response);
}

void FeedFetcher::end(QNetworkReply* reply, FeedResponse response) {
    const QString key = reply->property("feed_key").toString();
    // The guard lets end act once per transfer: a late timer or finish signal finds the entry
    // gone.
    if (transfers_.value(key).reply != reply) return;
    // Removed before emitting, so a slot that calls fetch for the same key finds no entry to
    // cancel.
    transfers_.remove(key);
    reply->disconnect(this);
    // Aborting a reply that ended already does nothing; one cut short stops its transfer here.
    reply->abort();
    reply->deleteLater();
    emit finished(key, response);
}

}  // namespace presslane
