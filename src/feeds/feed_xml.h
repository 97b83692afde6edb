#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace presslane {

// A feed document (UTF-8) made readable by an XML reader that knows only XML's five named
// references and reads no DTD, as feeds are written in the wild:
// - a byte order mark and the XML declaration (whose encoding no longer holds; blanks before it
//   too) are dropped, and so
//   are the characters XML forbids, so one stray control byte does not lose the whole feed;
// - the document type declaration is dropped; the internal entities it declares are put in where
//   they are referred to, as text; an external one is never read and stands for nothing;
// - a reference to one of HTML's named references becomes the numeric reference of its
//   characters, "&#X" becomes "&#x", and a numeric reference to no character that XML allows
//   becomes U+FFFD's;
// - an "&" that starts no reference known here is taken as text ("&amp;"), and so is a "<" in an
//   attribute's value.
// CDATA sections, comments and processing instructions are copied as they stand. Nothing when the
// result, entities put in, would pass max_bytes: the work stops as soon as it does.
std::optional<std::string> prepare_feed_xml(std::string_view utf8, std::size_t max_bytes);

}  // namespace presslane
