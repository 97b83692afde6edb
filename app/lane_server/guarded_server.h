#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>

#include <httplib.h>

#include "connection_gate.h"

namespace presslane {

// A cpp-httplib server that no client can hold: a connection waits at a gate, holding no worker,
// until its request's head has come whole, and is closed as soon as its time for it is up,
// whatever it trickles; then a bounded pool of workers answers it, from a bounded queue (a
// connection past the queue, or past what the gate holds, is answered 503 at once). Each request
// is read under a deadline and a size limit, and no request body is taken at all (413). Static
// files are published from one folder, and a path with a control byte (a decoded %00 among them) is
// refused with 400, and a link that leads outside the folder is not followed (404).
class GuardedServer : public httplib::Server {
public:
    struct Limits {
        std::size_t workers = 64;
        std::size_t queue = 256;        // connections with a whole request waiting for a worker
        std::size_t waiting = 2048;     // connections at the gate, their request not yet whole
        double request_seconds = 5;     // for the request line and headers, from the connection's
                                        // arrival or the request's first byte
        double keep_alive_seconds = 2;  // idle wait for a connection's next request
        std::size_t request_bytes = std::size_t{16} * 1024;  // request line and headers
        std::size_t request_lines = 64;                      // request line and headers
        std::size_t requests_per_connection = 100;
        double write_seconds = 5;  // for each part of an answer the client takes
    };

    explicit GuardedServer(Limits limits);
    ~GuardedServer() override;

    // Publishes `root` (a folder) at "/".
    bool publish(const std::filesystem::path& root);
    // Listens on host:port, with a queue of pending connections as long as the system allows.
    bool bind(const std::string& host, int port);

private:
    class Workers;
    void open_doors();
    void close_doors();
    bool process_and_close_socket(socket_t sock) override;
    // Answers a connection's requests while they come at once, then gives it back to the gate.
    void serve(ConnectionGate::Connection connection);
    bool leads_outside_root(const std::string& path) const;

    Limits limits_;
    std::unique_ptr<ConnectionGate> gate_;
    std::unique_ptr<Workers> workers_;
    std::filesystem::path root_;
    socket_t listener_ = INVALID_SOCKET;
};

}  // namespace presslane
