#pragma once

#include <ctime>
#include <string>

namespace presslane {

// The moment in UTC as ISO 8601 writes it: "2026-12-13T20:51:56Z".
std::string utc_time_text(std::time_t moment);

}  // namespace presslane
