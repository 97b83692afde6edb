#pragma once

#include <cstddef>
#include <filesystem>

#include <httplib.h>

namespace presslane {

// A cpp-httplib server that no client can hold: a bounded pool of workers and a bounded queue of
// connections waiting for one (a connection past the queue is answered 503 at once), each request
// read under a deadline and a size limit, whatever it trickles, and no request body taken at all
// (413). Static files are published from one folder, and a path with a control byte (a decoded
// %00 among them) is refused with 400, and a link that leads outside the folder is not followed
// (404).
class GuardedServer : public httplib::Server {
public:
    struct Limits {
        std::size_t workers = 64;
        std::size_t queue = 256;                // connections waiting for a worker
        double request_seconds = 5;             // for the request line and headers, from the start
        double keep_alive_seconds = 2;          // idle wait for a connection's next request
        std::size_t request_bytes = 16 * 1024;  // request line and headers
        std::size_t request_lines = 64;         // request line and headers
        std::size_t requests_per_connection = 100;
        double write_seconds = 5;  // for each part of an answer the client takes
    };

    explicit GuardedServer(Limits limits);

    // Publishes `root` (a folder) at "/".
    bool publish(const std::filesystem::path& root);
    // Listens on host:port, with a queue of pending connections as long as the system allows.
    bool bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t sock) override;
    bool leads_outside_root(const std::string& path) const;

    Limits limits_;
    std::filesystem::path root_;
    socket_t listener_ = INVALID_SOCKET;
};

}  // namespace presslane
