#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "feeds/feed_item.h"

namespace presslane {

// When each followed feed is fetched next. Times are passed in (seconds, the store's clock), so the
// plan is driven by whatever clock the caller has. A feed that answers is due again one interval
// later; one that fails waits the interval times 2, 4, 8 ... after its second, third ... failure in
// a row, up to max_backoff. At most `parallel` feeds are in flight at once. Feeds due within a
// short while of each other (`batch` seconds, at most a quarter of the interval) are started
// together, so the feeds of one refresh stay in one round instead of drifting apart into many.
class RefreshPlanner {
public:
    struct Options {
        FeedTime interval = FeedTime{30} * 60;
        FeedTime max_backoff = FeedTime{24} * 60 * 60;
        int parallel = 4;
        FeedTime batch = 60;
    };

    RefreshPlanner();
    explicit RefreshPlanner(Options options);

    // The shortest interval the settings offer, in seconds.
    static constexpr FeedTime kMinimumInterval = FeedTime{15} * 60;

    const Options& options() const { return options_; }
    // Takes a new interval (at least one second); feeds already planned keep their due times
    // unless they fall past now + interval, which brings them forward.
    void set_interval(FeedTime seconds, FeedTime now);
    void set_parallel(int parallel);

    // A feed to plan, due at `due` (0: at once), with its failures in a row so far.
    void add(const std::string& feed, FeedTime due, int failures = 0);
    // Plans the feed under a new address, keeping its due time and failures; false when `from` is
    // not planned or `to` is, or `from` is in flight.
    bool rename(const std::string& from, const std::string& to);
    // Forgets the feed; a fetch of it in flight still ends through finished(), which ignores it.
    void remove(const std::string& feed);
    bool has(const std::string& feed) const;
    // Every feed not in flight is due now (refresh now).
    void make_all_due(FeedTime now);

    // The feeds to start now (due by now and the batch), the longest due first, as many as free
    // slots allow; they count as in flight until finished.
    std::vector<std::string> take_due(FeedTime now);
    // The end of a fetch: the feed's next due time (0 for a feed no longer planned).
    FeedTime succeeded(const std::string& feed, FeedTime now);
    // A failure waits its back-off, or longer when the server asked for a longer wait
    // (`asked_wait` seconds, from "Retry-After"), though never longer than max_backoff.
    FeedTime failed(const std::string& feed, FeedTime now,
                    std::optional<FeedTime> asked_wait = std::nullopt);
    // The wait after this many failures in a row.
    FeedTime backoff(int failures) const;

    int in_flight() const { return in_flight_; }
    int failures(const std::string& feed) const;
    // The earliest due time of a feed not in flight, if any.
    std::optional<FeedTime> next_due() const;

private:
    struct Entry {
        FeedTime due = 0;
        int failures = 0;
        bool in_flight = false;
    };
    FeedTime finish(const std::string& feed, bool ok, FeedTime now, FeedTime asked_wait);

    Options options_;
    std::map<std::string, Entry> entries_;
    int in_flight_ = 0;
};

}  // namespace presslane
