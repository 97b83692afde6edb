/*
 * Covers search over scraps. bigram_tokens turns text into lowercase non-Korean words and
 * overlapping two-syllable Korean pairs, with byte offsets. ScrapKeep files a kept title, text and
 * snapshot under a name derived from a scrapbook row. ScrapIndex answers searches over the
 * scrapbook file's rows and their kept texts through a database file in the same folder, which it
 * rebuilds when it is stale, missing or unreadable. ScrapIndexTest writes rows through
 * ScrapbookFile and kept texts through ScrapKeep before searching.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/temp_dir.h"
#include "common/bigram_tokens.h"
#include "scrap/scrap_index.h"
#include "scrap/scrap_keep.h"
#include "scrap/scrapbook_file.h"

namespace presslane {
namespace {

// Keeps only each token's text and drops its offsets.
std::vector<std::string> token_texts(std::string_view text) {
    std::vector<std::string> out;
    for (const BigramToken& t : bigram_tokens(text)) out.push_back(t.text);
    return out;
}

TEST(BigramTokens, SplitsKoreanIntoOverlappingPairsAndKeepsOtherWordsWhole) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    // Korean runs give overlapping pairs, a lone syllable stays whole, a change of script or any
    // punctuation splits words, and Latin letters are lowercased.
    const Case cases[] = {
        {"국회에서", {"국회", "회에", "에서"}},
        {"국회의원 Kim", {"국회", "회의", "의원", "kim"}},
        {"AI반도체, 5G!", {"ai", "반도", "도체", "5g"}},
        {"집 값", {"집", "값"}},
        {"", {}},
        {"...  --", {}},
        // A broken byte separates, never swallows what follows.
        {"국\xff회의", {"국", "회의"}},
    };
    for (const Case& c : cases) EXPECT_EQ(token_texts(c.text), c.tokens) << c.text;
}

TEST(BigramTokens, OffsetsPointAtTheTokensBytes) {
    const std::string text = "a 국회의";
    for (const BigramToken& t : bigram_tokens(text)) {
        // begin and end are byte offsets into the UTF-8 text, so a Korean pair spans 6 bytes.
        std::string piece = text.substr(t.begin, t.end - t.begin);
        if (piece == "a") continue;
        EXPECT_EQ(piece, t.text);
    }
}

TEST(ScrapKeep, NamesAnEntryByTheLineAsStored) {
    const ScrapRow row{"2026-12-13", "제목|하나", "http://a.test/?x=1|2"};
    const std::string name = ScrapKeep::entry_name(row);
    // The name is 16 lowercase hexadecimal digits.
    EXPECT_EQ(name.size(), 16u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The row as it reads back from the file (fields cleaned) finds the same entry.
    TempDir dir;
    ScrapbookFile file(dir.path());
    // Appending cleans the bars out of the fields, yet the name of the row as read back must match
    // the name computed from the row as given.
    ASSERT_TRUE(file.append(row));
    ASSERT_EQ(file.read().size(), 1u);
    EXPECT_EQ(ScrapKeep::entry_name(file.read()[0]), name);
    // Any field that differs is another entry.
    EXPECT_NE(ScrapKeep::entry_name({"2026-12-14", row.title, row.address}), name);
    EXPECT_NE(ScrapKeep::entry_name({row.date, "제목", row.address}), name);
    EXPECT_NE(ScrapKeep::entry_name({row.date, row.title, "http://a.test/"}), name);
}

TEST(ScrapKeep, WritesReadsAndRemovesEntries) {
    TempDir dir;
    ScrapKeep keep(dir.path());
    const ScrapRow a{"d", "가", "http://a.test/"};
    const ScrapRow b{"d", "나", "http://b.test/"};
    // A CR LF in the title becomes two spaces when read back, while the text keeps its newlines.
    ASSERT_TRUE(keep.write_text(a, "제목\r\n둘째", "본문\n둘째 줄"));
    std::string title, text;
    ASSERT_TRUE(keep.read_text(a, title, text));
    EXPECT_EQ(title, "제목  둘째");
    EXPECT_EQ(text, "본문\n둘째 줄");
    EXPECT_FALSE(keep.read_text(b, title, text));

    // A snapshot counts only once it is published from its scratch file.
    { std::ofstream(keep.snapshot_scratch_path(a)) << "MIME"; }
    { std::ofstream(keep.snapshot_scratch_path(b)) << "MIME half"; }
    EXPECT_FALSE(keep.has_snapshot(a));
    ASSERT_TRUE(keep.publish_snapshot(a));
    EXPECT_TRUE(keep.has_snapshot(a));
    // Sweeping deletes the unpublished scratch file but leaves the published snapshot.
    keep.sweep_scratch();
    EXPECT_FALSE(std::filesystem::exists(keep.snapshot_scratch_path(b)));
    EXPECT_TRUE(keep.has_snapshot(a));

    EXPECT_TRUE(keep.remove(a));
    EXPECT_FALSE(keep.has_snapshot(a));
    EXPECT_FALSE(std::filesystem::exists(keep.text_path(a)));
    ASSERT_TRUE(keep.write_text(b, "t", "x"));
    // remove_all deletes the whole keep folder, not just the entries.
    EXPECT_TRUE(keep.remove_all());
    EXPECT_FALSE(std::filesystem::exists(keep.folder()));
}

class ScrapIndexTest : public ::testing::Test {
protected:
    // Kept text is written only when a title or text is given, so a row added with neither has no
    // kept entry.
    void add(const ScrapRow& row, const std::string& title = "", const std::string& text = "") {
        ASSERT_TRUE(ScrapbookFile(dir.path()).append(row));
        if (!text.empty() || !title.empty()) {
            ASSERT_TRUE(ScrapKeep(dir.path()).write_text(row, title, text));
        }
    }
    std::vector<std::string> titles(const std::string& words) {
        std::vector<std::string> out;
        for (const ScrapRow& r : index.search(words)) out.push_back(r.title);
        return out;
    }

    TempDir dir;
    ScrapIndex index{dir.path()};
};

TEST_F(ScrapIndexTest, RanksKoreanAndMixedTexts) {
    add({"d1", "국회 본회의 소식", "http://a.test/1"}, "", "국회의원들이 오늘 예산안을 처리했다.");
    add({"d2", "반도체 수출", "http://a.test/2"}, "",
        "삼성전자와 SK하이닉스의 HBM 수출이 늘었다. 국회에서도 논의.");
    add({"d3", "날씨", "http://a.test/3"}, "", "내일은 전국에 비가 온다.");
    add({"d4", "옛 스크랩", "http://a.test/4"});  // a line without kept text

    struct Case {
        std::string words;
        std::vector<std::string> titles;
    };
    // Every word must match, which is why "국회 날씨" finds nothing. A title match ranks first, and a
    // title alone is searchable without any kept text; a query of only a quote and spaces finds
    // nothing.
    const Case cases[] = {
        // A two-syllable word inside a longer one, and before a particle; the title weighs most.
        {"회의", {"국회 본회의 소식"}},
        {"국회", {"국회 본회의 소식", "반도체 수출"}},
        {"의원", {"국회 본회의 소식"}},
        {"hbm", {"반도체 수출"}},
        {"SK하이닉스 수출", {"반도체 수출"}},
        {"비가 전국", {"날씨"}},
        {"스크랩", {"옛 스크랩"}},
        {"국회 날씨", {}},
        {"없는말", {}},
        {"  \"  ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(titles(c.words), c.titles) << c.words;
}

TEST_F(ScrapIndexTest, RebuildsFromTheRecordFileWhenStaleMissingOrDamaged) {
    add({"d1", "첫째", "http://a.test/1"}, "", "경제 뉴스");
    EXPECT_EQ(titles("경제"), std::vector<std::string>{"첫째"});
    EXPECT_TRUE(index.fresh());

    // A scrap added, and a kept text written for an older line, are found at the next search.
    add({"d2", "둘째", "http://a.test/2"});
    // Appending to the record file makes the index stale.
    EXPECT_FALSE(index.fresh());
    ASSERT_TRUE(ScrapKeep(dir.path()).write_text({"d2", "둘째", "http://a.test/2"}, "", "경제 둘"));
    // The next search picks up both the new row and kept text written after that row was added.
    EXPECT_EQ(titles("경제").size(), 2u);

    // A removed line is gone from the results even though the index held it.
    ASSERT_TRUE(ScrapbookFile(dir.path()).remove_row({"d1", "첫째", "http://a.test/1"}));
    // A removed line drops out of the results even though the index still held it.
    EXPECT_EQ(titles("경제"), std::vector<std::string>{"둘째"});

    const auto db = dir.path() / ScrapIndex::kFileName;
    // Garbage and an empty file are both treated as damaged, and the index is rebuilt from the
    // record file.
    for (const std::string& garbage : {std::string("not a database"), std::string()}) {
        {
            std::ofstream out(db, std::ios::binary | std::ios::trunc);
            out << garbage;
        }
        ScrapIndex reopened(dir.path());
        EXPECT_EQ(reopened.search("경제").size(), 1u);
        EXPECT_TRUE(reopened.fresh());
    }
    std::filesystem::remove(db);
    ScrapIndex again(dir.path());
    EXPECT_EQ(again.search("둘째").size(), 1u);
    // A search after the database file was deleted recreates it.
    EXPECT_TRUE(std::filesystem::exists(db));
}

}  // namespace
}  // namespace presslane
