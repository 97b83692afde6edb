/*
 * Serves a fixed map of paths to pages over HTTP on a free loopback port, answering from a
 * background thread. Paths not in the map get 404. The path /slow waits kSlowMs before the same
 * lookup. The destructor stops the server and then joins its thread.
 */
#include "loopback_server.h"

#include <chrono>

#include "server_socket.h"

namespace presslane {

LoopbackServer::LoopbackServer(std::map<std::string, std::string> pages)
    : pages_(std::move(pages)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/slow")
            std::this_thread::sleep_for(std::chrono::milliseconds(kSlowMs));
        const auto page = pages_.find(request.path);
        if (page == pages_.end()) {
            response.status = 404;
            return;
        }
        response.set_content(page->second, "text/html; charset=utf-8");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Returns only once the server listens, so the destructor's stop() reaches it.
    thread_ = listen_in_background(server_);
}

LoopbackServer::~LoopbackServer() {
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace presslane
