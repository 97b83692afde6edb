#include "common/utc_time.h"

namespace presslane {

std::string utc_time_text(std::time_t moment) {
    std::tm utc{};
#ifdef _WIN32
    // The Windows C library keeps gmtime's result per thread.
    if (const std::tm* now = std::gmtime(&moment)) utc = *now;
#else
    gmtime_r(&moment, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace presslane
