/*
 * Supplies EventPump's default clock: seconds of the steady clock.
 */
#include "common/event_pump.h"

#include <chrono>

namespace presslane {

double EventPump::steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace presslane
