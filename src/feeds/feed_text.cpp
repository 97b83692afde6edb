#include "feeds/feed_text.h"

#include <array>
#include <cctype>

#include "common/cp949.h"
#include "common/utf8.h"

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

struct NamedReference {
    const char* name;
    char32_t code;
};

// The named references titles carry in practice; others are left as written.
constexpr std::array<NamedReference, 32> kReferences{{
    {"amp", U'&'},        {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},      {"nbsp", U' '},        {"middot", U'\u00B7'}, {"hellip", U'\u2026'},
    {"lsquo", U'\u2018'}, {"rsquo", U'\u2019'},  {"ldquo", U'\u201C'},  {"rdquo", U'\u201D'},
    {"sbquo", U'\u201A'}, {"bdquo", U'\u201E'},  {"ndash", U'\u2013'},  {"mdash", U'\u2014'},
    {"laquo", U'\u00AB'}, {"raquo", U'\u00BB'},  {"lsaquo", U'\u2039'}, {"rsaquo", U'\u203A'},
    {"copy", U'\u00A9'},  {"reg", U'\u00AE'},    {"trade", U'\u2122'},  {"bull", U'\u2022'},
    {"times", U'\u00D7'}, {"divide", U'\u00F7'}, {"deg", U'\u00B0'},    {"plusmn", U'\u00B1'},
    {"prime", U'\u2032'}, {"larr", U'\u2190'},   {"rarr", U'\u2192'},   {"uarr", U'\u2191'},
}};

// Decodes the reference at text[0] == '&'; sets length to the bytes it takes. Nothing when it is
// not a reference this code knows.
std::optional<char32_t> reference(std::string_view text, std::size_t& length) {
    const std::size_t semi = text.find(';');
    if (semi == std::string_view::npos || semi < 2 || semi > 12) return std::nullopt;
    const std::string_view body = text.substr(1, semi - 1);
    length = semi + 1;
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return std::nullopt;
        char32_t code = 0;
        for (char c : digits) {
            const unsigned char u = static_cast<unsigned char>(c);
            int v;
            if (std::isdigit(u)) {
                v = c - '0';
            } else if (hex && std::isxdigit(u)) {
                v = std::tolower(u) - 'a' + 10;
            } else {
                return std::nullopt;
            }
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(v);
            if (code > 0x10FFFF) return U'\uFFFD';
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return U'\uFFFD';
        return code;
    }
    for (const NamedReference& r : kReferences) {
        if (body == r.name) return r.code;
    }
    return std::nullopt;
}

bool starts_tag(std::string_view text) {
    if (text.size() < 2) return false;
    const unsigned char c = static_cast<unsigned char>(text[1]);
    return std::isalpha(c) || c == '/' || c == '!' || c == '?';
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
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<' && starts_tag(html.substr(i))) {
            const bool comment = html.substr(i, 4) == "<!--";
            const std::size_t end = comment ? html.find("-->", i + 4) : html.find('>', i + 1);
            if (end != std::string_view::npos) {
                // A tag may separate words (<br>, </p>); inline ones mostly stand between words
                // already, so one blank is the safer reading.
                const std::string name =
                    lower(html.substr(i + 1, std::min<std::size_t>(4, end - i)));
                if (name.rfind("br", 0) == 0 || name.rfind("/p", 0) == 0 ||
                    name.rfind("p>", 0) == 0 || name.rfind("/div", 0) == 0) {
                    put_blank();
                }
                i = end + (comment ? 3 : 1);
                continue;
            }
        }
        char32_t code;
        std::size_t length = 1;
        if (c == '&') {
            const std::optional<char32_t> r = reference(html.substr(i), length);
            if (r) {
                code = *r;
            } else {
                code = U'&';
                length = 1;
            }
        } else {
            const std::optional<char32_t> front = utf8::front(html.substr(i), length);
            if (front) {
                code = *front;
            } else {
                code = U'\uFFFD';
                length = utf8::failed_length(html.substr(i));
            }
        }
        i += length;
        if (code == U' ' || code == U'\t' || code == U'\n' || code == U'\r' || code == U'\u00A0' ||
            code == U'\u3000') {
            put_blank();
        } else if (code < 0x20 || (code >= 0x7F && code < 0xA0) || code == U'\uFEFF') {
            // Control characters and stray byte order marks show as nothing.
        } else {
            utf8::append(text, code);
            blank = false;
        }
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    cut(text, max_bytes);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string feed_charset(std::string_view content_type, std::string_view body) {
    if (body.substr(0, 3) == "\xEF\xBB\xBF") return "utf-8";
    if (body.substr(0, 2) == "\xFF\xFE") return "utf-16le";
    if (body.substr(0, 2) == "\xFE\xFF") return "utf-16be";
    const std::string type = lower(content_type);
    if (const std::size_t at = type.find("charset="); at != std::string::npos) {
        const std::size_t end = type.find(';', at);
        const std::string name = trim_quotes(
            type.substr(at + 8, end == std::string::npos ? std::string::npos : end - at - 8));
        if (!name.empty()) return name;
    }
    if (body.substr(0, 5) == "<?xml") {
        const std::size_t end = body.find("?>");
        if (end != std::string_view::npos && end < 400) {
            const std::string name = attribute(body.substr(0, end), "encoding");
            if (!name.empty()) return name;
        }
    }
    return "utf-8";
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

std::optional<std::string> decode_feed_body(std::string_view charset, std::string_view body) {
    if (is_korean_charset(charset)) return cp949::decode(body);
    const std::string l = lower(charset);
    if (l != "utf-8" && l != "utf8" && l != "us-ascii" && l != "ascii") return std::nullopt;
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
            out += "\xEF\xBF\xBD";
            i += utf8::failed_length(body.substr(i));
        }
    }
    return out;
}

}  // namespace presslane
