#pragma once

struct sqlite3;

namespace presslane {

// Registers bigram_tokens as the FTS5 tokenizer "presslane_bigram" on this connection. A table
// made with "presslane_bigram tails" also indexes the last character of each run of paired
// characters, at the place of the run's last pair: a one-character query word written as a
// prefix ("물"*) then finds that character anywhere in a run.
bool register_bigram_tokenizer(sqlite3* db);

}  // namespace presslane
