#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace presslane {

// A title as plain text: markup tags removed, HTML character references decoded (named ones of
// HTML's common set, decimal and hexadecimal), control characters dropped, runs of white space as
// one blank, trimmed, and cut (on a character boundary) to max_bytes. The input is UTF-8.
std::string plain_title(std::string_view html, std::size_t max_bytes = 1000);

// The charset a feed is in, lower case: the HTTP Content-Type's charset parameter when it has one,
// else the XML declaration's encoding, else a byte order mark's, else "utf-8".
std::string feed_charset(std::string_view content_type, std::string_view body);

// Whether the charset is one of the names of Korean EUC-KR / CP949 (read with the project's codec).
bool is_korean_charset(std::string_view charset);

// The body as well-formed UTF-8 when the charset is UTF-8 (every bad byte as U+FFFD) or Korean
// (through the CP949 codec); nothing for any other charset. A UTF-8 byte order mark is dropped.
std::optional<std::string> decode_feed_body(std::string_view charset, std::string_view body);

}  // namespace presslane
