#include "feeds/feed_store.h"

#include <sqlite3.h>

#include <chrono>
#include <set>
#include <system_error>

namespace presslane {
namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS feeds("
    " id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE, title TEXT NOT NULL DEFAULT '',"
    " site TEXT NOT NULL DEFAULT '', etag TEXT NOT NULL DEFAULT '',"
    " last_modified TEXT NOT NULL DEFAULT '', failures INTEGER NOT NULL DEFAULT 0,"
    " last_error TEXT NOT NULL DEFAULT '', last_attempt INTEGER NOT NULL DEFAULT 0,"
    " last_success INTEGER NOT NULL DEFAULT 0, next_fetch INTEGER NOT NULL DEFAULT 0);"
    // present: carried by the feed's last full answer, which keeps it from pruning.
    "CREATE TABLE IF NOT EXISTS headlines("
    " id INTEGER PRIMARY KEY, feed INTEGER NOT NULL, ident TEXT NOT NULL, title TEXT NOT NULL,"
    " link TEXT NOT NULL, time INTEGER NOT NULL, read INTEGER NOT NULL DEFAULT 0,"
    " present INTEGER NOT NULL DEFAULT 1, UNIQUE(feed, ident));"
    "CREATE INDEX IF NOT EXISTS headlines_by_time ON headlines(time DESC, id DESC);"
    "CREATE INDEX IF NOT EXISTS headlines_by_feed ON headlines(feed, time DESC, id DESC);"
    "CREATE INDEX IF NOT EXISTS headlines_unread ON headlines(feed) WHERE read = 0;";

// One prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        code_ = db ? sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) : SQLITE_MISUSE;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return statement_ != nullptr; }
    int code() const { return code_; }
    Statement& bind(int n, const std::string& text) {
        sqlite3_bind_text(statement_, n, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int n, std::int64_t value) {
        sqlite3_bind_int64(statement_, n, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error, which is kept.
    int step() {
        if (!statement_) return code_;
        const int rc = sqlite3_step(statement_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) code_ = rc;
        return rc;
    }
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(statement_, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

int exec(sqlite3* db, const char* sql) {
    return db ? sqlite3_exec(db, sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

bool is_damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The identity of an item within its feed: its id, else its link, else its title.
std::string identity(const FeedItem& item) {
    if (!item.id.empty()) return "id:" + item.id;
    if (!item.link.empty()) return "link:" + item.link;
    if (!item.title.empty()) return "title:" + item.title;
    return "";
}

}  // namespace

FeedStore::FeedStore(const std::filesystem::path& folder)
    : folder_(folder), path_(folder / kFileName) {
    if (!open(path_)) {
        if (rebuilt_) {
            set_aside_and_rebuild();
            return;
        }
        in_memory_ = true;
        open(":memory:");
    }
    sync_feeds(FollowedFeedsFile(folder_).read());
}

FeedStore::~FeedStore() { sqlite3_close(db_); }

bool FeedStore::open(const std::filesystem::path& file) {
    sqlite3_close(db_);
    db_ = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        // Another process holding the file a moment is waited for, briefly: a write that cannot
        // wait fails, and its refresh is tried again later.
        sqlite3_busy_timeout(db, 250);
        Statement check(db, "PRAGMA quick_check");
        rc = check.ok() && check.step() == SQLITE_ROW
                 ? (check.text(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT)
                 : (check.code() != SQLITE_OK ? check.code() : SQLITE_CORRUPT);
    }
    if (rc == SQLITE_OK) {
        Statement version(db, "PRAGMA user_version");
        const int found = version.step() == SQLITE_ROW ? static_cast<int>(version.integer(0)) : -1;
        // A file of another layout (a newer program's, or not ours) is not read as ours.
        if (found != 0 && found != kSchemaVersion) rc = SQLITE_NOTADB;
    }
    if (rc == SQLITE_OK) {
        // WAL: a commit is one append, and a reader never waits for a writer.
        exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        rc = exec(db, kSchema);
        if (rc == SQLITE_OK) rc = exec(db, "PRAGMA user_version=1");
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        if (is_damage(rc)) rebuilt_ = true;
        return false;
    }
    db_ = db;
    return true;
}

void FeedStore::set_aside_and_rebuild() {
    sqlite3_close(db_);
    db_ = nullptr;
    rebuilt_ = true;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::filesystem::path aside = path_;
    aside += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    const bool moved = !ec;
    // The journal files belong to the damaged file: they go with it, or they would be replayed
    // into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = path_;
        side += suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::path side_aside = aside;
        side_aside += suffix;
        std::filesystem::rename(side, side_aside, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    if (!moved || !open(path_)) {
        in_memory_ = true;
        open(":memory:");
    }
    sync_feeds(FollowedFeedsFile(folder_).read());
}

void FeedStore::check(int code) {
    if (is_damage(code) && !in_memory_) set_aside_and_rebuild();
}

void FeedStore::sync_feeds(const std::vector<FollowedFeed>& feeds) {
    if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return;
    int rc = SQLITE_OK;
    std::set<std::string> listed;
    {
        Statement upsert(db_,
                         "INSERT INTO feeds(address, title, site) VALUES(?1, ?2, ?3)"
                         " ON CONFLICT(address) DO UPDATE SET title = ?2, site = ?3");
        for (const FollowedFeed& f : feeds) {
            listed.insert(f.address);
            upsert.bind(1, f.address).bind(2, f.title).bind(3, f.site);
            if (upsert.step() != SQLITE_DONE) break;
            upsert.reset();
        }
        rc = upsert.code();
    }
    std::vector<std::int64_t> gone;
    if (rc == SQLITE_OK) {
        Statement all(db_, "SELECT id, address FROM feeds");
        while (all.step() == SQLITE_ROW) {
            if (!listed.count(all.text(1))) gone.push_back(all.integer(0));
        }
        rc = all.code();
    }
    for (std::size_t i = 0; rc == SQLITE_OK && i < gone.size(); ++i) {
        Statement drop_headlines(db_, "DELETE FROM headlines WHERE feed = ?1");
        drop_headlines.bind(1, gone[i]).step();
        Statement drop_feed(db_, "DELETE FROM feeds WHERE id = ?1");
        drop_feed.bind(1, gone[i]).step();
        rc = drop_headlines.code() != SQLITE_OK ? drop_headlines.code() : drop_feed.code();
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        exec(db_, "ROLLBACK");
        check(rc);
    }
}

namespace {

constexpr const char* kStateColumns =
    "SELECT f.address, f.title, f.site, f.etag, f.last_modified, f.failures,"
    " f.last_error, f.last_attempt, f.last_success, f.next_fetch,"
    " (SELECT COUNT(*) FROM headlines h WHERE h.feed = f.id AND h.read = 0),"
    " (SELECT COUNT(*) FROM headlines h WHERE h.feed = f.id)"
    " FROM feeds f";

FeedState state_of(const Statement& q) {
    FeedState s;
    s.feed = {q.text(0), q.text(1), q.text(2)};
    s.etag = q.text(3);
    s.last_modified = q.text(4);
    s.failures = static_cast<int>(q.integer(5));
    s.last_error = q.text(6);
    s.last_attempt = q.integer(7);
    s.last_success = q.integer(8);
    s.next_fetch = q.integer(9);
    s.unread = static_cast<int>(q.integer(10));
    s.total = static_cast<int>(q.integer(11));
    return s;
}

}  // namespace

std::vector<FeedState> FeedStore::states() const {
    std::vector<FeedState> out;
    Statement q(db_, (std::string(kStateColumns) + " ORDER BY f.id").c_str());
    while (q.step() == SQLITE_ROW) out.push_back(state_of(q));
    return out;
}

std::optional<FeedState> FeedStore::state(const std::string& address) const {
    Statement q(db_, (std::string(kStateColumns) + " WHERE f.address = ?1").c_str());
    q.bind(1, address);
    if (q.step() != SQLITE_ROW) return std::nullopt;
    return state_of(q);
}

std::int64_t FeedStore::feed_id(const std::string& address) const {
    Statement q(db_, "SELECT id FROM feeds WHERE address = ?1");
    q.bind(1, address);
    return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}

int FeedStore::store_items(const std::string& feed, const std::vector<FeedItem>& items,
                           const std::string& etag, const std::string& last_modified, FeedTime now,
                           FeedTime next_fetch, const std::string& note) {
    const std::int64_t id = feed_id(feed);
    if (id == 0) return -1;
    int rc = exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        check(rc);
        return -1;
    }
    int added = 0;
    {
        Statement absent(db_, "UPDATE headlines SET present = 0 WHERE feed = ?1 AND present = 1");
        absent.bind(1, id).step();
        rc = absent.code();
        Statement insert(db_,
                         "INSERT INTO headlines(feed, ident, title, link, time) VALUES(?1, ?2, ?3,"
                         " ?4, ?5) ON CONFLICT(feed, ident) DO NOTHING");
        Statement update(db_,
                         "UPDATE headlines SET title = ?3, link = ?4, present = 1"
                         " WHERE feed = ?1 AND ident = ?2");
        // An item listed twice counts where it is first listed.
        std::vector<std::pair<std::string, const FeedItem*>> unique;
        std::set<std::string> seen;
        for (const FeedItem& item : items) {
            std::string ident = identity(item);
            if (!ident.empty() && seen.insert(ident).second) unique.emplace_back(ident, &item);
        }
        // Backwards: feeds list their newest first, and among headlines of one time the later
        // arrival shows first.
        for (auto entry = unique.rbegin(); rc == SQLITE_OK && entry != unique.rend(); ++entry) {
            const std::string& ident = entry->first;
            const FeedItem* it = entry->second;
            // A time in the future (a wrong clock or zone at the paper) would pin the headline to
            // the top: it is taken as now.
            const FeedTime time = it->time > 0 && it->time <= now ? it->time : now;
            insert.bind(1, id).bind(2, ident).bind(3, it->title).bind(4, it->link).bind(5, time);
            if (insert.step() == SQLITE_DONE && sqlite3_changes(db_) > 0) {
                ++added;
            } else {
                update.bind(1, id).bind(2, ident).bind(3, it->title).bind(4, it->link);
                update.step();
                update.reset();
            }
            insert.reset();
            rc = insert.code() != SQLITE_OK ? insert.code() : update.code();
        }
    }
    if (rc == SQLITE_OK) {
        Statement state(db_,
                        "UPDATE feeds SET etag = ?2, last_modified = ?3, failures = 0,"
                        " last_error = ?6, last_attempt = ?4, last_success = ?4, next_fetch = ?5"
                        " WHERE id = ?1");
        state.bind(1, id).bind(2, etag).bind(3, last_modified).bind(4, now).bind(5, next_fetch);
        state.bind(6, note);
        state.step();
        rc = state.code();
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        exec(db_, "ROLLBACK");
        check(rc);
        return -1;
    }
    return added;
}

bool FeedStore::store_not_modified(const std::string& feed, FeedTime now, FeedTime next_fetch) {
    Statement state(
        db_,
        "UPDATE feeds SET last_error = CASE WHEN failures > 0 THEN '' ELSE last_error END,"
        " failures = 0, last_attempt = ?2, last_success = ?2, next_fetch = ?3"
        " WHERE address = ?1");
    state.bind(1, feed).bind(2, now).bind(3, next_fetch);
    state.step();
    check(state.code());
    return state.code() == SQLITE_OK && sqlite3_changes(db_) > 0;
}

bool FeedStore::store_failure(const std::string& feed, const std::string& reason, FeedTime now,
                              FeedTime next_fetch) {
    Statement state(db_,
                    "UPDATE feeds SET failures = failures + 1, last_error = ?2,"
                    " last_attempt = ?3, next_fetch = ?4 WHERE address = ?1");
    state.bind(1, feed).bind(2, reason).bind(3, now).bind(4, next_fetch);
    state.step();
    check(state.code());
    return state.code() == SQLITE_OK && sqlite3_changes(db_) > 0;
}

std::vector<Headline> FeedStore::headlines(const HeadlineFilter& filter, int limit,
                                           int offset) const {
    std::vector<Headline> out;
    // One statement per shape, so each uses its index: by time alone, or by feed and time.
    std::string sql =
        "SELECT h.id, f.address, f.title, f.site, h.title, h.link, h.time, h.read"
        " FROM headlines h JOIN feeds f ON f.id = h.feed WHERE 1";
    if (!filter.feed.empty()) sql += " AND f.address = ?1";
    if (!filter.site.empty()) sql += " AND f.site = ?2";
    if (filter.unread_only) sql += " AND h.read = 0";
    sql += " ORDER BY h.time DESC, h.id DESC LIMIT ?3 OFFSET ?4";
    Statement q(db_, sql.c_str());
    if (!filter.feed.empty()) q.bind(1, filter.feed);
    if (!filter.site.empty()) q.bind(2, filter.site);
    q.bind(3, static_cast<std::int64_t>(limit < 0 ? 0 : limit))
        .bind(4, static_cast<std::int64_t>(offset < 0 ? 0 : offset));
    while (q.step() == SQLITE_ROW) {
        out.push_back({q.integer(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5),
                       q.integer(6), q.integer(7) != 0});
    }
    return out;
}

std::map<std::string, int> FeedStore::unread_counts() const {
    std::map<std::string, int> out;
    Statement q(db_,
                "SELECT f.address, COUNT(*) FROM headlines h JOIN feeds f ON f.id = h.feed"
                " WHERE h.read = 0 GROUP BY h.feed");
    while (q.step() == SQLITE_ROW) out[q.text(0)] = static_cast<int>(q.integer(1));
    return out;
}

int FeedStore::unread_count(const HeadlineFilter& filter) const {
    Statement q(db_,
                "SELECT COUNT(*) FROM headlines h JOIN feeds f ON f.id = h.feed WHERE h.read = 0"
                " AND (?1 = '' OR f.address = ?1) AND (?2 = '' OR f.site = ?2)");
    q.bind(1, filter.feed).bind(2, filter.site);
    return q.step() == SQLITE_ROW ? static_cast<int>(q.integer(0)) : 0;
}

bool FeedStore::mark_read(std::int64_t headline, bool read) {
    Statement q(db_, "UPDATE headlines SET read = ?2 WHERE id = ?1");
    q.bind(1, headline).bind(2, static_cast<std::int64_t>(read ? 1 : 0));
    q.step();
    check(q.code());
    return q.code() == SQLITE_OK && sqlite3_changes(db_) > 0;
}

int FeedStore::mark_all_read(const HeadlineFilter& filter) {
    Statement q(db_,
                "UPDATE headlines SET read = 1 WHERE read = 0 AND feed IN (SELECT id FROM feeds"
                " WHERE (?1 = '' OR address = ?1) AND (?2 = '' OR site = ?2))");
    q.bind(1, filter.feed).bind(2, filter.site);
    q.step();
    check(q.code());
    return q.code() == SQLITE_OK ? sqlite3_changes(db_) : -1;
}

int FeedStore::prune(FeedTime older_than) {
    Statement q(db_, "DELETE FROM headlines WHERE present = 0 AND time < ?1");
    q.bind(1, older_than);
    q.step();
    check(q.code());
    return q.code() == SQLITE_OK ? sqlite3_changes(db_) : -1;
}

}  // namespace presslane
