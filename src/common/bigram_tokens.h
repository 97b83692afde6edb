#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace presslane {

// One search token and the bytes of the text it stands for.
struct BigramToken {
    std::string text;
    std::size_t begin = 0;
    std::size_t end = 0;

    bool operator==(const BigramToken&) const = default;
};

// Splits text for the full-text searches (the scraps', the headlines'). Runs of Hangul syllables
// (and CJK ideographs) become their overlapping two-character pieces, so a two-syllable word is
// found inside a longer word and before a particle ("국회" in "국회에서"); a run of one character
// is itself. Runs of other letters and digits are one token each, ASCII lowercased. Everything else
// separates tokens. Malformed UTF-8 separates too.
std::vector<BigramToken> bigram_tokens(std::string_view text);

// Whether the character is one of those split into pairs (Hangul, CJK ideographs, kana).
bool is_paired_character(char32_t c);

}  // namespace presslane
