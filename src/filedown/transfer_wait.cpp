/*
 * Reads the status code out of a response header, and waits on a transfer while the window's
 * events keep running.
 */
#include "filedown/transfer_wait.h"

#include "common/event_pump.h"
#include "filedown/inet.h"

namespace presslane {

std::string http_status(const std::string& header) {
    return header.size() > 9 ? header.substr(9, 3) : std::string();
}

bool wait_for_transfer(Inet& net, EventPump& pump, double poll_seconds,
                       const std::function<bool()>& wanted) {
    const auto still_wanted = [&] { return !wanted || wanted(); };
    while (net.StillExecuting()) {
        pump.process_pending();
        if (!still_wanted()) return false;
        // The events just run may have ended the request, so the sleep is skipped instead of
        // costing up to poll_seconds.
        if (!net.StillExecuting()) break;
        pump.wait_for_events(poll_seconds);
        if (!still_wanted()) return false;
    }
    return true;
}

}  // namespace presslane
