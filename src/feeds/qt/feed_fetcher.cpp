#include "feeds/qt/feed_fetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace presslane {
namespace {

bool is_web(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString header(QNetworkReply* reply, const char* name) {
    return QString::fromLatin1(reply->rawHeader(name)).trimmed();
}

}  // namespace

FeedFetcher::FeedFetcher(QObject* parent) : FeedFetcher(Options{}, parent) {}

FeedFetcher::FeedFetcher(Options options, QObject* parent)
    : QObject(parent), options_(options), network_(new QNetworkAccessManager(this)) {
    qRegisterMetaType<presslane::FeedResponse>();
    // Only http to http(s) and https to https; Qt follows no other scheme.
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

FeedFetcher::~FeedFetcher() {
    // Replies are children of the manager; they go without reporting.
    for (const QPointer<QNetworkReply>& reply : std::as_const(replies_)) {
        if (reply) {
            reply->disconnect(this);
            reply->abort();
        }
    }
}

void FeedFetcher::fetch(const QString& key, const FeedRequest& request) {
    cancel(key);
    if (!is_web(request.address)) {
        // Reported from the event loop, like every other outcome.
        FeedResponse refused;
        refused.error = QStringLiteral("http 또는 https 주소가 아닙니다");
        QTimer::singleShot(0, this, [this, key, refused] { emit finished(key, refused); });
        return;
    }
    QNetworkRequest http(request.address);
    http.setMaximumRedirectsAllowed(5);
    http.setTransferTimeout(options_.stall_ms);
    http.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("PressLane"));
    http.setRawHeader("Accept",
                      "application/rss+xml, application/atom+xml, application/rdf+xml, "
                      "application/xml;q=0.9, text/xml;q=0.9, */*;q=0.5");
    if (!request.etag.isEmpty()) http.setRawHeader("If-None-Match", request.etag.toLatin1());
    if (!request.last_modified.isEmpty())
        http.setRawHeader("If-Modified-Since", request.last_modified.toLatin1());
    // Conditional requests are answered by the server, never by a cache of ours.
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkReply* reply = network_->get(http);
    reply->setProperty("feed_key", key);
    replies_.insert(key, reply);

    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, reply] {
        FeedResponse late;
        late.error = QStringLiteral("응답 시간 초과");
        end(reply, late);
    });
    deadline->start(options_.timeout_ms);

    const auto too_large = [this, reply] {
        FeedResponse large;
        large.error = QStringLiteral("피드가 너무 큽니다 (%1 MB 초과)")
                          .arg(options_.max_bytes / (1024 * 1024));
        end(reply, large);
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, too_large, this] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > options_.max_bytes) too_large();
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, too_large, this] {
        // Bytes stay in the reply until it ends; only their count is watched here.
        if (reply->bytesAvailable() > options_.max_bytes) too_large();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { on_finished(reply); });
}

void FeedFetcher::cancel(const QString& key) {
    const QPointer<QNetworkReply> reply = replies_.take(key);
    if (!reply) return;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void FeedFetcher::on_finished(QNetworkReply* reply) {
    FeedResponse response;
    response.http_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.final_address = reply->url();
    if (reply->error() != QNetworkReply::NoError && response.http_status == 0) {
        response.error = reply->error() == QNetworkReply::OperationCanceledError ||
                                 reply->error() == QNetworkReply::TimeoutError
                             ? QStringLiteral("응답 시간 초과")
                             : QStringLiteral("연결 실패: %1").arg(reply->errorString());
    } else if (response.http_status == 304) {
        response.outcome = FeedResponse::Outcome::NotModified;
    } else if (response.http_status >= 200 && response.http_status < 300) {
        response.body = reply->readAll();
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
    }
    end(reply, response);
}

void FeedFetcher::end(QNetworkReply* reply, FeedResponse response) {
    const QString key = reply->property("feed_key").toString();
    if (replies_.value(key) != reply) return;
    replies_.remove(key);
    reply->disconnect(this);
    // Aborting a reply that ended already does nothing; one cut short stops its transfer here.
    reply->abort();
    reply->deleteLater();
    emit finished(key, response);
}

}  // namespace presslane
