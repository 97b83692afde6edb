/*
 * Keeps each feed's next due time, its failures in a row and whether it is in flight, in one map
 * keyed by feed address. A counter of feeds in flight is kept in step with the entries' flags.
 * take_due() starts feeds and marks them in flight, and only succeeded() or failed() clears that
 * mark and sets the next due time from the interval, the back-off and any wait the server asked
 * for. next_due() tells the caller when to call take_due() again.
 */
#include "feeds/refresh_planner.h"

#include <algorithm>

namespace presslane {

RefreshPlanner::RefreshPlanner() : RefreshPlanner(Options{}) {}

RefreshPlanner::RefreshPlanner(Options options) : options_(options) {
    // Values are clamped here: the interval to at least one second, the slots to at least one, and
    // the batch window to no less than zero.
    options_.interval = std::max<FeedTime>(1, options_.interval);
    options_.parallel = std::max(1, options_.parallel);
    options_.batch = std::max<FeedTime>(0, options_.batch);
}

void RefreshPlanner::set_interval(FeedTime seconds, FeedTime now) {
    options_.interval = std::max<FeedTime>(1, seconds);
    for (auto& [feed, entry] : entries_) {
        // Only feeds that answered last and are not in flight are brought forward; a failing feed
        // keeps its back-off.
        if (!entry.in_flight && entry.failures == 0 && entry.due > now + options_.interval)
            entry.due = now + options_.interval;
    }
}

void RefreshPlanner::set_parallel(int parallel) { options_.parallel = std::max(1, parallel); }

void RefreshPlanner::add(const std::string& feed, FeedTime due, int failures) {
    // Re-adding a planned feed overwrites its due time and failures but keeps its in-flight flag,
    // so the counter stays right.
    Entry& entry = entries_[feed];
    entry.due = due;
    entry.failures = std::max(0, failures);
}

bool RefreshPlanner::rename(const std::string& from, const std::string& to) {
    const auto it = entries_.find(from);
    // A feed in flight is refused: its fetch ends under the old address, and the counter must
    // still drop when it does.
    if (it == entries_.end() || it->second.in_flight || entries_.count(to) > 0) return false;
    entries_.emplace(to, it->second);
    entries_.erase(it);
    return true;
}

void RefreshPlanner::remove(const std::string& feed) {
    const auto it = entries_.find(feed);
    if (it == entries_.end()) return;
    // Frees the slot of a fetch still running; that fetch's finish later finds no entry and
    // returns 0.
    if (it->second.in_flight) --in_flight_;
    entries_.erase(it);
}

bool RefreshPlanner::has(const std::string& feed) const { return entries_.count(feed) > 0; }

void RefreshPlanner::make_all_due(FeedTime now) {
    for (auto& [feed, entry] : entries_) {
        if (!entry.in_flight) entry.due = std::min(entry.due, now);
    }
}

std::vector<std::string> RefreshPlanner::take_due(FeedTime now) {
    // The batch window is capped at a quarter of the interval. With an interval of 1800 and a
    // batch of 60 it is 60 seconds; with an interval of 120 it is 30.
    const FeedTime until = now + std::min(options_.batch, options_.interval / 4);
    std::vector<std::pair<FeedTime, std::string>> due;
    for (const auto& [feed, entry] : entries_) {
        if (!entry.in_flight && entry.due <= until) due.emplace_back(entry.due, feed);
    }
    // A stable sort keeps map order, which is address order, among feeds with equal due times.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (const auto& [time, feed] : due) {
        // Feeds beyond the free slots stay due and are taken by a later call.
        if (in_flight_ >= options_.parallel) break;
        entries_[feed].in_flight = true;
        ++in_flight_;
        out.push_back(feed);
    }
    return out;
}

FeedTime RefreshPlanner::backoff(int failures) const {
    if (failures <= 0) return options_.interval;
    // interval, 2 x, 4 x ... after the first, second, third failure; the shift is bounded before
    // it could overflow.
    FeedTime wait = options_.interval;
    for (int i = 1; i < failures && wait < options_.max_backoff; ++i) wait *= 2;
    // With an interval of 1800 and max_backoff of 86400, three failures give 7200. Seven would
    // give 115200, which is capped at 86400. The outer max keeps the interval when max_backoff is
    // below it.
    return std::max(options_.interval, std::min(wait, options_.max_backoff));
}

FeedTime RefreshPlanner::finish(const std::string& feed, bool ok, FeedTime now,
                                FeedTime asked_wait) {
    const auto it = entries_.find(feed);
    if (it == entries_.end()) return 0;
    Entry& entry = it->second;
    if (entry.in_flight) {
        entry.in_flight = false;
        --in_flight_;
    }
    entry.failures = ok ? 0 : entry.failures + 1;
    // The server's wait is capped at max_backoff first. After one failure with an interval of
    // 1800, a Retry-After of 3600 gives 3600.
    const FeedTime wait =
        std::max(backoff(entry.failures), std::min(asked_wait, options_.max_backoff));
    entry.due = now + wait;
    return entry.due;
}

FeedTime RefreshPlanner::succeeded(const std::string& feed, FeedTime now) {
    return finish(feed, true, now, 0);
}

FeedTime RefreshPlanner::failed(const std::string& feed, FeedTime now,
                                std::optional<FeedTime> asked_wait) {
    return finish(feed, false, now, asked_wait.value_or(0));
}

int RefreshPlanner::failures(const std::string& feed) const {
    const auto it = entries_.find(feed);
    return it == entries_.end() ? 0 : it->second.failures;
}

std::optional<FeedTime> RefreshPlanner::next_due() const {
    std::optional<FeedTime> next;
    for (const auto& [feed, entry] : entries_) {
        // Feeds in flight are skipped, so this is empty when every feed is fetching or none is
        // planned.
        if (!entry.in_flight && (!next || entry.due < *next)) next = entry.due;
    }
    return next;
}

}  // namespace presslane
