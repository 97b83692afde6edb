#pragma once

#include <string>

namespace presslane {

// The text with "&", "<", ">", '"' and "'" written as character references.
std::string html_escape(const std::string& text);

}  // namespace presslane
