#pragma once

#include <functional>
#include <string>

namespace presslane {

class EventPump;
class Inet;

// The HTTP status code in a response's header text: the three characters at positions 10 to 12
// ("200" of "HTTP/1.1 200 OK"); "" when the text is shorter.
std::string http_status(const std::string& header);

// Lets window events run until the transfer component's request has finished, sleeping at most
// poll_seconds between two looks when no event arrives. `wanted` is asked after every run of
// events; once it answers false the wait ends at once, without touching `net` again (the events
// may have destroyed it), and false is returned.
bool wait_for_transfer(Inet& net, EventPump& pump, double poll_seconds,
                       const std::function<bool()>& wanted = {});

}  // namespace presslane
