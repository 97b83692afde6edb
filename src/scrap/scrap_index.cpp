/*
 * Keeps a full-text index of the scraps in SQLite FTS5 and answers searches from it.
 * source_fingerprint sums up the record file and the kept-text folder; fill writes rows, texts and
 * that fingerprint into an empty database. rebuild fills a scratch file and renames it over the
 * index, or falls back to a database in memory; open_fresh opens whichever matches the current
 * fingerprint. search calls open_fresh, rebuilds when it fails, and rebuilds once more when the
 * query itself fails, so a stale or broken index is never used.
 */
#include "scrap/scrap_index.h"

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/record_files.h"
#include "common/bigram_tokenizer.h"

namespace presslane {

namespace {

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed on either
// failure (closing null does nothing); a database without the tokenizer would fail at "CREATE
// VIRTUAL TABLE".
sqlite3* open_db(const std::string& name, int flags) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK ||
        !register_bigram_tokenizer(db)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

std::string text_column(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // A NULL column gives a null pointer, read here as "".
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Fills an empty database with the scraps and their kept texts, and the fingerprint they had.
bool fill(sqlite3* db, const std::vector<ScrapRow>& rows, const ScrapKeep& keep,
          const std::string& fingerprint) {
    // Durability is switched off because the database is either a scratch file renamed into place
    // only after COMMIT, or memory; everything else runs in one transaction.
    if (!exec(db,
              "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
              "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);"
              "CREATE TABLE rows(id INTEGER PRIMARY KEY, date TEXT, title TEXT, address TEXT);"
              "CREATE VIRTUAL TABLE texts USING fts5(title, body,"
              " tokenize='presslane_bigram');")) {
        return false;
    }
    sqlite3_stmt* row_insert = nullptr;
    sqlite3_stmt* text_insert = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT INTO rows VALUES(?1, ?2, ?3, ?4)", -1, &row_insert,
                                 nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db, "INSERT INTO texts(rowid, title, body) VALUES(?1, ?2, ?3)", -1,
                                 &text_insert, nullptr) == SQLITE_OK;
    std::string kept_title;
    std::string kept_text;
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        const ScrapRow& row = rows[i];
        keep.read_text(row, kept_title, kept_text);
        // Both tables use the scrap's position in the record file as its id. That joins a text to
        // its row, and "ORDER BY rows.id" breaks ties in scrapbook order.
        sqlite3_bind_int64(row_insert, 1, static_cast<sqlite3_int64>(i));
        sqlite3_bind_text(row_insert, 2, row.date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row_insert, 3, row.title.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(row_insert, 4, row.address.c_str(), -1, SQLITE_TRANSIENT);
        // The title the reader typed and the one the page gave are both found.
        const std::string titles = row.title + " " + kept_title;
        sqlite3_bind_int64(text_insert, 1, static_cast<sqlite3_int64>(i));
        sqlite3_bind_text(text_insert, 2, titles.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(text_insert, 3, kept_text.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(row_insert) == SQLITE_DONE && sqlite3_step(text_insert) == SQLITE_DONE;
        sqlite3_reset(row_insert);
        sqlite3_reset(text_insert);
    }
    sqlite3_finalize(row_insert);
    sqlite3_finalize(text_insert);
    if (!ok) return false;
    sqlite3_stmt* meta = nullptr;
    ok = sqlite3_prepare_v2(db, "INSERT INTO meta VALUES('source', ?1)", -1, &meta, nullptr) ==
         SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(meta, 1, fingerprint.c_str(), -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(meta) == SQLITE_DONE;
    }
    sqlite3_finalize(meta);
    // On any earlier failure no COMMIT is run, and the caller closes the database, which drops the
    // open transaction.
    return ok && exec(db, "COMMIT;");
}

}  // namespace

ScrapIndex::ScrapIndex(const std::filesystem::path& app_folder)
    : path_(app_folder / kFileName),
      file_(app_folder),
      keep_(app_folder),
      record_path_(app_folder / record_files::kScrapbook) {}

ScrapIndex::~ScrapIndex() { close(); }

void ScrapIndex::close() {
    sqlite3_close(db_);
    db_ = nullptr;
    db_fingerprint_.clear();
}

// Example: a 1,234-byte record file with no "scraps" folder gives "1234:<hash>:0". A missing
// record file reads as zero bytes, and a folder time that cannot be read counts as 0.
std::string ScrapIndex::source_fingerprint() const {
    std::ifstream in(record_path_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Kept texts are only ever added, replaced or removed by a rename or an unlink inside the
    // folder, each of which moves the folder's own time.
    std::error_code ec;
    const auto folder_time = std::filesystem::last_write_time(keep_.folder(), ec);
    const long long folder_ticks = ec ? 0 : folder_time.time_since_epoch().count();
    return std::to_string(bytes.size()) + ":" + std::to_string(fnv1a(bytes)) + ":" +
           std::to_string(folder_ticks);
}

bool ScrapIndex::rebuild() {
    // The handle is closed first so that nothing still holds the old index while it is replaced.
    close();
    const std::string fingerprint = source_fingerprint();
    const std::vector<ScrapRow> rows = file_.read();
    std::filesystem::path scratch = path_;
    scratch += ".new";
    std::error_code ec;
    // A scratch file left by a killed rebuild is thrown away before the new one is made.
    std::filesystem::remove(scratch, ec);
    sqlite3* db = open_db(scratch.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The scratch is closed before the rename whether or not the fill worked, and db_ stays null
    // after a success; the next open_fresh opens the renamed file.
    bool ok = db && fill(db, rows, keep_, fingerprint);
    sqlite3_close(db);
    if (ok) {
        std::filesystem::rename(scratch, path_, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(scratch, ec);
        // The search still answers from the record file, from an index in memory.
        db_ = open_db(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (db_ && fill(db_, rows, keep_, fingerprint)) {
            db_fingerprint_ = fingerprint;
        } else {
            close();
        }
    }
    return ok;
}

// Closing first drops any memory index, so only the file on disk is checked.
bool ScrapIndex::fresh() {
    close();
    return open_fresh();
}

bool ScrapIndex::open_fresh() {
    const std::string wanted = source_fingerprint();
    if (db_ && db_fingerprint_ == wanted) return true;
    close();
    std::error_code ec;
    // Without an index file, opening read-write without CREATE would fail anyway; false here makes
    // search rebuild.
    if (!std::filesystem::is_regular_file(path_, ec)) return false;
    db_ = open_db(path_.string(), SQLITE_OPEN_READWRITE);
    sqlite3_stmt* statement = nullptr;
    std::string stored;
    if (db_ &&
        sqlite3_prepare_v2(db_, "SELECT value FROM meta WHERE key='source'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        stored = text_column(statement, 0);
    }
    sqlite3_finalize(statement);
    // A damaged file fails here, or later in the query, which then builds it again.
    if (stored != wanted) {
        close();
        return false;
    }
    db_fingerprint_ = stored;
    return true;
}

std::vector<ScrapRow> ScrapIndex::search(const std::string& words) {
    // An empty query (no usable word) ends the search before the index is opened or built.
    const std::string query = bigram_words_query(words, false);
    if (query.empty()) return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Attempt 0 uses the index if it is fresh and rebuilds it otherwise. Attempt 1 always
        // rebuilds, because reaching it means the query failed.
        if (attempt > 0 || !open_fresh()) {
            rebuild();
            if (!open_fresh()) return {};
        }
        std::vector<ScrapRow> found;
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_,
                                    "SELECT rows.date, rows.title, rows.address FROM texts"
                                    " JOIN rows ON rows.id = texts.rowid WHERE texts MATCH ?1"
                                    " ORDER BY bm25(texts, 10.0, 1.0), rows.id",
                                    -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, query.c_str(), -1, SQLITE_TRANSIENT);
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                found.push_back({text_column(statement, 0), text_column(statement, 1),
                                 text_column(statement, 2)});
            }
        }
        sqlite3_finalize(statement);
        // Only SQLITE_DONE means every row was stepped; a failed prepare or step leaves rc at an
        // error code.
        if (rc == SQLITE_DONE) return found;
        // A damaged index: never trusted, built again from the record file.
        close();
    }
    return {};
}

}  // namespace presslane
