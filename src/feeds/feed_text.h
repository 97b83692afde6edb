#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presslane {

// A title as plain text: HTML's elements removed (a "<...>" that is not an HTML element, such as
// a programme's name in angle brackets, stays), HTML character references decoded (every named one
// of HTML's table, decimal and hexadecimal), control characters dropped, runs of white space as one
// blank, trimmed, and cut (on a character boundary) to max_bytes. The input is UTF-8.
std::string plain_title(std::string_view html, std::size_t max_bytes = 1000);

// The charset a feed is in, lower case: a byte order mark's, else UTF-16 when the first bytes are
// those of "<" in UTF-16, else the HTTP Content-Type's charset parameter when it has one, else the
// XML declaration's encoding, else "utf-8".
std::string feed_charset(std::string_view content_type, std::string_view body);

// The charsets to read a feed in, in order: the one feed_charset names first; then, for bytes
// that are not valid in it, the XML declaration's, CP949 and UTF-8 (each once). A byte order mark
// or UTF-16's first bytes leave no other choice.
std::vector<std::string> feed_charsets(std::string_view content_type, std::string_view body);

// Whether the charset is one of the names of Korean EUC-KR / CP949 (read with the project's codec).
bool is_korean_charset(std::string_view charset);

// Whether decode_feed_body reads the charset (UTF-8, ASCII or Korean); others are read by the
// toolkit.
bool is_own_charset(std::string_view charset);

// The body as well-formed UTF-8 when the charset is UTF-8 (every bad byte as U+FFFD) or Korean
// (through the CP949 codec); nothing for any other charset. A UTF-8 byte order mark is dropped.
// Strict, a body with a byte that is not valid in the charset gives nothing too.
std::optional<std::string> decode_feed_body(std::string_view charset, std::string_view body,
                                            bool strict = false);

}  // namespace presslane
