#include "feeds/feed_xml.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

#include "common/utf8.h"
#include "feeds/html_entities.h"

namespace presslane {
namespace {

// Entities that refer to entities are followed this deep; deeper ones stand for nothing.
constexpr int kEntityNesting = 8;
// A name of an entity or reference is at most this long.
constexpr std::size_t kNameLength = 64;

bool name_start(unsigned char c) { return std::isalpha(c) || c == '_' || c == ':' || c >= 0x80; }
bool name_char(unsigned char c) {
    return std::isalnum(c) || c == '_' || c == ':' || c == '-' || c == '.' || c >= 0x80;
}
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool allowed_in_xml(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

void append_numeric(std::string& out, std::uint32_t code) {
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, code, 16);
    out += "&#x";
    out.append(digits, end);
    out += ';';
}

class Preparer {
public:
    Preparer(std::string_view in, std::size_t max_bytes) : in_(in), max_(max_bytes) {
        out_.reserve(in.size() + in.size() / 32);
    }

    std::optional<std::string> run() {
        std::size_t i = 0;
        if (in_.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
        // Blanks before the declaration (a server's script often prints some) would make it an
        // error; they go with it.
        std::size_t first = i;
        while (first < in_.size() && blank(in_[first])) ++first;
        if (in_.substr(first, 5) == "<?xml") {
            const std::size_t end = in_.find("?>", first);
            if (end != std::string_view::npos) i = end + 2;
        }
        while (i < in_.size() && !over_) {
            const char c = in_[i];
            if (c == '<') {
                i = markup(i);
            } else if (c == '&') {
                i = reference(in_, i, 0);
            } else {
                std::size_t end = in_.find_first_of("<&", i);
                if (end == std::string_view::npos) end = in_.size();
                copy(in_.substr(i, end - i));
                i = end;
            }
        }
        if (over_) return std::nullopt;
        return std::move(out_);
    }

private:
    // Copies text without the characters XML forbids (controls, U+FFFE, U+FFFF).
    void copy(std::string_view text) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            const bool control = b < 0x20 && b != '\t' && b != '\n' && b != '\r';
            const bool non_character = b == 0xEF && i + 2 < text.size() && text[i + 1] == '\xBF' &&
                                       (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
            if (!control && !non_character) continue;
            out_.append(text.substr(from, i - from));
            if (non_character) i += 2;
            from = i + 1;
        }
        out_.append(text.substr(from));
    }

    // Copies up to and including the end mark, or to the end of the input.
    std::size_t copy_through(std::size_t at, std::string_view end_mark) {
        const std::size_t end = in_.find(end_mark, at);
        const std::size_t stop = end == std::string_view::npos ? in_.size() : end + end_mark.size();
        copy(in_.substr(at, stop - at));
        return stop;
    }

    std::size_t markup(std::size_t at) {
        const std::string_view rest = in_.substr(at);
        if (rest.substr(0, 4) == "<!--") return copy_through(at, "-->");
        if (rest.substr(0, 9) == "<![CDATA[") return copy_through(at, "]]>");
        if (rest.substr(0, 2) == "<?") return copy_through(at, "?>");
        if (starts_with_nocase(rest, "<!doctype")) return doctype(at + 9);
        // A tag: "&" and "<" in its quoted values are read as in text.
        std::size_t i = at + 1;
        std::size_t from = at;
        char quote = 0;
        while (i < in_.size()) {
            const char c = in_[i];
            if (quote) {
                if (c == quote) {
                    quote = 0;
                } else if (c == '&' || c == '<') {
                    copy(in_.substr(from, i - from));
                    if (c == '&') {
                        i = reference(in_, i, 0);
                    } else {
                        out_ += "&lt;";
                        ++i;
                    }
                    from = i;
                    continue;
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                ++i;
                break;
            } else if (c == '<') {
                // Not a tag that ends: the reader says what is wrong with it.
                break;
            }
            ++i;
        }
        copy(in_.substr(from, i - from));
        return i;
    }

    // The reference at text[at] == '&', written out; the index after what it took. nesting: how
    // deep in entities' text it stands.
    std::size_t reference(std::string_view text, std::size_t at, int nesting) {
        const std::string_view rest = text.substr(at);
        const std::size_t semi = rest.substr(0, kNameLength + 2).find(';');
        if (rest.size() > 2 && rest[1] == '#') {
            if (semi != std::string_view::npos) {
                const bool hex = rest[2] == 'x' || rest[2] == 'X';
                const std::string_view digits = rest.substr(hex ? 3 : 2, semi - (hex ? 3 : 2));
                std::uint32_t code = 0;
                const auto [end, error] = std::from_chars(
                    digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                if (!digits.empty() && error == std::errc() &&
                    end == digits.data() + digits.size()) {
                    append_numeric(out_, allowed_in_xml(code) ? code : 0xFFFD);
                    return at + semi + 1;
                }
                if (!digits.empty() && error == std::errc::result_out_of_range) {
                    append_numeric(out_, 0xFFFD);
                    return at + semi + 1;
                }
            }
            out_ += "&amp;";
            return at + 1;
        }
        std::size_t j = 1;
        if (j < rest.size() && name_start(static_cast<unsigned char>(rest[j]))) {
            while (j < rest.size() && j <= kNameLength &&
                   name_char(static_cast<unsigned char>(rest[j])))
                ++j;
        }
        if (j == 1 || j >= rest.size() || rest[j] != ';') {
            out_ += "&amp;";
            return at + 1;
        }
        const std::string_view name = rest.substr(1, j - 1);
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
            out_.append(rest.substr(0, j + 1));
        } else if (const auto declared = entities_.find(name); declared != entities_.end()) {
            // Each use counts, so that entities of nothing used without end stop too.
            expanded_ += name.size() + 2;
            if (nesting == 0) {
                expansion_start_ = out_.size();
                entity_text(declared->second, 1);
                expanded_ += out_.size() - expansion_start_;
                expansion_start_ = out_.size();
                check_limit();
            } else if (nesting < kEntityNesting) {
                entity_text(declared->second, nesting + 1);
            }
        } else if (const HtmlEntity* html = find_html_entity(name)) {
            append_numeric(out_, html->first);
            if (html->second != 0) append_numeric(out_, html->second);
        } else {
            // Not known here: kept as written, as text.
            out_ += "&amp;";
            return at + 1;
        }
        return at + j + 1;
    }

    // An internal entity's replacement, references in it followed, its markup taken as text;
    // what it writes is counted against the limit as it is written.
    void entity_text(std::string_view value, int nesting) {
        std::size_t i = 0;
        while (i < value.size() && !check_limit()) {
            const char c = value[i];
            if (c == '&') {
                i = reference(value, i, nesting);
                continue;
            }
            switch (c) {
                case '<':
                    out_ += "&lt;";
                    break;
                case '>':
                    out_ += "&gt;";
                    break;
                case '"':
                    out_ += "&quot;";
                    break;
                case '\'':
                    out_ += "&apos;";
                    break;
                default: {
                    std::size_t end = value.find_first_of("&<>\"'", i);
                    if (end == std::string_view::npos) end = value.size();
                    copy(value.substr(i, end - i));
                    i = end;
                    continue;
                }
            }
            ++i;
        }
    }

    // Whether the document and what entities put in so far pass the limit.
    bool check_limit() {
        over_ = over_ || in_.size() + expanded_ + (out_.size() - expansion_start_) > max_;
        return over_;
    }

    std::size_t skip_blanks(std::size_t i) const {
        while (i < in_.size() && blank(in_[i])) ++i;
        return i;
    }

    // The index after the declaration's ">" at or after i, quoted text skipped.
    std::size_t declaration_end(std::size_t i) const {
        char quote = 0;
        for (; i < in_.size(); ++i) {
            const char c = in_[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return in_.size();
    }

    std::string_view name_at(std::size_t& i) const {
        const std::size_t start = i;
        if (i < in_.size() && name_start(static_cast<unsigned char>(in_[i]))) {
            while (i < in_.size() && name_char(static_cast<unsigned char>(in_[i]))) ++i;
        }
        return in_.substr(start, i - start);
    }

    // <!ENTITY name "value"> (internal, kept) or <!ENTITY name SYSTEM ...> (external: stands for
    // nothing, never read); parameter entities are left alone.
    std::size_t entity_declaration(std::size_t i) {
        i = skip_blanks(i);
        if (i < in_.size() && in_[i] == '%') return declaration_end(i);
        const std::string_view name = name_at(i);
        i = skip_blanks(i);
        if (name.empty() || name.size() > kNameLength) return declaration_end(i);
        if (i < in_.size() && (in_[i] == '"' || in_[i] == '\'')) {
            const std::size_t end = in_.find(in_[i], i + 1);
            if (end == std::string_view::npos) return in_.size();
            entities_.emplace(std::string(name), std::string(in_.substr(i + 1, end - i - 1)));
            return declaration_end(end + 1);
        }
        entities_.emplace(std::string(name), std::string());
        return declaration_end(i);
    }

    // The document type declaration after "<!DOCTYPE": read for its entities, written out never.
    std::size_t doctype(std::size_t i) {
        char quote = 0;
        while (i < in_.size()) {
            const char c = in_[i];
            if (quote) {
                if (c == quote) quote = 0;
                ++i;
            } else if (c == '"' || c == '\'') {
                quote = c;
                ++i;
            } else if (c == '>') {
                return i + 1;
            } else if (c == '[') {
                i = internal_subset(i + 1);
            } else {
                ++i;
            }
        }
        return i;
    }

    std::size_t internal_subset(std::size_t i) {
        while (i < in_.size()) {
            const std::string_view rest = in_.substr(i);
            if (rest[0] == ']') return i + 1;
            if (rest.substr(0, 4) == "<!--") {
                const std::size_t end = in_.find("-->", i + 4);
                i = end == std::string_view::npos ? in_.size() : end + 3;
            } else if (rest.substr(0, 2) == "<?") {
                const std::size_t end = in_.find("?>", i + 2);
                i = end == std::string_view::npos ? in_.size() : end + 2;
            } else if (rest.substr(0, 8) == "<!ENTITY") {
                i = entity_declaration(i + 8);
            } else if (rest[0] == '<') {
                i = declaration_end(i + 1);
            } else {
                ++i;
            }
        }
        return i;
    }

    std::string_view in_;
    std::size_t max_;
    std::string out_;
    std::map<std::string, std::string, std::less<>> entities_;
    // Bytes entities have put in so far (and the references that did), and where the output
    // stood when the entity being put in began.
    std::size_t expanded_ = 0;
    std::size_t expansion_start_ = 0;
    bool over_ = false;
};

}  // namespace

std::optional<std::string> prepare_feed_xml(std::string_view utf8, std::size_t max_bytes) {
    return Preparer(utf8, max_bytes).run();
}

}  // namespace presslane
