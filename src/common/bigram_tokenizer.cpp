#include "common/bigram_tokenizer.h"

#include <sqlite3.h>

#include <string_view>
#include <vector>

#include "common/bigram_tokens.h"
#include "common/utf8.h"

namespace presslane {

namespace {

// The tokenizer's one option, "tails": a document's run of paired characters also gives its last
// character, at the place of the run's last pair, so that a one-character word is found as the
// prefix of a token wherever it stands in a run ("물" in "물가" by "물가", in "건물" by "물").
// Queries are split without it.
struct TokenizerOptions {
    bool tails = false;
};
const TokenizerOptions kPlain;
const TokenizerOptions kTails{true};

int tokenizer_create(void*, const char** arguments, int count, Fts5Tokenizer** out) {
    const TokenizerOptions* options = &kPlain;
    for (int i = 0; i < count; ++i) {
        if (std::string_view(arguments[i]) == "tails") {
            options = &kTails;
        } else {
            return SQLITE_ERROR;
        }
    }
    // The options are constants; the handle only points at them.
    *out = reinterpret_cast<Fts5Tokenizer*>(const_cast<TokenizerOptions*>(options));
    return SQLITE_OK;
}

void tokenizer_delete(Fts5Tokenizer*) {}

// The byte length of a token's first character when the token is a pair of paired characters,
// else 0.
std::size_t pair_head(std::string_view token) {
    std::size_t first = 0;
    std::size_t second = 0;
    const auto a = utf8::front(token, first);
    if (!a || !is_paired_character(*a) || first >= token.size()) return 0;
    const auto b = utf8::front(token.substr(first), second);
    return b && is_paired_character(*b) && first + second == token.size() ? first : 0;
}

int tokenizer_tokenize(Fts5Tokenizer* handle, void* context, int flags, const char* text,
                       int length, int (*token)(void*, int, const char*, int, int, int)) {
    if (length <= 0) return SQLITE_OK;
    const auto* options = reinterpret_cast<const TokenizerOptions*>(handle);
    const bool tails = options->tails && (flags & FTS5_TOKENIZE_DOCUMENT) != 0;
    const std::vector<BigramToken> tokens = bigram_tokens(std::string_view(text, length));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const BigramToken& t = tokens[i];
        int rc = token(context, 0, t.text.data(), static_cast<int>(t.text.size()),
                       static_cast<int>(t.begin), static_cast<int>(t.end));
        // A pair that the next token does not overlap ends its run.
        const std::size_t head = tails ? pair_head(t.text) : 0;
        if (rc == SQLITE_OK && head > 0 &&
            (i + 1 == tokens.size() || tokens[i + 1].begin >= t.end)) {
            rc = token(context, FTS5_TOKEN_COLOCATED, t.text.data() + head,
                       static_cast<int>(t.text.size() - head), static_cast<int>(t.begin + head),
                       static_cast<int>(t.end));
        }
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

fts5_api* fts5_of(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK) {
        return nullptr;
    }
    sqlite3_bind_pointer(statement, 1, &api, "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    return api;
}

}  // namespace

bool register_bigram_tokenizer(sqlite3* db) {
    fts5_api* api = fts5_of(db);
    if (!api) return false;
    fts5_tokenizer tokenizer{tokenizer_create, tokenizer_delete, tokenizer_tokenize};
    return api->xCreateTokenizer(api, "presslane_bigram", nullptr, &tokenizer, nullptr) ==
           SQLITE_OK;
}

std::string bigram_words_query(const std::string& words, bool one_character_prefix) {
    std::string query;
    std::size_t at = 0;
    while (at < words.size()) {
        const std::size_t begin = words.find_first_not_of(" \t\r\n", at);
        if (begin == std::string::npos) break;
        std::size_t end = words.find_first_of(" \t\r\n", begin);
        if (end == std::string::npos) end = words.size();
        const std::string word = words.substr(begin, end - begin);
        at = end;
        const std::vector<BigramToken> tokens = bigram_tokens(word);
        if (tokens.empty()) continue;
        if (!query.empty()) query += " ";
        query += "\"";
        for (char c : word) {
            query += c;
            if (c == '"') query += '"';
        }
        query += "\"";
        if (!one_character_prefix) continue;
        // One character of a paired run stands alone as a token, where a longer run gives pairs:
        // a last token of one character (and not a Latin word) is a prefix.
        const BigramToken& last = tokens.back();
        std::size_t length = 0;
        const auto first = utf8::front(last.text, length);
        if (first && is_paired_character(*first) && length == last.text.size()) query += "*";
    }
    return query;
}

}  // namespace presslane
