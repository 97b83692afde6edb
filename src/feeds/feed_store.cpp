#include "feeds/feed_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <system_error>

#include "common/bigram_tokenizer.h"
#include "feeds/same_story.h"

namespace presslane {
namespace {

// 1: headlines without stories; 2: each headline in a story, with the keys that join them; 3:
// descriptions, and the words of titles and descriptions indexed for the search (headlines are
// indexed after they are stored, `indexed` saying which are).
constexpr int kSchemaVersion = 3;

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
    " present INTEGER NOT NULL DEFAULT 1, story INTEGER NOT NULL DEFAULT 0,"
    " link_key TEXT NOT NULL DEFAULT '', title_key TEXT NOT NULL DEFAULT '',"
    " site_key TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',"
    " indexed INTEGER NOT NULL DEFAULT 0, UNIQUE(feed, ident));"
    "CREATE INDEX IF NOT EXISTS headlines_by_time ON headlines(time DESC, id DESC);"
    "CREATE INDEX IF NOT EXISTS headlines_by_feed ON headlines(feed, time DESC, id DESC);"
    "CREATE INDEX IF NOT EXISTS headlines_unread ON headlines(feed) WHERE read = 0;";

// The indexes of stories, made once the columns are there (after a store of the first layout is
// carried over).
constexpr const char* kStoryIndexes =
    "CREATE INDEX IF NOT EXISTS headlines_by_story ON headlines(story, id);"
    "CREATE INDEX IF NOT EXISTS headlines_by_link_key ON headlines(link_key);"
    "CREATE INDEX IF NOT EXISTS headlines_by_title_key ON headlines(title_key, site_key);";

// The columns a store of the first layout lacks.
constexpr const char* kStoryColumns =
    "ALTER TABLE headlines ADD COLUMN story INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE headlines ADD COLUMN link_key TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE headlines ADD COLUMN title_key TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE headlines ADD COLUMN site_key TEXT NOT NULL DEFAULT '';";

// The search's index of the headlines' words (the table keeps no copy of the texts: it reads them
// from the headlines). Titles weigh ten times descriptions in the ranking. Headlines are indexed
// after they are stored (index_pending), so that a refresh does not wait for it; once indexed,
// the triggers keep the index up to date as a headline changes or goes. A title or description
// stored again unchanged is not indexed again.
constexpr const char* kWordIndex =
    "CREATE VIRTUAL TABLE IF NOT EXISTS headline_words USING fts5(title, description,"
    " content='headlines', content_rowid='id', tokenize='presslane_bigram tails');"
    "CREATE INDEX IF NOT EXISTS headlines_unindexed ON headlines(id) WHERE indexed = 0;"
    "CREATE TRIGGER IF NOT EXISTS headline_words_removed AFTER DELETE ON headlines"
    " WHEN old.indexed BEGIN"
    " INSERT INTO headline_words(headline_words, rowid, title, description)"
    " VALUES('delete', old.id, old.title, old.description); END;"
    "CREATE TRIGGER IF NOT EXISTS headline_words_changed AFTER UPDATE OF title, description"
    " ON headlines WHEN old.indexed AND"
    " (old.title IS NOT new.title OR old.description IS NOT new.description)"
    " BEGIN"
    " INSERT INTO headline_words(headline_words, rowid, title, description)"
    " VALUES('delete', old.id, old.title, old.description);"
    " INSERT INTO headline_words(rowid, title, description)"
    " VALUES(new.id, new.title, new.description); END;"
    "INSERT INTO headline_words(headline_words, rank) VALUES('rank', 'bm25(10.0, 1.0)');";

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

std::vector<std::string> split_at(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// A headline from a query's columns: id, feed address, title and site, title, link, time, read,
// the other feeds' titles (joined by U+001F), story, description.
Headline headline_of(const Statement& q) {
    Headline h{q.integer(0), q.text(1),    q.text(2),         q.text(3), q.text(4),
               q.text(5),    q.integer(6), q.integer(7) != 0, {},        q.text(10)};
    for (const std::string& paper : split_at(q.text(8), '\x1F')) {
        if (!paper.empty() && paper != h.feed_title &&
            std::find(h.other_papers.begin(), h.other_papers.end(), paper) ==
                h.other_papers.end()) {
            h.other_papers.push_back(paper);
        }
    }
    return h;
}

// The identity of an item within its feed: its id, else its link, else its title.
std::string identity(const FeedItem& item) {
    if (!item.id.empty()) return "id:" + item.id;
    if (!item.link.empty()) return "link:" + item.link;
    if (!item.title.empty()) return "title:" + item.title;
    return "";
}

// The story a headline of this feed with these keys joins: the first stored headline of another
// feed that is the same story, with its read state. Nothing when it starts a story of its own.
struct Joined {
    std::int64_t story = 0;
    bool read = false;
};
// The look-up of story_of, prepared once for every headline a change stores.
constexpr const char* kStoryOf =
    "SELECT story, read, link_key, title_key, site_key, time FROM headlines"
    " WHERE feed != ?1 AND story != 0 AND ((?2 != '' AND link_key = ?2) OR"
    " (?3 != '' AND title_key = ?3 AND site_key = ?4)) ORDER BY id";
std::optional<Joined> story_of(Statement& q, std::int64_t feed, const StoryKeys& keys, int& rc) {
    q.bind(1, feed).bind(2, keys.link).bind(3, keys.title).bind(4, keys.site);
    std::optional<Joined> out;
    while (!out && q.step() == SQLITE_ROW) {
        if (same_story(keys, {q.text(2), q.text(3), q.text(4), q.integer(5)}))
            out = Joined{q.integer(0), q.integer(1) != 0};
    }
    rc = q.code();
    q.reset();
    return out;
}

// Carries a store of the first layout over: every headline gets its keys and, in the order they
// came, its story; a story read in one paper is read in all. One transaction: a store that cannot
// be carried over whole stays as it was.
int carry_over_stories(sqlite3* db) {
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    rc = exec(db, kStoryColumns);
    // The indexes first: each headline's story is looked up by them.
    if (rc == SQLITE_OK) rc = exec(db, kStoryIndexes);
    struct Row {
        std::int64_t id = 0;
        std::int64_t feed = 0;
        StoryKeys keys;
    };
    std::vector<Row> rows;
    if (rc == SQLITE_OK) {
        Statement all(db,
                      "SELECT h.id, h.feed, h.link, h.title, f.site, h.time FROM headlines h"
                      " JOIN feeds f ON f.id = h.feed ORDER BY h.id");
        while (all.step() == SQLITE_ROW) {
            rows.push_back({all.integer(0), all.integer(1),
                            story_keys(all.text(2), all.text(3), all.text(4), all.integer(5))});
        }
        rc = all.code();
    }
    Statement keyed(db,
                    "UPDATE headlines SET story = ?2, link_key = ?3, title_key = ?4, site_key = ?5"
                    " WHERE id = ?1");
    Statement find_story(db, kStoryOf);
    for (std::size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
        const Row& row = rows[i];
        const std::optional<Joined> joined = story_of(find_story, row.feed, row.keys, rc);
        if (rc != SQLITE_OK) break;
        keyed.bind(1, row.id)
            .bind(2, joined ? joined->story : row.id)
            .bind(3, row.keys.link)
            .bind(4, row.keys.title)
            .bind(5, row.keys.site);
        keyed.step();
        keyed.reset();
        rc = keyed.code();
    }
    if (rc == SQLITE_OK) {
        rc = exec(db,
                  "UPDATE headlines SET read = 1 WHERE read = 0 AND story IN"
                  " (SELECT story FROM headlines WHERE read = 1)");
    }
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) exec(db, "ROLLBACK");
    return rc;
}

// Carries a store of the second layout (or one just carried over from the first) to the third:
// headlines get an empty description and are indexed later, as new ones are. One transaction: a
// store that cannot be carried over whole stays as it was.
int carry_over_words(sqlite3* db) {
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    if (!Statement(db, "SELECT description FROM headlines LIMIT 0").ok()) {
        rc = exec(db,
                  "ALTER TABLE headlines ADD COLUMN description TEXT NOT NULL DEFAULT '';"
                  "ALTER TABLE headlines ADD COLUMN indexed INTEGER NOT NULL DEFAULT 0;");
    }
    if (rc == SQLITE_OK) rc = exec(db, kWordIndex);
    if (rc == SQLITE_OK) rc = exec(db, "PRAGMA user_version=3");
    if (rc == SQLITE_OK) rc = exec(db, "COMMIT");
    if (rc != SQLITE_OK) exec(db, "ROLLBACK");
    return rc;
}

// The words typed into the search as an FTS5 query. Words are all required; a comma separates
// alternatives ("국회 예산, 반도체": both of the first two, or the third).
std::string search_query(const std::string& words) {
    std::string query;
    for (const std::string& group : split_at(words, ',')) {
        const std::string all = bigram_words_query(group, true);
        if (all.empty()) continue;
        if (!query.empty()) query += " OR ";
        query += "(" + all + ")";
    }
    return query;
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

FeedStore::~FeedStore() { close(); }

void FeedStore::close() {
    // A statement still open keeps the connection (and its log) as it is.
    if (sqlite3_close(db_) == SQLITE_OK) db_ = nullptr;
}

bool FeedStore::open(const std::filesystem::path& file) {
    sqlite3_close(db_);
    db_ = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // The search's index splits words with the tokenizer of its own on every connection.
    if (rc == SQLITE_OK && !register_bigram_tokenizer(db)) rc = SQLITE_ERROR;
    if (rc == SQLITE_OK) {
        // Another process holding the file a moment is waited for, briefly: a write that cannot
        // wait fails, and its refresh is tried again later.
        sqlite3_busy_timeout(db, 250);
        Statement check(db, "PRAGMA quick_check");
        rc = check.ok() && check.step() == SQLITE_ROW
                 ? (check.text(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT)
                 : (check.code() != SQLITE_OK ? check.code() : SQLITE_CORRUPT);
    }
    int found = -1;
    if (rc == SQLITE_OK) {
        Statement version(db, "PRAGMA user_version");
        found = version.step() == SQLITE_ROW ? static_cast<int>(version.integer(0)) : -1;
        // A file of another layout (a newer program's, or not ours) is not read as ours.
        if (found < 0 || found > kSchemaVersion) rc = SQLITE_NOTADB;
    }
    if (rc == SQLITE_OK) {
        // WAL: a commit is one append, and a reader never waits for a writer.
        exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        rc = exec(db, kSchema);
        // A store of the first layout (its table made before stories) is carried over.
        if (rc == SQLITE_OK && !Statement(db, "SELECT story FROM headlines LIMIT 0").ok())
            rc = carry_over_stories(db);
        if (rc == SQLITE_OK) rc = exec(db, kStoryIndexes);
        if (rc == SQLITE_OK && found < kSchemaVersion) rc = carry_over_words(db);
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

bool FeedStore::name_feed(const FollowedFeed& feed) {
    Statement q(db_, "UPDATE feeds SET title = ?2, site = ?3 WHERE address = ?1");
    q.bind(1, feed.address).bind(2, feed.title).bind(3, feed.site);
    q.step();
    check(q.code());
    return q.code() == SQLITE_OK && sqlite3_changes(db_) > 0;
}

bool FeedStore::move_feed(const std::string& from, const std::string& to) {
    if (feed_id(from) == 0 || feed_id(to) != 0) return false;
    Statement q(db_, "UPDATE feeds SET address = ?2 WHERE address = ?1");
    q.bind(1, from).bind(2, to);
    q.step();
    check(q.code());
    return q.code() == SQLITE_OK && sqlite3_changes(db_) > 0;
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
                           FeedTime next_fetch, const std::string& note, int* new_stories) {
    const std::int64_t id = feed_id(feed);
    if (id == 0) return -1;
    int rc = exec(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        check(rc);
        return -1;
    }
    int added = 0;
    int started = 0;
    {
        Statement absent(db_, "UPDATE headlines SET present = 0 WHERE feed = ?1 AND present = 1");
        absent.bind(1, id).step();
        rc = absent.code();
        // A headline that joins no story starts its own, named by its id.
        Statement insert(db_,
                         "INSERT INTO headlines(feed, ident, title, link, time, read, story,"
                         " link_key, title_key, site_key, description) VALUES(?1, ?2, ?3, ?4, ?5,"
                         " ?6, ?7, ?8, ?9, ?10, ?11) ON CONFLICT(feed, ident) DO NOTHING");
        Statement own_story(db_, "UPDATE headlines SET story = id WHERE id = ?1 AND story = 0");
        Statement update(db_,
                         "UPDATE headlines SET title = ?3, link = ?4, present = 1, link_key = ?5,"
                         " title_key = ?6, site_key = ?7, description = ?8"
                         " WHERE feed = ?1 AND ident = ?2");
        Statement find_story(db_, kStoryOf);
        const std::optional<FeedState> stored = state(feed);
        const std::string site = stored ? stored->feed.site : std::string();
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
            const StoryKeys keys = story_keys(it->link, it->title, site, time);
            // One story once: a headline another feed carries already joins its story, read
            // there, read here.
            const std::optional<Joined> joined = story_of(find_story, id, keys, rc);
            if (rc != SQLITE_OK) break;
            insert.bind(1, id).bind(2, ident).bind(3, it->title).bind(4, it->link).bind(5, time);
            insert.bind(6, static_cast<std::int64_t>(joined && joined->read ? 1 : 0))
                .bind(7, joined ? joined->story : 0)
                .bind(8, keys.link)
                .bind(9, keys.title)
                .bind(10, keys.site)
                .bind(11, it->description);
            if (insert.step() == SQLITE_DONE && sqlite3_changes(db_) > 0) {
                ++added;
                if (!joined) ++started;
                own_story.bind(1, sqlite3_last_insert_rowid(db_)).step();
                own_story.reset();
            } else {
                update.bind(1, id).bind(2, ident).bind(3, it->title).bind(4, it->link);
                update.bind(5, keys.link).bind(6, keys.title).bind(7, keys.site);
                update.bind(8, it->description);
                update.step();
                update.reset();
            }
            insert.reset();
            rc = insert.code() != SQLITE_OK      ? insert.code()
                 : own_story.code() != SQLITE_OK ? own_story.code()
                                                 : update.code();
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
    if (new_stories != nullptr) *new_stories = started;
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
    // One statement per shape, so each uses its index: by time alone, or by feed and time. A
    // story shows once, as its first headline the filter covers, naming the other feeds that
    // carry it.
    std::string sql =
        "SELECT h.id, f.address, f.title, f.site, h.title, h.link, h.time, h.read,"
        " (SELECT group_concat(fx.title, char(31)) FROM headlines x JOIN feeds fx ON fx.id = x.feed"
        "  WHERE x.story = h.story AND x.feed != h.feed), h.story, h.description"
        " FROM headlines h JOIN feeds f ON f.id = h.feed WHERE 1";
    std::string earlier =
        " AND NOT EXISTS (SELECT 1 FROM headlines x JOIN feeds fx ON fx.id = x.feed"
        " WHERE x.story = h.story AND x.id < h.id";
    if (!filter.feed.empty()) {
        sql += " AND f.address = ?1";
        earlier += " AND fx.address = ?1";
    }
    if (!filter.site.empty()) {
        sql += " AND f.site = ?2";
        earlier += " AND fx.site = ?2";
    }
    if (filter.unread_only) sql += " AND h.read = 0";
    sql += earlier + ") ORDER BY h.time DESC, h.id DESC LIMIT ?3 OFFSET ?4";
    Statement q(db_, sql.c_str());
    if (!filter.feed.empty()) q.bind(1, filter.feed);
    if (!filter.site.empty()) q.bind(2, filter.site);
    q.bind(3, static_cast<std::int64_t>(limit < 0 ? 0 : limit))
        .bind(4, static_cast<std::int64_t>(offset < 0 ? 0 : offset));
    while (q.step() == SQLITE_ROW) out.push_back(headline_of(q));
    return out;
}

int FeedStore::index_pending(int most) {
    if (most <= 0) return 0;
    if (exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return -1;
    std::int64_t last = 0;
    int count = 0;
    int rc = SQLITE_OK;
    {
        Statement pending(
            db_,
            "SELECT max(id), count(*) FROM (SELECT id FROM headlines WHERE indexed = 0"
            " ORDER BY id LIMIT ?1)");
        pending.bind(1, static_cast<std::int64_t>(most));
        if (pending.step() == SQLITE_ROW) {
            last = pending.integer(0);
            count = static_cast<int>(pending.integer(1));
        }
        rc = pending.code();
    }
    if (rc == SQLITE_OK && count > 0) {
        Statement add(db_,
                      "INSERT INTO headline_words(rowid, title, description) SELECT id, title,"
                      " description FROM headlines WHERE indexed = 0 AND id <= ?1");
        add.bind(1, last).step();
        Statement mark(db_, "UPDATE headlines SET indexed = 1 WHERE indexed = 0 AND id <= ?1");
        if (add.code() == SQLITE_OK) mark.bind(1, last).step();
        rc = add.code() != SQLITE_OK ? add.code() : mark.code();
    }
    if (rc == SQLITE_OK) rc = exec(db_, "COMMIT");
    if (rc != SQLITE_OK) {
        exec(db_, "ROLLBACK");
        check(rc);
        return -1;
    }
    return count;
}

std::vector<Headline> FeedStore::search(const std::string& words, const HeadlineFilter& filter,
                                        int limit) {
    std::vector<Headline> out;
    const std::string query = search_query(words);
    if (query.empty() || limit <= 0) return out;
    // What was stored since the index last caught up is found too.
    while (index_pending(kIndexSlice) > 0) {
    }
    // The best matches of the filter first (the later stored first among equals), then the columns
    // of those few alone. A story two feeds carry comes once, as its best match.
    std::string sql =
        "SELECT h.id, f.address, f.title, f.site, h.title, h.link, h.time, h.read,"
        " (SELECT group_concat(fx.title, char(31)) FROM headlines x JOIN feeds fx ON fx.id = x.feed"
        "  WHERE x.story = h.story AND x.feed != h.feed), h.story, h.description"
        " FROM (SELECT w.rowid AS id, w.rank AS rank FROM headline_words w";
    // The paper chosen (or unread only) is looked up in the headlines; without it the index
    // alone ranks the matches.
    const bool filtered = !filter.feed.empty() || !filter.site.empty() || filter.unread_only;
    if (filtered) sql += " JOIN headlines h ON h.id = w.rowid JOIN feeds f ON f.id = h.feed";
    sql += " WHERE headline_words MATCH ?1";
    if (!filter.feed.empty()) sql += " AND f.address = ?2";
    if (!filter.site.empty()) sql += " AND f.site = ?3";
    if (filter.unread_only) sql += " AND h.read = 0";
    sql +=
        " ORDER BY w.rank, w.rowid DESC LIMIT ?4) m"
        " JOIN headlines h ON h.id = m.id JOIN feeds f ON f.id = h.feed"
        " ORDER BY m.rank, m.id DESC";
    Statement q(db_, sql.c_str());
    q.bind(1, query);
    if (!filter.feed.empty()) q.bind(2, filter.feed);
    if (!filter.site.empty()) q.bind(3, filter.site);
    q.bind(4, static_cast<std::int64_t>(limit));
    std::set<std::int64_t> stories;
    while (q.step() == SQLITE_ROW) {
        if (stories.insert(q.integer(9)).second) out.push_back(headline_of(q));
    }
    return out;
}

std::int64_t FeedStore::newest_id() const {
    Statement q(db_, "SELECT max(id) FROM headlines");
    return q.step() == SQLITE_ROW ? q.integer(0) : 0;
}

std::vector<Headline> FeedStore::headlines_after(std::int64_t id) const {
    std::vector<Headline> out;
    Statement q(db_,
                "SELECT h.id, f.address, f.title, f.site, h.title, h.link, h.time, h.read,"
                " '', h.story, h.description FROM headlines h JOIN feeds f ON f.id = h.feed"
                " WHERE h.id > ?1 AND h.story = h.id ORDER BY h.id");
    q.bind(1, id);
    while (q.step() == SQLITE_ROW) out.push_back(headline_of(q));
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
                "SELECT COUNT(DISTINCT h.story) FROM headlines h JOIN feeds f ON f.id = h.feed "
                "WHERE h.read = 0"
                " AND (?1 = '' OR f.address = ?1) AND (?2 = '' OR f.site = ?2)");
    q.bind(1, filter.feed).bind(2, filter.site);
    return q.step() == SQLITE_ROW ? static_cast<int>(q.integer(0)) : 0;
}

bool FeedStore::mark_read(std::int64_t headline, bool read) {
    // Read in one paper, read in every paper that carries the story.
    Statement q(db_,
                "UPDATE headlines SET read = ?2 WHERE story = (SELECT story FROM headlines"
                " WHERE id = ?1)");
    q.bind(1, headline).bind(2, static_cast<std::int64_t>(read ? 1 : 0));
    q.step();
    check(q.code());
    return q.code() == SQLITE_OK && sqlite3_changes(db_) > 0;
}

int FeedStore::mark_all_read(const HeadlineFilter& filter) {
    Statement q(db_,
                "UPDATE headlines SET read = 1 WHERE read = 0 AND story IN (SELECT story FROM"
                " headlines WHERE feed IN (SELECT id FROM feeds WHERE (?1 = '' OR address = ?1)"
                " AND (?2 = '' OR site = ?2)))");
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
