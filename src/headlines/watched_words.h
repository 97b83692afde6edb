#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "headlines/headline_notice.h"

namespace presslane {

// The reader's watched words ("관심 단어"): a short list of words or phrases in their own record
// file (record_files::kWatchedWords), one a line, in the order typed. The board edits them as one
// line, the words separated by commas.
class WatchedWords {
public:
    // At most this many words, each cut to kLongestWord characters.
    static constexpr std::size_t kMostWords = 20;
    static constexpr std::size_t kLongestWord = 40;

    // The words of the board's line: split at commas, trimmed, blank ones and repeats (compared as
    // the matching compares them) left out, cut to the limits.
    static std::vector<std::string> parse(const std::string& line);
    // The words as the board's line shows them: "국회, 반도체".
    static std::string line(const std::vector<std::string>& words);

    // The words in the folder's file (as parse would take each line); none when it is missing.
    static std::vector<std::string> read(const std::filesystem::path& folder);
    // Replaces the file with these words (an empty list empties it); false, with the file as it
    // was, when it cannot be written.
    static bool write(const std::filesystem::path& folder, const std::vector<std::string>& words);
};

// Whether the word stands in the text, as a reader would say it does: Latin words and numbers
// whole and without case ("AI" in "AI 반도체", not in "MAIN"); Korean and other scripts written
// without spaces between words anywhere in a run, so with a particle after it ("국회" in
// "국회는") and with or without the spaces between its parts ("부동산 정책" in "부동산정책" and the
// other way round). A word of nothing but punctuation is in no text.
bool word_in_text(const std::string& word, const std::string& text);

// The first of the words that stands in the title or in the description; empty when none does.
std::string watched_word_of(const std::vector<std::string>& words, const std::string& title,
                            const std::string& description);

// A headline a refresh brought, as the watched words see it.
struct NewHeadline {
    std::string title;
    std::string description;
};

// The tray's notice for the watched words a refresh's new headlines bring, and the words it is
// about (every word that matched, in the list's order: the board opened from the notice is
// filtered to them).
struct WatchedNotice {
    HeadlineNotice notice;
    std::vector<std::string> words;
    bool operator==(const WatchedNotice&) const = default;
};

// The notice "관심 단어 '국회', '반도체' 새 기사 N건" (N the headlines that match any word), its
// text their first titles, or nothing: no word matched, notices turned off, or the window in sight.
// At most kNamedWords words are named; the rest are counted ("외 2개").
inline constexpr std::size_t kNamedWords = 3;
std::optional<WatchedNotice> watched_notice(const std::vector<std::string>& words,
                                            const std::vector<NewHeadline>& news,
                                            bool window_in_sight, bool notices_on);

}  // namespace presslane
