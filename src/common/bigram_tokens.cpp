/*
 * Splits text into search tokens by walking its UTF-8 characters and grouping them into runs,
 * either of paired characters or of other word characters. A run ends at a change of kind, at a
 * separator or at undecodable bytes. The flush lambda turns the current run into tokens, and each
 * token records its byte range in the input.
 */
#include "common/bigram_tokens.h"

#include "common/utf8.h"

namespace presslane {

bool is_paired_character(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) ||  // Hangul syllables
           (c >= 0x3130 && c <= 0x318F) ||  // Hangul compatibility jamo
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK ideographs
           (c >= 0x3040 && c <= 0x30FF);    // kana
}

namespace {

// Only ASCII letters and digits count below 0x80. From U+00C0 up everything counts except the
// listed punctuation blocks, so U+0080..U+00BF separate tokens.
bool is_word(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    // Letters of other scripts (Latin accents, Greek, Cyrillic) stay whole words; punctuation
    // and symbols of the general blocks separate.
    return c >= 0xC0 && !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) &&
           !(c >= 0xFF00 && c <= 0xFF20);
}

// A decoded code point together with the byte range it occupies in the text.
struct Char {
    char32_t code;
    std::size_t begin;
    std::size_t end;
};

}  // namespace

std::vector<BigramToken> bigram_tokens(std::string_view text) {
    std::vector<BigramToken> tokens;
    std::vector<Char> run;
    bool run_paired = false;
    auto flush = [&] {
        if (run.empty()) return;
        // A paired run of n characters gives n-1 overlapping pairs. "국회에서" (12 bytes) gives "국회"
        // [0,6), "회에" [3,9) and "에서" [6,12). A run of one character gives that character alone.
        if (run_paired) {
            if (run.size() == 1) {
                tokens.push_back({std::string(text.substr(run[0].begin, run[0].end - run[0].begin)),
                                  run[0].begin, run[0].end});
            }
            for (std::size_t i = 0; i + 1 < run.size(); ++i) {
                tokens.push_back(
                    {std::string(text.substr(run[i].begin, run[i + 1].end - run[i].begin)),
                     run[i].begin, run[i + 1].end});
            }
        } else {
            // Other runs become one token covering the whole run. Lowercasing is byte by byte and
            // touches only A-Z, because no byte of a multi-byte UTF-8 character falls in that
            // range.
            std::string word(text.substr(run.front().begin, run.back().end - run.front().begin));
            for (char& c : word) {
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            }
            tokens.push_back({std::move(word), run.front().begin, run.back().end});
        }
        run.clear();
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        const auto c = utf8::front(text.substr(at), length);
        // Undecodable bytes end the run and are skipped by failed_length, so they never appear
        // inside a token.
        if (!c) {
            flush();
            at += utf8::failed_length(text.substr(at));
            continue;
        }
        const bool paired = is_paired_character(*c);
        if (paired || is_word(*c)) {
            // A change of kind ends the run even with no separator between, so "abc국회" gives "abc"
            // and then "국회".
            if (!run.empty() && run_paired != paired) flush();
            run_paired = paired;
            run.push_back({*c, at, at + length});
        } else {
            flush();
        }
        at += length;
    }
    // Emits a run that reaches the end of the text.
    flush();
    return tokens;
}

}  // namespace presslane
