/*
 * Reads Firefox bookmarks from a places.sqlite file and finds browsers' bookmark files under
 * profile folders. read_places_bookmarks() copies the database and its write-ahead log into a
 * ScratchCopy folder, then opens the copy through Database and prepares a Statement. It groups
 * every moz_bookmarks row by parent, then walks from the root folder depth first with an explicit
 * stack, naming each bookmark by its folder path. ScratchCopy, Database and Statement release
 * their resources in their destructors, so every early return cleans up. find_browser_profiles()
 * lists matching profile folders under the home, roaming and local roots it is given.
 */
#include "exchange/places_bookmarks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <set>

#include <sqlite3.h>

#include "exchange/exchange_limits.h"

namespace presslane {
namespace {

namespace fs = std::filesystem;
using namespace exchange_limits;

// Returned for any failure to copy, open, prepare or step through the database.
constexpr const char* kUnreadable = "Firefox 북마크 파일을 읽을 수 없습니다";

// The browser's fixed folders by their guid: the root, the four top folders and the tags.
const std::set<std::string> kTopFolders = {"root________", "menu________", "toolbar_____",
                                           "unfiled_____", "mobile______"};
// The tags folder is never walked, so nothing under it is read as a bookmark.
constexpr const char* kTags = "tags________";

// One moz_bookmarks row; its parent is not stored because rows are grouped by it.
struct Entry {
    std::int64_t id = 0;
    int type = 0;  // 1 a bookmark, 2 a folder, 3 a separator
    std::string title;
    std::string guid;
    std::string url;
};

// sqlite3_column_text() gives null for SQL NULL, such as the url of a folder from the LEFT JOIN.
// The length comes from sqlite3_column_bytes(), and text_within() then cuts the text and replaces
// bad bytes.
std::string column_text(sqlite3_stmt* statement, int column, std::size_t max_bytes) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return "";
    return text_within(
        std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))),
        max_bytes);
}

// A scratch folder of its own, removed with everything in it when this goes.
class ScratchCopy {
public:
    explicit ScratchCopy(const fs::path& scratch) {
        // The clock and an atomic counter give each copy its own folder name, even for two copies
        // made at once in one process.
        static std::atomic<unsigned> count{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        folder_ =
            scratch / ("presslane-places-" + std::to_string(now) + "-" + std::to_string(count++));
        std::error_code ec;
        // create_directories() returns false for a folder that already existed; made_ then stays
        // false, copy() refuses, and nothing is removed.
        made_ = fs::create_directories(folder_, ec);
    }
    ~ScratchCopy() {
        std::error_code ec;
        if (made_) fs::remove_all(folder_, ec);
    }
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    // Copies the file (and its write-ahead log, when it has one); the path of the copy, or empty.
    fs::path copy(const fs::path& file) {
        if (!made_) return {};
        std::error_code ec;
        fs::path to = folder_ / "places.sqlite";
        // SQLite only ever opens this copy, never the browser's own file.
        if (!fs::is_regular_file(file, ec) || !fs::copy_file(file, to, ec)) return {};
        fs::path wal = file;
        wal += "-wal";
        // The log is copied so changes not yet moved into the main file are read too. Failing to
        // copy it is ignored, and reading goes on with the main file alone.
        if (fs::is_regular_file(wal, ec)) fs::copy_file(wal, folder_ / "places.sqlite-wal", ec);
        return to;
    }

private:
    fs::path folder_;
    bool made_ = false;
};

class Database {
public:
    explicit Database(const fs::path& file) {
        // SQLite takes its file names in UTF-8 on every platform.
        const std::u8string name = file.u8string();
        if (sqlite3_open_v2(reinterpret_cast<const char*>(name.c_str()), &db_,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // sqlite3_open_v2() can hand back a handle even when it fails; that handle is closed,
            // and a null db_ marks the failure.
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A null statement marks failure, and sqlite3_finalize() accepts null.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

BookmarkRead read_places_bookmarks(const fs::path& places, const fs::path& scratch) {
    ScratchCopy scratch_copy(scratch);
    const fs::path copy = scratch_copy.copy(places);
    if (copy.empty()) return {{}, kUnreadable};
    const Database db(copy);
    if (!db.get()) return {{}, kUnreadable};
    // Ordering by parent then position puts each folder's children into children in the browser's
    // order.
    const Statement rows(db.get(),
                         "SELECT b.id, b.type, b.parent, b.title, b.guid, p.url "
                         "FROM moz_bookmarks b LEFT JOIN moz_places p ON p.id = b.fk "
                         "ORDER BY b.parent, b.position, b.id");
    if (!rows.get()) return {{}, kUnreadable};

    std::map<std::int64_t, std::vector<Entry>> children;
    // The root is found by its guid, not assumed from its id.
    std::int64_t root = -1;
    int step;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        Entry entry;
        entry.id = sqlite3_column_int64(rows.get(), 0);
        entry.type = sqlite3_column_int(rows.get(), 1);
        const std::int64_t parent = sqlite3_column_int64(rows.get(), 2);
        entry.title = column_text(rows.get(), 3, kMaxNameBytes);
        entry.guid = column_text(rows.get(), 4, 64);
        entry.url = column_text(rows.get(), 5, kMaxAddressBytes);
        if (entry.guid == "root________") root = entry.id;
        children[parent].push_back(std::move(entry));
    }
    // Any error other than reaching the end fails the whole read instead of returning part of it.
    if (step != SQLITE_DONE) return {{}, kUnreadable};
    if (root < 0) return {{}, "Firefox 북마크의 맨 위 폴더가 없습니다"};

    // Depth first, in the browser's order, each folder once (a damaged file may loop).
    BookmarkRead out;
    // The root starts as seen, so a folder that loops back to it is not entered again.
    std::set<std::int64_t> seen{root};
    std::vector<std::string> folders;
    struct Frame {
        const std::vector<Entry>* entries;
        std::size_t next;
    };
    // Folders without children point at this empty list. The pointers into children stay valid
    // because the map is not changed during the walk.
    static const std::vector<Entry> kNone;
    auto list_of = [&children](std::int64_t id) {
        const auto it = children.find(id);
        return it == children.end() ? &kNone : &it->second;
    };
    std::vector<Frame> stack{{list_of(root), 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.entries->size()) {
            stack.pop_back();
            // The root frame pushed no name, so folders is empty when it ends; every other frame
            // pops the one name it pushed.
            if (!folders.empty()) folders.pop_back();
            continue;
        }
        // entry points into children, not into the stack, so it stays valid after the push_back
        // below moves stack's storage.
        const Entry& entry = (*frame.entries)[frame.next++];
        if (entry.type == 1) {
            // Separators and other types are skipped. A bookmark without a matching moz_places row
            // gets an empty address.
            out.bookmarks.push_back({folder_path_name(folders, entry.title), entry.url});
        } else if (entry.type == 2 && entry.guid != kTags && seen.insert(entry.id).second) {
            // The count includes the root frame; a folder that would go deeper is skipped, but its
            // siblings are still read.
            if (static_cast<int>(stack.size()) > kMaxDepth) {
                out.error = "폴더가 너무 깊이 들어 있어 일부만 읽었습니다";
                continue;
            }
            // Top folders push an empty name, which folder_path_name() leaves out.
            folders.push_back(kTopFolders.count(entry.guid) ? std::string() : entry.title);
            stack.push_back({list_of(entry.id), 0});
        }
    }
    return out;
}

std::vector<BrowserProfile> find_browser_profiles(const fs::path& home, const fs::path& roaming,
                                                  const fs::path& local) {
    std::vector<BrowserProfile> found;
    std::error_code ec;
    // Each folder directly below `root` that holds `file`, by name.
    auto scan = [&](const fs::path& root, const char* file, const std::string& browser) {
        // A missing or unreadable root simply adds no profiles.
        if (root.empty() || !fs::is_directory(root, ec)) return;
        std::vector<BrowserProfile> here;
        // The error_code overload yields an end iterator on failure, so the loop then runs zero
        // times.
        for (const fs::directory_entry& entry : fs::directory_iterator(root, ec)) {
            const fs::path candidate = entry.path() / file;
            if (fs::is_regular_file(candidate, ec)) {
                here.push_back(
                    {browser + " (" + entry.path().filename().string() + ")", candidate});
            }
        }
        // Sorting by label orders the profiles within each root; the roots keep the order of the
        // calls below.
        std::sort(here.begin(), here.end(), [](const BrowserProfile& a, const BrowserProfile& b) {
            return a.label < b.label;
        });
        found.insert(found.end(), here.begin(), here.end());
    };
    // Each root is scanned only when its base path is given, so an empty argument skips all of its
    // locations.
    if (!home.empty()) {
        scan(home / ".mozilla" / "firefox", "places.sqlite", "Firefox");
        scan(home / "snap" / "firefox" / "common" / ".mozilla" / "firefox", "places.sqlite",
             "Firefox snap");
        scan(home / ".var" / "app" / "org.mozilla.firefox" / ".mozilla" / "firefox",
             "places.sqlite", "Firefox flatpak");
    }
    if (!roaming.empty())
        scan(roaming / "Mozilla" / "Firefox" / "Profiles", "places.sqlite", "Firefox");
    if (!home.empty()) {
        scan(home / ".config" / "chromium", "Bookmarks", "Chromium");
        scan(home / ".config" / "google-chrome", "Bookmarks", "Chrome");
        scan(home / ".config" / "microsoft-edge", "Bookmarks", "Edge");
        scan(home / ".config" / "BraveSoftware" / "Brave-Browser", "Bookmarks", "Brave");
    }
    if (!local.empty()) {
        scan(local / "Chromium" / "User Data", "Bookmarks", "Chromium");
        scan(local / "Google" / "Chrome" / "User Data", "Bookmarks", "Chrome");
        scan(local / "Microsoft" / "Edge" / "User Data", "Bookmarks", "Edge");
    }
    return found;
}

}  // namespace presslane
