// The headline store at scale: the board's opening with 20,000 stored headlines (the newest 500,
// the unread counts, the feeds' states) against reading a record file of 20,000 lines; then the
// search over 100,000 stored headlines with descriptions (median over a table of queries) against
// the peer of scanning the same table with LIKE for the same words, in the same run. Prints
// figures, ratios and goals; asserts nothing. The refresh over the network is
// feeds_refresh_bench's (bench/feeds.sh runs both).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "feeds/feed_store.h"
#include "feeds/followed_feeds.h"

namespace {

using namespace presslane;
using Clock = std::chrono::steady_clock;

constexpr int kFeeds = 200;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string url(int f) { return "http://paper" + std::to_string(f) + ".test/rss.xml"; }

void follow_all(const std::filesystem::path& folder) {
    std::vector<Record> records;
    for (int f = 0; f < kFeeds; ++f) records.push_back({url(f), "신문 " + std::to_string(f), ""});
    RecordFile(FollowedFeedsFile(folder).path()).rewrite(records);
}

// Headlines as papers write them, for the search: words of two or three syllables from a
// vocabulary of a few thousand, the common ones far more often than the rare (as words of a
// language go), some with a particle after them; the searched words at the rates a paper has them
// ("국회" in about one headline of fifty, "우주" in one of five hundred).
class Writer {
public:
    std::string words(int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            if (!out.empty()) out += ' ';
            out += word();
            if (next() % 4 == 0) out += kParticles[next() % 4];
        }
        return out;
    }

private:
    static constexpr const char* kSyllables[] = {
        "가", "나", "다", "라", "마", "바", "사", "아", "자", "차", "카", "타", "파", "하",
        "국", "민", "정", "부", "시", "장", "경", "제", "사", "회", "문", "화", "교", "육",
        "산", "업", "기", "술", "환", "경", "의", "료", "노", "동", "선", "거", "법", "원"};
    static constexpr const char* kParticles[] = {"는", "가", "를", "에서"};
    static constexpr struct {
        const char* word;
        unsigned per_thousand;
    } kSearched[] = {{"국회", 20}, {"예산", 10}, {"반도체", 8}, {"수출", 8},
                     {"금리", 5},  {"물가", 5},  {"과학", 4},   {"우주", 2}};

    unsigned next() {
        state_ = state_ * 1103515245u + 12345u;
        return (state_ >> 8) & 0xFFFFFF;
    }
    std::string word() {
        // A headline has 36 words: the rates are per headline.
        const unsigned roll = next() % 36000;
        unsigned sum = 0;
        for (const auto& w : kSearched) {
            sum += w.per_thousand;
            if (roll < sum) return w.word;
        }
        // Skewed towards the first of 5,000 words: a few common, most rare.
        const double u = (next() % 10000) / 10000.0;
        const unsigned n = static_cast<unsigned>(5000 * u * u * u);
        const unsigned syllables = sizeof(kSyllables) / sizeof(kSyllables[0]);
        std::string out =
            std::string(kSyllables[n % syllables]) + kSyllables[(n / 7 + 3) % syllables];
        if (n % 3 == 0) out += kSyllables[(n / 11 + 5) % syllables];
        return out;
    }

    unsigned state_ = 12345;
};

}  // namespace

int main() {
    const auto folder = std::filesystem::temp_directory_path() / "presslane_feeds_bench";

    // The board with 20,000 headlines: 200 feeds of 100.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    follow_all(folder);
    {
        FeedStore store(folder);
        for (int f = 0; f < kFeeds; ++f) {
            std::vector<FeedItem> items;
            for (int i = 0; i < 100; ++i) {
                const std::string n = std::to_string(f) + "-" + std::to_string(i);
                items.push_back({n, "국회 예산안 처리 기사 " + n, "http://paper.test/news/" + n,
                                 1749528000 + f * 100 + i});
            }
            store.store_items(url(f), items, "", "", 1749600000, 0);
        }
        for (int i = 0; i < 200; ++i) store.mark_read(i * 97 + 1);
    }
    // Opening the store (its check included) happens once a run; the board's query on every
    // opening of the board.
    std::vector<double> open_ms;
    for (int round = 0; round < 5; ++round) {
        const auto start = Clock::now();
        FeedStore store(folder);
        open_ms.push_back(ms_since(start));
    }
    std::vector<double> board_ms;
    std::vector<double> filtered_ms;
    std::size_t shown = 0;
    {
        FeedStore store(folder);
        for (int round = 0; round < 15; ++round) {
            const auto start = Clock::now();
            shown = store.headlines({}, 500).size();
            const auto counts = store.unread_counts();
            const auto states = store.states();
            board_ms.push_back(ms_since(start));
            if (counts.size() != kFeeds || states.size() != kFeeds)
                std::printf("note: short counts\n");
        }
        for (int round = 0; round < 15; ++round) {
            const auto start = Clock::now();
            store.headlines({url(round), "", false}, 500);
            store.headlines({"", "", true}, 500);
            filtered_ms.push_back(ms_since(start) / 2);
        }
    }
    // The peer: a record file of 20,000 lines read whole, as the other lists open.
    std::vector<Record> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back({"2025-06-10", "국회 예산안 처리 기사 " + std::to_string(i),
                         "http://paper.test/news/" + std::to_string(i)});
    RecordFile peer_file(folder / "peer.res");
    peer_file.rewrite(lines);
    std::vector<double> record_ms;
    for (int round = 0; round < 15; ++round) {
        const auto start = Clock::now();
        const std::size_t n = peer_file.records().size();
        record_ms.push_back(ms_since(start));
        if (n != lines.size()) std::printf("note: the peer read %zu lines\n", n);
    }

    // The search over 100,000 headlines: 200 feeds of 500, each with a description.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    follow_all(folder);
    const auto fill_start = Clock::now();
    {
        FeedStore store(folder);
        Writer writer;
        for (int f = 0; f < kFeeds; ++f) {
            std::vector<FeedItem> items;
            for (int i = 0; i < 500; ++i) {
                const int seed = f * 500 + i;
                FeedItem item{std::to_string(seed), writer.words(6),
                              "http://paper" + std::to_string(f) + ".test/" + std::to_string(i),
                              1749528000 - seed};
                item.description = writer.words(30) + ".";
                items.push_back(std::move(item));
            }
            store.store_items(url(f), items, "", "", 1749600000, 0);
        }
    }
    const double fill_ms = ms_since(fill_start);
    // Common and rare words, two words, one syllable, a Latin word, a word no headline has.
    const std::vector<std::string> queries = {
        "국회", "반도체 수출", "금리는", "물", "우주 과학", "예산", "국회, 물가", "AI", "없는낱말"};
    std::vector<double> search_ms;
    std::vector<std::vector<double>> query_ms(queries.size());
    std::size_t found = 0;
    double index_ms = 0;
    {
        FeedStore store(folder);
        // The index catches up in slices after the headlines are stored, before the searches.
        const auto index_start = Clock::now();
        while (store.index_pending() > 0) {
        }
        index_ms = ms_since(index_start);
        for (int round = 0; round < 5; ++round) {
            for (std::size_t q = 0; q < queries.size(); ++q) {
                const auto start = Clock::now();
                found += store.search(queries[q]).size();
                search_ms.push_back(ms_since(start));
                query_ms[q].push_back(search_ms.back());
            }
        }
    }
    // The peer: the same table scanned with LIKE for each word in the title or description (every
    // word of a group, any group), newest first, 500 at most: what the board would list.
    std::vector<double> like_ms;
    std::vector<std::vector<double>> query_like_ms(queries.size());
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder / FeedStore::kFileName).string().c_str(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    for (int round = 0; round < 5; ++round) {
        for (std::size_t q = 0; q < queries.size(); ++q) {
            std::string groups;
            std::string all;
            auto word_done = [&all](const std::string& word) {
                if (word.empty()) return;
                all += (all.empty() ? "(" : " AND ") + std::string("(title LIKE '%") + word +
                       "%' OR description LIKE '%" + word + "%')";
            };
            std::string word;
            for (char c : queries[q] + ",") {
                if (c == ' ' || c == ',') {
                    word_done(word);
                    word.clear();
                } else {
                    word += c;
                }
                if (c == ',' && !all.empty()) {
                    groups += (groups.empty() ? "" : " OR ") + all + ")";
                    all.clear();
                }
            }
            const std::string sql =
                "SELECT id, title FROM headlines WHERE " + groups + " ORDER BY time DESC LIMIT 500";
            const auto start = Clock::now();
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
            }
            sqlite3_finalize(statement);
            like_ms.push_back(ms_since(start));
            query_like_ms[q].push_back(like_ms.back());
        }
    }
    sqlite3_close(db);
    std::error_code ec;
    const auto db_bytes = std::filesystem::file_size(folder / FeedStore::kFileName, ec);
    std::filesystem::remove_all(folder);

    const double board = median(board_ms), records_read = median(record_ms);
    std::printf(
        "board opening with 20,000 headlines: newest %zu, unread counts, feed states "
        "(median of 15): %.1f ms (goal: under 200 ms)\n",
        shown, board);
    std::printf("opening the store with its check, once a run (median of 5): %.1f ms\n",
                median(open_ms));
    std::printf("board query of one feed / unread only (median of 15): %.2f ms\n",
                median(filtered_ms));
    std::printf("peer, a record file of 20,000 lines read (median of 15): %.1f ms\n", records_read);
    std::printf("board / peer: %.2f\n", board / records_read);
    const double search = median(search_ms), like = median(like_ms);
    std::printf("storing 100,000 headlines with descriptions, 200 transactions: %.0f ms\n",
                fill_ms);
    std::printf("indexing them for the search, %d a slice: %.0f ms (store and index %.0f MB)\n",
                FeedStore::kIndexSlice, index_ms, static_cast<double>(db_bytes) / 1e6);
    for (std::size_t q = 0; q < queries.size(); ++q)
        std::printf("  '%s': %.2f ms, LIKE %.2f ms\n", queries[q].c_str(), median(query_ms[q]),
                    median(query_like_ms[q]));
    std::printf(
        "search over 100,000 headlines, %zu queries x 5 (median; %zu found in all): "
        "%.2f ms (goal: under 50 ms); slowest %.2f ms\n",
        queries.size(), found, search, *std::max_element(search_ms.begin(), search_ms.end()));
    std::printf("peer, the same words scanned with LIKE (median): %.2f ms\n", like);
    std::printf("search / LIKE: %.3f\n", search / like);
    return 0;
}
