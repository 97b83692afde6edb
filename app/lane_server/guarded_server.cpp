#include "guarded_server.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace presslane {
namespace {

using Clock = std::chrono::steady_clock;

// Set on the accepting thread while it turns away a connection the queue has no room for.
thread_local bool t_turning_away = false;
// Set by a worker while it answers a request that is refused before routing: the connection's last
// (a body that came with it is never read).
thread_local bool t_last_request = false;

// Workers that take connections from a queue of bounded length. A connection that finds the queue
// full is handed back to the server on the accepting thread, marked to be turned away.
class BoundedPool : public httplib::TaskQueue {
public:
    BoundedPool(std::size_t workers, std::size_t queue) : capacity_(queue) {
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }

    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard lock(mutex_);
            if (jobs_.size() < capacity_ && !stopping_) {
                jobs_.push_back(std::move(fn));
                wake_.notify_one();
                return;
            }
        }
        t_turning_away = true;
        fn();
        t_turning_away = false;
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    std::size_t capacity_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

int milliseconds_until(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

bool wait_for(socket_t sock, short events, int milliseconds) {
    pollfd p{sock, events, 0};
    int r;
    while ((r = ::poll(&p, 1, milliseconds)) < 0 && errno == EINTR) {
    }
    return r > 0;
}

void address_of(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host,
                      service, sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

// One connection as cpp-httplib reads and writes it, under the limits of the request being read:
// a read fails once the request's deadline has passed or it has given the request's allowance of
// bytes or lines.
class GuardedStream : public httplib::Stream {
public:
    GuardedStream(socket_t sock, const GuardedServer::Limits& limits)
        : sock_(sock), limits_(limits) {}

    void start_request() {
        deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(limits_.request_seconds));
        bytes_ = 0;
        lines_ = 0;
    }

    // Whether the next request has begun (or has bytes already read) within `seconds`.
    bool next_request_within(double seconds) const {
        return pos_ < end_ || wait_for(sock_, POLLIN, static_cast<int>(seconds * 1000));
    }

    bool is_readable() const override {
        return pos_ < end_ || wait_for(sock_, POLLIN, milliseconds_until(deadline_));
    }

    bool is_writable() const override {
        return wait_for(sock_, POLLOUT, static_cast<int>(limits_.write_seconds * 1000));
    }

    // Whether a read failed: the connection is then of no further use.
    bool failed() const { return failed_; }

    ssize_t read(char* ptr, std::size_t size) override {
        if (bytes_ >= limits_.request_bytes || lines_ > limits_.request_lines) return fail();
        if (pos_ == end_) {
            if (!wait_for(sock_, POLLIN, milliseconds_until(deadline_))) return fail();
            const ssize_t n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            if (n <= 0) return fail();
            pos_ = 0;
            end_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min({size, end_ - pos_, limits_.request_bytes - bytes_});
        std::memcpy(ptr, buffer_ + pos_, n);
        lines_ += static_cast<std::size_t>(std::count(ptr, ptr + n, '\n'));
        pos_ += n;
        bytes_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        if (!is_writable()) return -1;
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            address_of(address, length, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            address_of(address, length, ip, port);
    }

    socket_t socket() const override { return sock_; }

private:
    ssize_t fail() {
        failed_ = true;
        return -1;
    }

    socket_t sock_;
    const GuardedServer::Limits& limits_;
    bool failed_ = false;
    Clock::time_point deadline_;
    std::size_t bytes_ = 0;
    std::size_t lines_ = 0;
    char buffer_[4096];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
};

bool has_body(const httplib::Request& req) {
    return req.has_header("Transfer-Encoding") ||
           (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
}

// The answer to a request the server refuses before routing, which ends the connection.
void refuse(httplib::Response& res, int status, const char* text) {
    t_last_request = true;
    res.status = status;
    res.set_header("Connection", "close");
    res.set_content(text, "text/plain; charset=utf-8");
}

}  // namespace

GuardedServer::GuardedServer(Limits limits) : limits_(limits) {
    new_task_queue = [this] { return new BoundedPool(limits_.workers, limits_.queue); };
    set_socket_options([this](socket_t sock) {
        // A restarted server takes its port back at once, while the last run's connections linger
        // in TIME_WAIT; a second server on the same port fails instead of sharing it.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listener_ = sock;
    });
    set_expect_100_continue_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!has_body(req)) return 100;
        refuse(res, 413, "Payload Too Large\n");
        return 413;
    });
    set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (has_body(req)) {
            refuse(res, 413, "Payload Too Large\n");
        } else if (std::any_of(req.path.begin(), req.path.end(), [](char c) {
                       return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                   })) {
            refuse(res, 400, "Bad Request\n");
        } else if (leads_outside_root(req.path)) {
            refuse(res, 404, "Not Found\n");
        } else {
            return HandlerResponse::Unhandled;
        }
        return HandlerResponse::Handled;
    });
}

bool GuardedServer::publish(const std::filesystem::path& root) {
    std::error_code error;
    root_ = std::filesystem::canonical(root, error);
    return !error && set_mount_point("/", root_.string());
}

bool GuardedServer::bind(const std::string& host, int port) {
    if (!bind_to_port(host, port)) return false;
    // cpp-httplib listens with a short queue of pending connections; a burst of clients would
    // then wait for their connection to be retried.
    return ::listen(listener_, SOMAXCONN) == 0;
}

bool GuardedServer::leads_outside_root(const std::string& path) const {
    if (root_.empty() || path.empty() || path.front() != '/') return false;
    std::filesystem::path file = root_ / std::filesystem::path(path.substr(1));
    if (path.back() == '/') file /= "index.html";
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error) return false;  // nothing there: the server answers 404 itself
    const auto [end, ignored] = std::mismatch(root_.begin(), root_.end(), real.begin(), real.end());
    return end != root_.end();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    if (t_turning_away) {
        static constexpr char kBusy[] =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(sock, kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        ::close(sock);
        return false;
    }
    // An answer is written in parts (head, then body): sent at once, not held back for the
    // client's acknowledgement of the first.
    const int yes = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    GuardedStream stream(sock, limits_);
    bool ok = false;
    t_last_request = false;
    for (std::size_t n = 0; n < limits_.requests_per_connection && is_running(); ++n) {
        if (n > 0 && !stream.next_request_within(limits_.keep_alive_seconds)) break;
        stream.start_request();
        bool closed = false;
        ok = process_request(stream, n + 1 == limits_.requests_per_connection, closed, nullptr);
        if (!ok || closed || t_last_request || stream.failed()) break;
    }
    ::shutdown(sock, SHUT_WR);
    if (t_last_request) {
        // Let the client finish sending the body it was refused, for a moment and into one small
        // buffer, so that it reads the answer rather than a reset.
        const auto until = Clock::now() + std::chrono::seconds(1);
        char discard[4096];
        while (wait_for(sock, POLLIN, milliseconds_until(until)) &&
               ::recv(sock, discard, sizeof discard, 0) > 0) {
        }
    }
    t_last_request = false;
    ::close(sock);
    return ok;
}

}  // namespace presslane
