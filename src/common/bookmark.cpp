/*
 * Reads a stored bookmark line by field position: the name from the first field and the address
 * from the second.
 */
#include "common/bookmark.h"

#include "common/record_file.h"

namespace presslane {

Bookmark Bookmark::parse(std::string_view line) {
    const Record fields = split_fields(line);
    return {field(fields, 1), field(fields, 2)};
}

}  // namespace presslane
