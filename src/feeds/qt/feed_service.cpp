#include "feeds/qt/feed_service.h"

#include <algorithm>

#include <QDateTime>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "common/record_file.h"
#include "feeds/qt/feed_parser.h"

namespace presslane {
namespace {

// What the fetcher may receive and what the parser reads are one limit.
FeedFetcher::Options fetch_options(const FeedService::Options& options) {
    FeedFetcher::Options fetch = options.fetch;
    fetch.max_bytes = static_cast<qint64>(options.limits.max_bytes);
    return fetch;
}

}  // namespace

FeedService::FeedService(const std::filesystem::path& record_folder, QObject* parent)
    : FeedService(record_folder, Options{}, parent) {}

FeedService::FeedService(const std::filesystem::path& record_folder, Options options,
                         QObject* parent)
    : QObject(parent),
      options_(options),
      file_(record_folder),
      store_(std::make_unique<FeedStore>(record_folder)),
      planner_(RefreshPlanner::Options{options.interval, 24 * 60 * 60, options.parallel}),
      fetcher_(new FeedFetcher(fetch_options(options), this)),
      marker_(record_folder),
      timer_(new QTimer(this)),
      changed_timer_(new QTimer(this)),
      index_timer_(new QTimer(this)),
      names_timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &FeedService::pump);
    changed_timer_->setSingleShot(true);
    changed_timer_->setInterval(250);
    connect(changed_timer_, &QTimer::timeout, this, &FeedService::headlines_changed);
    // The search's index catches up a slice at a time while nothing else waits, and never during
    // a refresh round, which would wait for it; a store carried over from before the index
    // starts so too.
    index_timer_->setSingleShot(true);
    index_timer_->setInterval(kIndexPauseMs);
    connect(index_timer_, &QTimer::timeout, this, [this] {
        if (!round_active_ && store_->index_pending() > 0) index_timer_->start();
    });
    index_timer_->start();
    names_timer_->setSingleShot(true);
    names_timer_->setInterval(kNamesPauseMs);
    connect(names_timer_, &QTimer::timeout, this, &FeedService::write_names);
    connect(fetcher_, &FeedFetcher::finished, this, &FeedService::on_fetched);
    // One parse at a time, so that the marker names the one feed a crash came from.
    parser_thread_.setMaxThreadCount(1);
    for (const FeedState& s : store_->states())
        planner_.add(s.feed.address, s.next_fetch, s.failures);
    if (const std::optional<std::string> feed = marker_.take_left_behind()) {
        if (planner_.has(*feed)) {
            const FeedTime at = now();
            store_->store_failure(*feed, kStoppedWhileParsing, at, planner_.failed(*feed, at));
        }
    }
}

// A parse still running is waited for: it uses nothing of this object but the marker's path.
FeedService::~FeedService() { parser_thread_.waitForDone(); }

void FeedService::close_store() {
    timer_->stop();
    index_timer_->stop();
    write_names();
    store_->close();
}

FeedTime FeedService::now() const { return QDateTime::currentSecsSinceEpoch(); }

void FeedService::start() {
    if (started_) return;
    started_ = true;
    // A feed that answered last time is asked again at start; a failing one keeps its wait.
    for (const FeedState& s : store_->states()) {
        if (s.failures == 0) planner_.add(s.feed.address, 0, 0);
    }
    pump();
}

bool FeedService::follow(const std::string& address, const std::string& title,
                         const std::string& site) {
    const std::string stored = address_field(address);
    if (!is_web_address(stored)) return false;
    if (is_followed(stored)) return true;
    if (!file_.add({stored, title, site})) return false;
    store_->sync_feeds(file_.read());
    planner_.add(stored, 0, 0);
    emit followed_changed();
    if (started_) pump();
    return true;
}

std::optional<std::vector<FollowedFeed>> FeedService::follow_all(
    const std::vector<FollowedFeed>& feeds) {
    std::optional<std::vector<FollowedFeed>> added = file_.add_all(feeds);
    if (!added || added->empty()) return added;
    store_->sync_feeds(file_.read());
    for (const FollowedFeed& feed : *added) planner_.add(feed.address, 0, 0);
    emit followed_changed();
    if (started_) pump();
    return added;
}

bool FeedService::unfollow(const std::string& address) {
    const std::string stored = address_field(address);
    if (!file_.remove(stored)) return false;
    fetcher_->cancel(QString::fromStdString(stored));
    planner_.remove(stored);
    moves_.forget(stored);
    store_->sync_feeds(file_.read());
    round_new_.remove(QString::fromStdString(stored));
    emit followed_changed();
    emit headlines_changed();
    end_of_fetch();
    return true;
}

std::vector<FollowedFeed> FeedService::followed() const { return file_.read(); }

bool FeedService::is_followed(const std::string& address) const {
    const std::string stored = address_field(address);
    const std::vector<FollowedFeed> feeds = file_.read();
    return std::any_of(feeds.begin(), feeds.end(),
                       [&](const FollowedFeed& f) { return f.address == stored; });
}

void FeedService::refresh_now() {
    planner_.make_all_due(now());
    if (started_) {
        pump();
    } else {
        start();
    }
}

void FeedService::set_interval(std::int64_t seconds) {
    options_.interval = std::max<std::int64_t>(1, seconds);
    planner_.set_interval(options_.interval, now());
    if (started_) arm_timer();
}

void FeedService::set_keep_days(int days) { options_.keep_days = std::max(1, days); }

std::vector<Headline> FeedService::headlines(const HeadlineFilter& filter, int limit,
                                             int offset) const {
    return store_->headlines(filter, limit, offset);
}

std::vector<Headline> FeedService::search(const std::string& words, const HeadlineFilter& filter,
                                          int limit) {
    return store_->search(words, filter, limit);
}

std::int64_t FeedService::newest_id() const { return store_->newest_id(); }

std::vector<Headline> FeedService::headlines_after(std::int64_t id) const {
    return store_->headlines_after(id);
}

std::map<std::string, int> FeedService::unread_counts() const { return store_->unread_counts(); }

int FeedService::unread_count(const HeadlineFilter& filter) const {
    return store_->unread_count(filter);
}

std::vector<FeedState> FeedService::states() const { return store_->states(); }

bool FeedService::mark_read(std::int64_t headline) {
    const bool ok = store_->mark_read(headline);
    if (ok) emit headlines_changed();
    return ok;
}

int FeedService::mark_all_read(const HeadlineFilter& filter) {
    const int changed = store_->mark_all_read(filter);
    if (changed > 0) emit headlines_changed();
    return changed;
}

bool FeedService::refreshing() const { return round_active_; }

void FeedService::pump() {
    if (!started_) return;
    for (const std::string& feed : planner_.take_due(now())) {
        round_active_ = true;
        const std::optional<FeedState> state = store_->state(feed);
        FeedRequest request;
        request.address = QUrl(QString::fromStdString(feed), QUrl::TolerantMode);
        if (state) {
            request.etag = QString::fromStdString(state->etag);
            request.last_modified = QString::fromStdString(state->last_modified);
        }
        fetcher_->fetch(QString::fromStdString(feed), request);
    }
    arm_timer();
}

void FeedService::arm_timer() {
    const std::optional<FeedTime> due = planner_.next_due();
    if (!due || planner_.in_flight() >= planner_.options().parallel) {
        // A fetch that ends pumps again.
        timer_->stop();
        return;
    }
    // Woken at least hourly, so a clock set forward or back does not strand the plan.
    const FeedTime wait = std::clamp<FeedTime>(*due - now(), 0, 60 * 60);
    timer_->start(static_cast<int>(wait * 1000));
}

void FeedService::on_fetched(const QString& key, const FeedResponse& response) {
    const std::string feed = key.toStdString();
    if (!planner_.has(feed)) return end_of_fetch();
    switch (response.outcome) {
        case FeedResponse::Outcome::NotModified:
            if (store_->store_not_modified(feed, now(), planner_.succeeded(feed, now())))
                answered(feed, response);
            return end_of_fetch();
        case FeedResponse::Outcome::Failed:
            fail(feed, response.error,
                 parse_retry_after(response.retry_after.toStdString(), now()));
            return end_of_fetch();
        case FeedResponse::Outcome::Fetched:
            break;
    }
    // Parsed on the parser's thread: parse_feed touches nothing shared. The watcher belongs to this
    // object, so a result that arrives after it is gone is dropped.
    ++parsing_;
    auto* watcher = new QFutureWatcher<ParsedFeed>(this);
    connect(watcher, &QFutureWatcher<ParsedFeed>::finished, this, [this, watcher, key, response] {
        watcher->deleteLater();
        --parsing_;
        on_parsed(key.toStdString(), response, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(
        &parser_thread_,
        [marker = marker_, feed, response, limits = options_.limits]() -> ParsedFeed {
            marker.begin(feed);
            ParsedFeed parsed;
            try {
                parsed = parse_feed(response.body, response.content_type, response.final_address,
                                    limits);
            } catch (const std::bad_alloc&) {
                parsed = ParsedFeed{};
                parsed.error = "피드를 읽다가 메모리가 모자랐습니다";
            }
            marker.end();
            return parsed;
        }));
}

void FeedService::on_parsed(const std::string& feed, const FeedResponse& response,
                            const ParsedFeed& parsed) {
    if (!planner_.has(feed)) return end_of_fetch();
    if (!parsed.error.empty() && parsed.items.empty()) {
        fail(feed, QString::fromStdString(parsed.error));
        return end_of_fetch();
    }
    const std::optional<FeedState> before = store_->state(feed);
    const FeedTime at = now();
    // A document that broke off after some items: those are kept, and the board says it was read
    // only in part.
    int stories = 0;
    const int added = store_->store_items(feed, parsed.items, response.etag.toStdString(),
                                          response.last_modified.toStdString(), at,
                                          planner_.succeeded(feed, at), parsed.error, &stories);
    if (added < 0) {
        // Not stored: nothing of this answer is kept, so the validators are not either.
        fail(feed, QStringLiteral("저장하지 못했습니다"));
        return end_of_fetch();
    }
    // A typed feed gets its name and site from the feed's first answer.
    if (before && ((before->feed.title.empty() && !parsed.title.empty()) ||
                   (before->feed.site.empty() && !parsed.site.empty()))) {
        FollowedFeed named = before->feed;
        if (named.title.empty()) named.title = parsed.title;
        if (named.site.empty()) named.site = parsed.site;
        // The store takes the name at once, as the line will hold it; the lines of the feeds
        // named meanwhile are written together, once answers pause (a list of typed feeds
        // answering for the first time rewrites the file a few times, not once per feed).
        store_->name_feed({named.address, clean_field(named.title), address_field(named.site)});
        named_.push_back(named);
        if (!names_timer_->isActive()) names_timer_->start();
    }
    if (added > 0) {
        // A story another paper brought already is no news.
        if (before && before->last_success != 0 && stories > 0)
            round_new_[QString::fromStdString(feed)] += stories;
        refreshed_headlines();
    }
    answered(feed, response);
    end_of_fetch();
}

void FeedService::fail(const std::string& feed, const QString& reason,
                       std::optional<FeedTime> asked_wait) {
    const FeedTime at = now();
    store_->store_failure(feed, reason.toStdString(), at, planner_.failed(feed, at, asked_wait));
    emit feed_failed(QString::fromStdString(feed), reason);
}

void FeedService::answered(const std::string& feed, const FeedResponse& response) {
    // The feed's address as the redirects' addresses are written, so that a chain leading back
    // to it is no move.
    const std::string from = QUrl(QString::fromStdString(feed), QUrl::TolerantMode)
                                 .toString(QUrl::FullyEncoded)
                                 .toStdString();
    const std::optional<std::string> moved =
        moves_.answered(feed, permanent_address(from, response.redirects));
    if (!moved) return;
    const std::string to = address_field(*moved);
    // The store first: should the list not take the new address, the store goes back, and the
    // feed stays where it was with all it had.
    if (!is_web_address(to) || is_followed(to) || !store_->move_feed(feed, to)) return;
    if (!file_.move(feed, to) || !planner_.rename(feed, to)) {
        store_->move_feed(to, feed);
        file_.move(to, feed);
        return;
    }
    if (round_new_.contains(QString::fromStdString(feed)))
        round_new_[QString::fromStdString(to)] = round_new_.take(QString::fromStdString(feed));
    emit followed_changed();
    emit headlines_changed();
}

void FeedService::end_of_fetch() {
    pump();
    if (!round_active_ || planner_.in_flight() > 0 || parsing_ > 0) return;
    round_active_ = false;
    const bool pruned =
        store_->prune(now() - static_cast<FeedTime>(options_.keep_days) * 24 * 60 * 60) > 0;
    if (pruned || changed_timer_->isActive()) {
        changed_timer_->stop();
        emit headlines_changed();
    }
    write_names();
    const QMap<QString, int> news = std::exchange(round_new_, {});
    index_timer_->start();
    emit refreshed(news);
}

void FeedService::write_names() {
    names_timer_->stop();
    if (named_.empty()) return;
    // A name that could not be written is taken again from the feed's next answer.
    if (file_.update(std::exchange(named_, {}))) emit followed_changed();
}

void FeedService::refreshed_headlines() {
    if (!changed_timer_->isActive()) changed_timer_->start();
}

}  // namespace presslane
