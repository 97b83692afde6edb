#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMap>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include "feeds/feed_store.h"
#include "feeds/followed_feeds.h"
#include "feeds/parse_marker.h"
#include "feeds/refresh_planner.h"
#include "feeds/server_hints.h"
#include "feeds/qt/feed_fetcher.h"

class QTimer;

namespace presslane {

// The followed feeds, their refresh and their headlines, for the windows: one object on the UI
// thread. Network work is asynchronous, feeds are parsed one at a time on a thread of their own,
// and the store's writes are small transactions, so no call blocks the thread for long.
//
// A feed the parser cannot read is a failed refresh with the parser's reason, and waits its
// back-off like any other. The feed being parsed is named in "feeds.parsing" (ParseMarker) while
// it is: a run that dies while parsing leaves it, and the next one takes that feed as failed with
// kStoppedWhileParsing, so it waits its back-off instead of stopping the program at every start.
//
// A server that answers 429 or 503 with "Retry-After" is left alone that long when it is longer
// than the back-off (at most a day). A feed that answers twice in a row through permanent redirects
// (301, 308) to one new address is followed there from then on: its line in "feeds.res" and its
// store take the new address, with everything else kept. Temporary redirects change nothing.
class FeedService : public QObject {
    Q_OBJECT
public:
    struct Options {
        // Seconds between refreshes of a feed that answers (the settings offer at least 15 min).
        std::int64_t interval = 30 * 60;
        // Headlines older than this many days that their feed no longer carries are removed.
        int keep_days = 30;
        // Feeds fetched at once.
        int parallel = 4;
        FeedFetcher::Options fetch;
        FeedLimits limits;
    };

    // Reads "feeds.res" from the record folder and opens "feeds.db" beside it (set aside and
    // rebuilt when damaged). Nothing is fetched before start().
    explicit FeedService(const std::filesystem::path& record_folder, QObject* parent = nullptr);
    static constexpr const char* kStoppedWhileParsing = "피드를 읽다가 프로그램이 멈췄습니다";
    FeedService(const std::filesystem::path& record_folder, Options options,
                QObject* parent = nullptr);
    ~FeedService() override;

    // Refreshes every followed feed that is not backing off after failures, then each on its plan.
    void start();

    // Follows a feed: written to "feeds.res" and fetched at once. An empty title (or site) is
    // filled from the feed's own when it first answers. True when it is followed afterwards
    // (already followed counts); false for an address that is not http(s) or a file that could not
    // be written.
    bool follow(const std::string& address, const std::string& title, const std::string& site);
    // Follows each of these feeds not followed yet, as follow() follows one, with one write of
    // "feeds.res" and of the store: a list of thousands is followed at once. The feeds followed
    // now, or nothing when the file could not be written (then none is).
    std::optional<std::vector<FollowedFeed>> follow_all(const std::vector<FollowedFeed>& feeds);
    // Stops following: the line goes from "feeds.res" and the headlines from the store.
    bool unfollow(const std::string& address);
    std::vector<FollowedFeed> followed() const;
    bool is_followed(const std::string& address) const;

    // Fetches every followed feed now (failing ones included).
    void refresh_now();
    // Seconds between refreshes (at least 1; the settings keep it at 15 min or more).
    void set_interval(std::int64_t seconds);
    void set_keep_days(int days);

    // The board's queries and changes. A change emits headlines_changed.
    std::vector<Headline> headlines(const HeadlineFilter& filter = {}, int limit = 500,
                                    int offset = 0) const;
    // The search of the stored headlines (FeedStore::search); what the index has not caught up
    // with yet is indexed first.
    std::vector<Headline> search(const std::string& words, const HeadlineFilter& filter = {},
                                 int limit = 500);
    // The newest stored headline's id, and the stories that started after an id
    // (FeedStore::headlines_after).
    std::int64_t newest_id() const;
    std::vector<Headline> headlines_after(std::int64_t id) const;
    std::map<std::string, int> unread_counts() const;
    int unread_count(const HeadlineFilter& filter = {}) const;
    // Each followed feed's state: failures in a row and why ("" when it answered last), last
    // success, next refresh, unread and stored counts.
    std::vector<FeedState> states() const;
    bool mark_read(std::int64_t headline);
    int mark_all_read(const HeadlineFilter& filter = {});

    // Whether a refresh round is going on.
    bool refreshing() const;

    // Closes the store for the end of the process (FeedStore::close); no refresh runs after it.
    void close_store();

signals:
    // A refresh round ended: new headlines per feed address (feeds without new ones left out; a
    // feed's first answer after it was followed counts none, so following is not "news").
    void refreshed(const QMap<QString, int>& new_per_feed);
    // A feed's refresh failed; the reason is in words for the board.
    void feed_failed(const QString& feed, const QString& reason);
    // Stored headlines or their read state changed (refresh, mark, follow, unfollow, prune).
    // During a refresh it comes at most four times a second, and always before `refreshed`.
    void headlines_changed();
    // The followed list changed (follow, unfollow, a title filled from the feed).
    void followed_changed();

private:
    void pump();
    void arm_timer();
    void on_fetched(const QString& key, const FeedResponse& response);
    void on_parsed(const std::string& feed, const FeedResponse& response, const ParsedFeed& parsed);
    void fail(const std::string& feed, const QString& reason,
              std::optional<FeedTime> asked_wait = std::nullopt);
    // A feed answered: follows it to where it moved for good, once it has.
    void answered(const std::string& feed, const FeedResponse& response);
    void end_of_fetch();
    void refreshed_headlines();
    // Writes the names typed feeds took from their first answers into "feeds.res".
    void write_names();
    FeedTime now() const;

    Options options_;
    FollowedFeedsFile file_;
    std::unique_ptr<FeedStore> store_;
    RefreshPlanner planner_;
    FeedFetcher* fetcher_;
    ParseMarker marker_;
    MoveWatch moves_;
    QThreadPool parser_thread_;
    QTimer* timer_;
    // Gathers the changes of a refresh's feeds into one signal.
    QTimer* changed_timer_;
    // Brings the search's index up to date in slices after a refresh.
    static constexpr int kIndexPauseMs = 50;
    QTimer* index_timer_;
    // The feeds named by their first answers, waiting to be written together.
    static constexpr int kNamesPauseMs = 250;
    std::vector<FollowedFeed> named_;
    QTimer* names_timer_;
    bool started_ = false;
    int parsing_ = 0;
    QMap<QString, int> round_new_;
    bool round_active_ = false;
};

}  // namespace presslane
