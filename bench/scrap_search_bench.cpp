// The scrap search over 10,000 scraps with kept texts: the time of a search through the index
// (the index already built, as after the first search of a session), and of the first search
// that builds it, against the peer of reading every kept text and finding the words in it, in
// the same run. Prints medians and the ratio to the peer; asserts nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "scrap/scrap_index.h"
#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    using namespace presslane;
    const auto folder = std::filesystem::temp_directory_path() / "presslane_scrap_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const char* words[] = {"국회",   "예산안", "반도체", "수출", "날씨",   "선거",
                           "경제",   "주식",   "부동산", "교육", "의료",   "청년",
                           "일자리", "외교",   "안보",   "환경", "에너지", "기술"};
    constexpr int kScraps = 10000;
    ScrapKeep keep(folder);
    for (int i = 0; i < kScraps; ++i) {
        const ScrapRow row{"2026-12-13", "기사 " + std::to_string(i) + " " + words[i % 18],
                           "http://news.test/" + std::to_string(i)};
        std::string text;
        for (int p = 0; p < 60; ++p) {
            text += std::string(words[(i * 7 + p * 3) % 18]) + "에서 관련 보도가 이어졌다 ";
        }
        if (i % 997 == 0) text += " 국회의원 특별위원회";
        keep.write_text(row, row.title, text);
    }
    {
        ScrapbookFile file(folder);
        for (int i = 0; i < kScraps; ++i) {
            file.append({"2026-12-13", "기사 " + std::to_string(i) + " " + words[i % 18],
                         "http://news.test/" + std::to_string(i)});
        }
    }

    ScrapIndex index(folder);
    auto start = Clock::now();
    const std::size_t first = index.search("특별위원").size();
    const double build_ms = ms_since(start);

    const std::vector<std::string> queries = {"특별위원", "회의", "국회 예산안", "반도체",
                                              "없는낱말"};
    std::vector<double> search_ms;
    std::size_t found = 0;
    for (int round = 0; round < 5; ++round) {
        for (const std::string& q : queries) {
            start = Clock::now();
            found += index.search(q).size();
            search_ms.push_back(ms_since(start));
        }
    }

    // The peer: every kept text read and searched for the word.
    std::vector<double> scan_ms;
    ScrapbookFile file(folder);
    for (int round = 0; round < 3; ++round) {
        start = Clock::now();
        std::size_t hits = 0;
        std::string title, text;
        for (const ScrapRow& row : file.read()) {
            keep.read_text(row, title, text);
            if (text.find("특별위원") != std::string::npos) ++hits;
        }
        scan_ms.push_back(ms_since(start));
        if (hits != first) std::printf("note: the scan found %zu, the index %zu\n", hits, first);
    }
    const double search = median(search_ms);
    const double scan = median(scan_ms);
    std::printf("scraps: %d with kept texts (%zu results over the queries)\n", kScraps, found);
    std::printf("first search, building the index: %.0f ms\n", build_ms);
    std::printf("search through the index (median of %zu): %.2f ms (goal: under 50 ms)\n",
                search_ms.size(), search);
    std::printf("peer, reading and scanning every kept text (median of 3): %.0f ms\n", scan);
    std::printf("index / peer: %.3f\n", search / scan);
    std::filesystem::remove_all(folder);
    return 0;
}
