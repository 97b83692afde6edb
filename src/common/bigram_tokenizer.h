#pragma once

#include <string>

struct sqlite3;

namespace presslane {

// Registers bigram_tokens as the FTS5 tokenizer "presslane_bigram" on this connection. A table
// made with "presslane_bigram tails" also indexes the last character of each run of paired
// characters, at the place of the run's last pair: a one-character query word written as a
// prefix ("물"*) then finds that character anywhere in a run.
bool register_bigram_tokenizer(sqlite3* db);

// The words typed into a search as an FTS5 query over that tokenizer, all of them required: each
// word a quoted string, which FTS5 splits with the tokenizer into a phrase (quotes in a word are
// doubled); a word of no token (punctuation alone) is left out, so no words give "". With
// `one_character_prefix` (for a "tails" table), a word that ends in one character of a run of
// paired characters is a prefix, found wherever that character stands in a run.
std::string bigram_words_query(const std::string& words, bool one_character_prefix);

}  // namespace presslane
