#include "feeds/feed_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <iterator>

#include "common/cp949.h"
#include "common/utf8.h"
#include "feeds/html_entities.h"

namespace presslane {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trim_quotes(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '"' || text.front() == '\''))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '"' || text.back() == '\'' ||
                             text.back() == ';')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// The value of name="..." in the text, or "".
std::string attribute(std::string_view text, std::string_view name) {
    const std::string l = lower(text);
    std::size_t at = l.find(name);
    while (at != std::string::npos) {
        std::size_t i = at + name.size();
        while (i < l.size() && l[i] == ' ') ++i;
        if (i < l.size() && l[i] == '=') {
            ++i;
            while (i < l.size() && l[i] == ' ') ++i;
            if (i < l.size() && (l[i] == '"' || l[i] == '\'')) {
                const std::size_t end = l.find(l[i], i + 1);
                if (end != std::string::npos) return lower(text.substr(i + 1, end - i - 1));
            }
        }
        at = l.find(name, at + 1);
    }
    return "";
}

// A numeric reference's code ("65", "x41", "X41"); nothing when it is not one.
std::optional<char32_t> numeric_reference(std::string_view body) {
    const bool hex = body.size() > 1 && (body[0] == 'x' || body[0] == 'X');
    const std::string_view digits = body.substr(hex ? 1 : 0);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t code = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return U'\uFFFD';
    return static_cast<char32_t>(code);
}

// Decodes the reference at text[0] == '&' into out; the bytes it takes, or 0 when it is not a
// reference (then the "&" is text).
std::size_t reference(std::string_view text, std::u32string& out) {
    const std::size_t semi = text.substr(0, 40).find(';');
    if (semi == std::string_view::npos || semi < 2) return 0;
    const std::string_view body = text.substr(1, semi - 1);
    if (body[0] == '#') {
        const std::optional<char32_t> code = numeric_reference(body.substr(1));
        if (!code) return 0;
        out = *code;
        return semi + 1;
    }
    const HtmlEntity* entity = find_html_entity(body);
    if (!entity) return 0;
    out = entity->first;
    if (entity->second != 0) out += entity->second;
    return semi + 1;
}

// HTML's elements, current and obsolete: the tags a title's markup is made of.
constexpr std::string_view kHtmlElements[] = {
    "a",        "abbr",     "acronym",    "address",  "applet",   "area",     "article",
    "aside",    "audio",    "b",          "base",     "basefont", "bdi",      "bdo",
    "big",      "blink",    "blockquote", "body",     "br",       "button",   "canvas",
    "caption",  "center",   "cite",       "code",     "col",      "colgroup", "data",
    "datalist", "dd",       "del",        "details",  "dfn",      "dialog",   "dir",
    "div",      "dl",       "dt",         "em",       "embed",    "fieldset", "figcaption",
    "figure",   "font",     "footer",     "form",     "frame",    "frameset", "h1",
    "h2",       "h3",       "h4",         "h5",       "h6",       "head",     "header",
    "hgroup",   "hr",       "html",       "i",        "iframe",   "img",      "input",
    "ins",      "kbd",      "label",      "legend",   "li",       "link",     "main",
    "map",      "mark",     "marquee",    "math",     "menu",     "meta",     "meter",
    "nav",      "nobr",     "noembed",    "noframes", "noscript", "object",   "ol",
    "optgroup", "option",   "output",     "p",        "param",    "picture",  "plaintext",
    "pre",      "progress", "q",          "rb",       "rp",       "rt",       "ruby",
    "s",        "samp",     "script",     "search",   "section",  "select",   "slot",
    "small",    "source",   "span",       "strike",   "strong",   "style",    "sub",
    "summary",  "sup",      "svg",        "table",    "tbody",    "td",       "template",
    "textarea", "tfoot",    "th",         "thead",    "time",     "title",    "tr",
    "track",    "tt",       "u",          "ul",       "var",      "video",    "wbr",
    "xmp",
};

bool is_html_element(std::string_view name) {
    const std::string l = lower(name);
    return std::find(std::begin(kHtmlElements), std::end(kHtmlElements), l) !=
           std::end(kHtmlElements);
}

// Where a tag ends (the index after its ">"), read from `from`, just past its name: a quoted
// attribute value may hold ">". A quote left open ends the tag at the first ">" instead; 0 when
// there is none.
std::size_t tag_end(std::string_view text, std::size_t from) {
    bool value = false;  // an "=" was read: a quote here opens a value
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>') return i + 1;
        if (value && (c == '"' || c == '\'')) {
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) break;
            i = close;
            value = false;
        } else if (c == '=') {
            value = true;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            value = false;
        }
    }
    const std::size_t end = text.find('>', from);
    return end == std::string_view::npos ? 0 : end + 1;
}

// Where the markup at text[0] == '<' ends (the index after it), or 0 when it is not markup: a
// comment, a declaration or processing instruction, or a start or end tag of an HTML element.
std::size_t markup_length(std::string_view text) {
    if (text.substr(0, 4) == "<!--") {
        const std::size_t end = text.find("-->", 4);
        return end == std::string_view::npos ? 0 : end + 3;
    }
    std::size_t i = 1;
    if (i < text.size() && (text[i] == '!' || text[i] == '?')) {
        if (i + 1 >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return 0;
        const std::size_t end = text.find('>', i);
        return end == std::string_view::npos ? 0 : end + 1;
    }
    if (i < text.size() && text[i] == '/') ++i;
    const std::size_t name_at = i;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    if (i == name_at || !std::isalpha(static_cast<unsigned char>(text[name_at]))) return 0;
    if (i < text.size() && text[i] != '>' && text[i] != '/' && text[i] != ' ' && text[i] != '\t' &&
        text[i] != '\n' && text[i] != '\r') {
        return 0;
    }
    if (!is_html_element(text.substr(name_at, i - name_at))) return 0;
    return tag_end(text, i);
}

// Cuts to at most max bytes without splitting a character.
void cut(std::string& text, std::size_t max) {
    if (text.size() <= max) return;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

std::string plain_title(std::string_view html, std::size_t max_bytes) {
    std::string text;
    text.reserve(html.size());
    bool blank = true;  // nothing but blanks so far, or a blank last: the next blank is dropped
    const auto put_blank = [&] {
        if (!blank) text += ' ';
        blank = true;
    };
    const auto put = [&](char32_t code) {
        if (code == U' ' || code == U'\t' || code == U'\n' || code == U'\r' || code == U'\u00A0' ||
            code == U'\u3000') {
            put_blank();
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == U'\uFEFF') {
            // Control characters and stray byte order marks show as nothing.
        } else {
            utf8::append(text, code);
            blank = false;
        }
    };
    std::u32string decoded;
    std::size_t i = 0;
    // Past the limit (and a character more, to cut on its boundary) the rest is not read.
    while (i < html.size() && text.size() <= max_bytes + 4) {
        const char c = html[i];
        if (c == '<') {
            if (const std::size_t markup = markup_length(html.substr(i))) {
                // A tag may separate words (<br>, </p>); inline ones mostly stand between words
                // already, so one blank is the safer reading.
                const std::string name =
                    lower(html.substr(i + 1, std::min<std::size_t>(4, markup)));
                if (name.rfind("br", 0) == 0 || name.rfind("/p", 0) == 0 ||
                    name.rfind("p>", 0) == 0 || name.rfind("/div", 0) == 0) {
                    put_blank();
                }
                i += markup;
                continue;
            }
        }
        std::size_t length = 1;
        if (c == '&') {
            if (const std::size_t taken = reference(html.substr(i), decoded)) {
                i += taken;
                for (const char32_t code : decoded) put(code);
                continue;
            }
            put(U'&');
            ++i;
            continue;
        }
        if (const std::optional<char32_t> front = utf8::front(html.substr(i), length)) {
            put(*front);
        } else {
            put(U'\uFFFD');
            length = utf8::failed_length(html.substr(i));
        }
        i += length;
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    cut(text, max_bytes);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

namespace {

// A byte order mark's charset, or UTF-16's when the document starts with "<" in UTF-16 (XML's
// Appendix F: no ASCII-compatible document starts with a NUL byte); "" otherwise.
std::string charset_of_first_bytes(std::string_view body) {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") return "utf-8";
    if (body.substr(0, 2) == "\xFF\xFE") return "utf-16le";
    if (body.substr(0, 2) == "\xFE\xFF") return "utf-16be";
    if (body.substr(0, 2) == std::string_view("<\0", 2)) return "utf-16le";
    if (body.substr(0, 2) == std::string_view("\0<", 2)) return "utf-16be";
    return "";
}

std::string header_charset(std::string_view content_type) {
    const std::string type = lower(content_type);
    const std::size_t at = type.find("charset=");
    if (at == std::string::npos) return "";
    const std::size_t end = type.find(';', at);
    return trim_quotes(
        type.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8));
}

std::string declared_charset(std::string_view body) {
    if (body.substr(0, 5) != "<?xml") return "";
    const std::size_t end = body.find("?>");
    if (end == std::string_view::npos || end >= 400) return "";
    return attribute(body.substr(0, end), "encoding");
}

// UTF-16 without a byte order mark in the name: its order from the first bytes, else big-endian
// as RFC 2781 says.
std::string utf16_order(const std::string& charset, std::string_view body) {
    if (charset != "utf-16" && charset != "utf16") return charset;
    const std::string first = charset_of_first_bytes(body);
    return first.rfind("utf-16", 0) == 0 ? first : "utf-16be";
}

bool is_utf8(std::string_view charset) {
    const std::string l = lower(charset);
    return l == "utf-8" || l == "utf8" || l == "us-ascii" || l == "ascii";
}

}  // namespace

std::string feed_charset(std::string_view content_type, std::string_view body) {
    if (std::string first = charset_of_first_bytes(body); !first.empty()) return first;
    if (std::string header = header_charset(content_type); !header.empty())
        return utf16_order(header, body);
    if (std::string declared = declared_charset(body); !declared.empty())
        return utf16_order(declared, body);
    return "utf-8";
}

std::vector<std::string> feed_charsets(std::string_view content_type, std::string_view body) {
    std::vector<std::string> out{feed_charset(content_type, body)};
    if (!charset_of_first_bytes(body).empty()) return out;
    const auto add = [&out](const std::string& charset) {
        if (charset.empty()) return;
        for (const std::string& c : out) {
            if (c == charset || (is_korean_charset(c) && is_korean_charset(charset)) ||
                (is_utf8(c) && is_utf8(charset))) {
                return;
            }
        }
        out.push_back(charset);
    };
    add(declared_charset(body));
    add("cp949");
    add("utf-8");
    return out;
}

bool is_korean_charset(std::string_view charset) {
    static constexpr std::array<const char*, 14> kNames{
        "euc-kr",      "euckr",         "cp949",          "ms949",          "uhc",
        "windows-949", "x-windows-949", "ks_c_5601-1987", "ks_c_5601-1989", "ks_c_5601",
        "ksc5601",     "korean",        "csksc56011987",  "x-euc-kr"};
    const std::string l = lower(charset);
    for (const char* name : kNames) {
        if (l == name) return true;
    }
    return false;
}

bool is_own_charset(std::string_view charset) {
    return is_utf8(charset) || is_korean_charset(charset);
}

std::optional<std::string> decode_feed_body(std::string_view charset, std::string_view body,
                                            bool strict) {
    if (is_korean_charset(charset)) {
        std::string text = cp949::decode(body);
        // The codec gives U+FFFD for a byte it cannot read and never for one it can.
        if (strict && text.find("\xEF\xBF\xBD") != std::string::npos) return std::nullopt;
        return text;
    }
    if (!is_utf8(charset)) return std::nullopt;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    std::string out;
    out.reserve(body.size());
    std::size_t i = 0;
    while (i < body.size()) {
        // ASCII runs are copied as they stand.
        if (static_cast<unsigned char>(body[i]) < 0x80) {
            out += body[i++];
            continue;
        }
        std::size_t length = 0;
        if (const std::optional<char32_t> c = utf8::front(body.substr(i), length)) {
            out.append(body.substr(i, length));
            i += length;
        } else {
            if (strict) return std::nullopt;
            out += "\xEF\xBF\xBD";
            i += utf8::failed_length(body.substr(i));
        }
    }
    return out;
}

}  // namespace presslane
