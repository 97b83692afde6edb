#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "feeds/feed_item.h"
#include "feeds/followed_feeds.h"

struct sqlite3;

namespace presslane {

// One stored headline, as the board shows it.
struct Headline {
    std::int64_t id = 0;
    // The feed it came from, and that feed's title and site (the paper).
    std::string feed;
    std::string feed_title;
    std::string site;
    std::string title;
    // An http or https address, or empty.
    std::string link;
    // The item's own time, or when it was first seen when it gave none (never in the future).
    FeedTime time = 0;
    // Read in one paper is read in all that carry the story.
    bool read = false;
    // The titles of the other followed feeds that carry the same story (see same_story.h), in the
    // order they brought it; the board shows the story once, naming them all.
    std::vector<std::string> other_papers;
    // The first words of its description, plain; empty when the feed gives none.
    std::string description = {};
};

// Which headlines a query or a "mark all read" covers: every field left empty covers all.
struct HeadlineFilter {
    // One feed, by address.
    std::string feed;
    // Every feed of one site (one paper may publish several feeds).
    std::string site;
    bool unread_only = false;
};

// A feed's refresh state as stored.
struct FeedState {
    FollowedFeed feed;
    // The validators of its last full answer, sent back in the next request.
    std::string etag;
    std::string last_modified;
    // Failed refreshes in a row, and why the last one failed; after a success "", or what was
    // wrong with an answer that could be read only in part (kept through its 304s).
    int failures = 0;
    std::string last_error;
    // When it was last tried, last answered well (0: never), and is due next (0: at once).
    FeedTime last_attempt = 0;
    FeedTime last_success = 0;
    FeedTime next_fetch = 0;
    int unread = 0;
    int total = 0;
};

// The headline store, "feeds.db" beside the record files (SQLite). The followed feeds are those of
// "feeds.res"; the store holds what was fetched of them: headlines with their read state, each
// feed's validators, failures and next refresh. Every change is one transaction, so a killed
// program loses at most the change it was in. A file that cannot be opened, is not a database or
// fails its check is renamed aside ("feeds.db.damaged-<time>") and a new one built; when the
// folder takes no file either, the store lives in memory for this run. A store of the first layout
// (before stories) or of the second (before descriptions and the search's index) is carried over
// at opening, in one transaction each, every headline kept. Headlines
// of different feeds that are one story (same_story.h) share a story and its read state. Not
// thread-safe: one thread uses it.
class FeedStore {
public:
    explicit FeedStore(const std::filesystem::path& folder);
    ~FeedStore();
    FeedStore(const FeedStore&) = delete;
    FeedStore& operator=(const FeedStore&) = delete;

    static constexpr const char* kFileName = "feeds.db";

    // Closes the database, for a process that ends without destructors: the last connection's
    // close folds its log into the file and removes "feeds.db-wal" and "feeds.db-shm". After it,
    // queries find nothing and changes fail, quietly.
    void close();

    // True when the database on disk was found damaged and set aside at opening or since.
    bool rebuilt() const { return rebuilt_; }
    // True when the store could only be kept in memory (nothing will outlive this run).
    bool in_memory() const { return in_memory_; }

    // Makes the stored feeds those of the list: new ones are added (due at once), gone ones are
    // removed with their headlines, titles and sites are taken from the list.
    void sync_feeds(const std::vector<FollowedFeed>& feeds);

    // Takes a followed feed's title and site from the list's line (as sync_feeds would, for that
    // one feed); false when it is not stored or the database failed.
    bool name_feed(const FollowedFeed& feed);

    // A followed feed that moved to a new address keeps its headlines, read state and refresh
    // state under it; false when `from` is not stored, `to` is, or the database failed.
    bool move_feed(const std::string& from, const std::string& to);

    std::vector<FeedState> states() const;
    // One feed's state; nothing when it is not stored.
    std::optional<FeedState> state(const std::string& address) const;

    // The outcome of one refresh of a followed feed, each in one transaction; false when the
    // feed is not stored or the database failed. store_items returns the number of headlines
    // it added (items already stored, by id or else link or else title, are updated, not added;
    // their read state stays; one that joins a story another feed brought takes its read state);
    // -1 on failure. note: what was wrong with an answer read only in
    // part. new_stories, when given, takes how many of the added headlines started a story (the
    // others joined one another feed brought: not news).
    int store_items(const std::string& feed, const std::vector<FeedItem>& items,
                    const std::string& etag, const std::string& last_modified, FeedTime now,
                    FeedTime next_fetch, const std::string& note = "", int* new_stories = nullptr);
    bool store_not_modified(const std::string& feed, FeedTime now, FeedTime next_fetch);
    bool store_failure(const std::string& feed, const std::string& reason, FeedTime now,
                       FeedTime next_fetch);

    // Headlines newest first (by time, then by arrival), at most `limit` from `offset`; a story
    // two feeds carry comes once, as the first of its headlines the filter covers.
    std::vector<Headline> headlines(const HeadlineFilter& filter, int limit = 500,
                                    int offset = 0) const;
    // The headlines the filter covers whose title or description has the words, best matches
    // first (a word in the title weighs more than one in the description; the later stored first
    // among equals), at most `limit`; a story two feeds carry comes once. Words are split as the
    // scrap search splits them (Korean in overlapping pairs of syllables, so "국회" finds
    // "국회는"); every word is required, a comma separates alternatives ("국회, 반도체"), and a
    // word of one syllable is found at the start, middle or end of longer words. Nothing for no
    // words. Headlines not yet indexed are indexed first.
    std::vector<Headline> search(const std::string& words, const HeadlineFilter& filter = {},
                                 int limit = 500);
    // Indexes at most `most` of the headlines stored since the search's index last caught up, in
    // one transaction (a slice of idle time: a refresh stores headlines without waiting for it);
    // the number indexed, 0 when none waited, -1 on failure.
    static constexpr int kIndexSlice = 500;
    int index_pending(int most = kIndexSlice);
    // The largest headline id stored (0: none); later headlines have larger ids.
    std::int64_t newest_id() const;
    // The headlines stored after `id` that started a story (those that joined a story another
    // feed brought are not news), in the order they came; other_papers is left empty.
    std::vector<Headline> headlines_after(std::int64_t id) const;
    // Unread headlines per feed address (feeds without any are left out).
    std::map<std::string, int> unread_counts() const;
    // Unread stories the filter covers (a story two feeds carry counts once).
    int unread_count(const HeadlineFilter& filter = {}) const;
    // Marks the headline's story (in every feed that carries it) read or unread.
    bool mark_read(std::int64_t headline, bool read = true);
    // Marks every story the filter covers (unread_only is ignored) read, in every feed that
    // carries it; the number of headlines changed, -1 on failure.
    int mark_all_read(const HeadlineFilter& filter);
    // Removes headlines older than the time that the feed no longer carries (so a refresh cannot
    // bring them back as new); the number removed, -1 on failure.
    int prune(FeedTime older_than);

private:
    bool open(const std::filesystem::path& file);
    void set_aside_and_rebuild();
    // A statement that found the file damaged sets it aside and rebuilds the store.
    void check(int code);
    std::int64_t feed_id(const std::string& address) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    bool rebuilt_ = false;
    bool in_memory_ = false;
};

}  // namespace presslane
