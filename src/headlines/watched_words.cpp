/*
 * Splits text into matching units and uses them for three jobs: cleaning the board's line of
 * watched words, deciding whether a word stands in a headline, and building the tray notice for a
 * refresh. A word matches when its units appear as one unbroken stretch of the text's units, so
 * spaces between Korean parts never matter while Latin words must match whole. parse is the single
 * gate for words: read passes the file's lines through it, and write passes the words through line
 * and back through parse.
 */
#include "headlines/watched_words.h"

#include <algorithm>

#include "common/bigram_tokens.h"
#include "common/record_file.h"
#include "common/record_files.h"
#include "common/utf8.h"

namespace presslane {
namespace {

// The text as the matching sees it: every character of a run of Korean (or another script
// written without spaces) on its own, every Latin word or number whole and lower case;
// spaces and punctuation gone.
std::vector<std::string> units(const std::string& text) {
    std::vector<std::string> out;
    std::size_t run_end = 0;
    for (const BigramToken& t : bigram_tokens(text)) {
        std::size_t length = 0;
        const auto first = utf8::front(t.text, length);
        // Tokens that do not start with a paired character, such as Latin words and numbers, go in
        // whole.
        if (!first || !is_paired_character(*first)) {
            out.push_back(t.text);
            continue;
        }
        // A run's pairs overlap: each after the first adds its second character.
        if (t.begin >= run_end) out.push_back(t.text.substr(0, length));
        if (length < t.text.size()) out.push_back(t.text.substr(length));
        run_end = t.end;
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The first `most` characters of the text (whole UTF-8 characters; bad bytes end it).
std::string first_characters(const std::string& text, std::size_t most) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < most && at < text.size(); ++n) {
        std::size_t length = 0;
        if (!utf8::front(std::string_view(text).substr(at), length)) break;
        at += length;
    }
    return text.substr(0, at);
}

}  // namespace

std::vector<std::string> WatchedWords::parse(const std::string& line) {
    std::vector<std::string> out;
    std::vector<std::vector<std::string>> seen;
    std::size_t from = 0;
    // The `<=` lets the text after the last comma, even when it is empty, be read; the count
    // limits the words kept, not the pieces read.
    while (from <= line.size() && out.size() < kMostWords) {
        std::size_t comma = line.find(',', from);
        if (comma == std::string::npos) comma = line.size();
        // A line break or "|" would split the record; they separate words too.
        std::string word = line.substr(from, comma - from);
        std::replace_if(
            word.begin(), word.end(), [](char c) { return c == '|' || c == '\r' || c == '\n'; },
            ' ');
        // Trimmed before cutting so leading spaces do not use up the 40 characters, and again
        // after so a cut at a space leaves none at the end.
        word = trimmed(first_characters(trimmed(word), kLongestWord));
        from = comma + 1;
        std::vector<std::string> key = units(word);
        // Repeats are found by their units, so "AI" after "ai" is dropped and the first spelling
        // stays; a word with no units, such as punctuation alone, is dropped.
        if (key.empty() || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        out.push_back(std::move(word));
    }
    return out;
}

std::string WatchedWords::line(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

std::vector<std::string> WatchedWords::read(const std::filesystem::path& folder) {
    std::string all;
    // Each record's field 1 is joined with commas so the file passes the same cleaning and limits
    // as a typed line.
    for (const Record& r : RecordFile(folder / record_files::kWatchedWords).records())
        all += field(r, 1) + ",";
    return parse(all);
}

bool WatchedWords::write(const std::filesystem::path& folder,
                         const std::vector<std::string>& words) {
    std::vector<Record> records;
    // Passing the words through line and then parse applies the same trimming, limits and repeat
    // removal as the board's line, so a word with a comma in it is stored as two words.
    for (const std::string& w : parse(line(words))) records.push_back({w});
    return RecordFile(folder / record_files::kWatchedWords).rewrite(records);
}

namespace {

bool has(const std::vector<std::string>& text, const std::vector<std::string>& word) {
    // An empty word is in no text, though std::search would find an empty range at the start of
    // any text.
    return !word.empty() &&
           std::search(text.begin(), text.end(), word.begin(), word.end()) != text.end();
}

}  // namespace

bool word_in_text(const std::string& word, const std::string& text) {
    return has(units(text), units(word));
}

std::string watched_word_of(const std::vector<std::string>& words, const std::string& title,
                            const std::string& description) {
    if (words.empty()) return "";
    // Each text is split once, whatever the number of words.
    const std::vector<std::string> in_title = units(title);
    const std::vector<std::string> in_description = units(description);
    for (const std::string& w : words) {
        const std::vector<std::string> word = units(w);
        if (has(in_title, word) || has(in_description, word)) return w;
    }
    return "";
}

std::optional<WatchedNotice> watched_notice(const std::vector<std::string>& words,
                                            const std::vector<NewHeadline>& news,
                                            bool window_in_sight, bool notices_on) {
    // Returns before any splitting when the window is in sight, notices are off or there are no
    // words.
    if (window_in_sight || !notices_on || words.empty()) return std::nullopt;
    std::vector<bool> matched(words.size(), false);
    std::vector<std::string> titles;
    int count = 0;
    std::vector<std::vector<std::string>> split;
    split.reserve(words.size());
    // Each word is split once, not once per headline.
    for (const std::string& w : words) split.push_back(units(w));
    for (const NewHeadline& h : news) {
        const std::vector<std::string> in_title = units(h.title);
        const std::vector<std::string> in_description = units(h.description);
        bool any = false;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Every word is checked even after one matches, so matched records all the words the
            // news brings.
            if (has(in_title, split[i]) || has(in_description, split[i])) matched[i] = any = true;
        }
        if (!any) continue;
        ++count;
        if (titles.size() < kNamedWords) titles.push_back(h.title);
    }
    if (count == 0) return std::nullopt;
    WatchedNotice out;
    std::string named;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!matched[i]) continue;
        // With four matched words a, b, c and d, the title names 'a', 'b', 'c' and adds " 외 1개";
        // five matching headlines give their first three titles, then "외 2건", in the text.
        if (out.words.size() < kNamedWords) named += (named.empty() ? "'" : ", '") + words[i] + "'";
        out.words.push_back(words[i]);
    }
    if (out.words.size() > kNamedWords)
        named += " 외 " + std::to_string(out.words.size() - kNamedWords) + "개";
    out.notice.title = "관심 단어 " + named + " 새 기사 " + std::to_string(count) + "건";
    for (const std::string& t : titles)
        out.notice.text += (out.notice.text.empty() ? "" : "\n") + t;
    if (count > static_cast<int>(titles.size()))
        out.notice.text += "\n외 " + std::to_string(count - static_cast<int>(titles.size())) + "건";
    return out;
}

}  // namespace presslane
