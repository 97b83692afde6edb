#pragma once

#include <cstddef>

namespace presslane {

// What a file brought in from another program may hold. Past these it is refused whole (size) or
// read no deeper (nesting): no list a person keeps comes near them, and reading stays far from any
// limit of memory or stack.
namespace exchange_limits {
// A bookmarks file (HTML or JSON); a feed list is held to a feed's own 4 MB.
constexpr std::size_t kMaxBookmarkFileBytes = std::size_t{64} * 1024 * 1024;
// Folders inside folders.
constexpr int kMaxDepth = 256;
// An address or a name longer than this is cut off; a name at a whole character.
constexpr std::size_t kMaxAddressBytes = std::size_t{8} * 1024;
constexpr std::size_t kMaxNameBytes = 1024;
}  // namespace exchange_limits

}  // namespace presslane
