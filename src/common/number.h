#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace presslane {

// A record field read as a decimal number, blanks around it allowed ("1", " 1", "1.0", "-2");
// nothing for an empty field or one that holds anything else.
std::optional<double> read_number(const std::string& field);

// Text read as a whole decimal number from fewest to most: an optional minus and digits, nothing
// else (no blank, no plus, no fraction); nothing for any other text or a number out of that range.
// Never throws, whatever the text.
std::optional<long long> read_whole_number(std::string_view text, long long fewest, long long most);

}  // namespace presslane
