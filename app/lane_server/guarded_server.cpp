#include "guarded_server.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace presslane {
namespace {

using Clock = std::chrono::steady_clock;

// How long the client may take to finish sending what it was sending after its last answer, so
// that it reads the answer rather than a reset.
constexpr double kLingerSeconds = 1;
// How long a worker waits for a connection's next request before giving it back to the gate: a
// client that sends its next request as soon as it has its answer is served without the detour.
constexpr int kNextRequestMilliseconds = 10;

// Set by a worker while it answers a request that is refused before routing: the connection's last
// (a body that came with it is never read).
thread_local bool t_last_request = false;

}  // namespace

// Workers that take connections whose request has come whole from a queue of bounded length.
class GuardedServer::Workers {
public:
    Workers(std::size_t workers, std::size_t queue) : capacity_(queue) {
        for (std::size_t i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
    }

    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // False when the queue is full (or the workers are stopping): the job is not taken.
    bool enqueue(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        if (jobs_.size() >= capacity_ || stopping_) return false;
        jobs_.push_back(std::move(fn));
        wake_.notify_one();
        return true;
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

namespace {

// What cpp-httplib takes for its queue of accepted connections: each is handed over at once, on
// the accepting thread, to the server's gate; stopping it stops the gate and the workers.
class Doorway : public httplib::TaskQueue {
public:
    explicit Doorway(std::function<void()> close) : close_(std::move(close)) {}
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override { close_(); }

private:
    std::function<void()> close_;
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
    GuardedStream(socket_t sock, const GuardedServer::Limits& limits, std::string bytes)
        : sock_(sock), limits_(limits), buffer_(std::move(bytes)) {}

    void start_request() {
        deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(limits_.request_seconds));
        bytes_ = 0;
        lines_ = 0;
    }

    // Reads what the client sends within `milliseconds` without waiting for more; false when it
    // has closed the connection.
    bool read_what_comes(int milliseconds) {
        if (!wait_for(sock_, POLLIN, milliseconds)) return true;
        char bytes[4096];
        const ssize_t n = ::recv(sock_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            return false;
        if (n > 0) buffer_.append(bytes, static_cast<std::size_t>(n));
        return true;
    }

    // What has been read and not yet taken.
    std::string_view unread() const { return std::string_view(buffer_).substr(pos_); }
    std::string take_unread() {
        std::string rest = buffer_.substr(pos_);
        buffer_.clear();
        pos_ = 0;
        return rest;
    }

    bool is_readable() const override {
        return pos_ < buffer_.size() || wait_for(sock_, POLLIN, milliseconds_until(deadline_));
    }

    bool is_writable() const override {
        return wait_for(sock_, POLLOUT, static_cast<int>(limits_.write_seconds * 1000));
    }

    // Whether a read failed: the connection is then of no further use.
    bool failed() const { return failed_; }

    ssize_t read(char* ptr, std::size_t size) override {
        if (bytes_ >= limits_.request_bytes || lines_ > limits_.request_lines) return fail();
        if (pos_ == buffer_.size()) {
            if (!wait_for(sock_, POLLIN, milliseconds_until(deadline_))) return fail();
            char bytes[4096];
            const ssize_t n = ::recv(sock_, bytes, sizeof bytes, 0);
            if (n <= 0) return fail();
            buffer_.assign(bytes, static_cast<std::size_t>(n));
            pos_ = 0;
        }
        const std::size_t n =
            std::min({size, buffer_.size() - pos_, limits_.request_bytes - bytes_});
        std::memcpy(ptr, buffer_.data() + pos_, n);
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
    std::string buffer_;
    std::size_t pos_ = 0;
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
    new_task_queue = [this] {
        open_doors();
        return new Doorway([this] { close_doors(); });
    };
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
    // Every connection at the gate, in the queue or with a worker holds a descriptor, and so do
    // the files being sent and the connections to Redis: the soft limit is raised as far as the
    // hard one allows, and the gate holds fewer connections when that is not enough.
    const std::size_t others = limits_.queue + 3 * limits_.workers + 64;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        const rlim_t wanted = limits_.waiting + others;
        if (files.rlim_cur < wanted && files.rlim_cur != RLIM_INFINITY) {
            files.rlim_cur = std::min(wanted, files.rlim_max);
            ::setrlimit(RLIMIT_NOFILE, &files);
            ::getrlimit(RLIMIT_NOFILE, &files);
        }
        if (files.rlim_cur < wanted)
            limits_.waiting = files.rlim_cur > others + 16 ? files.rlim_cur - others : 16;
    }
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

void GuardedServer::open_doors() {
    workers_ = std::make_unique<Workers>(limits_.workers, limits_.queue);
    gate_ = std::make_unique<ConnectionGate>(
        ConnectionGate::Settings{limits_.waiting, limits_.request_seconds,
                                 limits_.keep_alive_seconds, limits_.request_bytes, kLingerSeconds},
        [this](ConnectionGate::Connection connection) {
            // On the gate's thread: a connection whose request has come whole waits for a worker,
            // or is told the server is busy.
            const int sock = connection.sock;
            auto job = std::make_shared<ConnectionGate::Connection>(std::move(connection));
            if (!workers_->enqueue([this, job] { serve(std::move(*job)); }))
                ConnectionGate::turn_away(sock);
        });
}

GuardedServer::~GuardedServer() = default;

void GuardedServer::close_doors() {
    // The gate first, so that nothing more reaches the workers; a connection they give back to it
    // then ends.
    gate_->stop();
    workers_.reset();
    gate_.reset();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    gate_->arrive(sock);
    return true;
}

void GuardedServer::serve(ConnectionGate::Connection connection) {
    const socket_t sock = connection.sock;
    // An answer is written in parts (head, then body): sent at once, not held back for the
    // client's acknowledgement of the first.
    const int yes = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    GuardedStream stream(sock, limits_, std::move(connection.bytes));
    for (std::size_t& n = connection.served; is_running();) {
        stream.start_request();
        bool closed = false;
        t_last_request = false;
        const bool ok =
            process_request(stream, n + 1 >= limits_.requests_per_connection, closed, nullptr);
        ++n;
        if (t_last_request) {
            t_last_request = false;
            ::shutdown(sock, SHUT_WR);
            gate_->linger(sock);
            return;
        }
        if (!ok || closed || stream.failed() || n >= limits_.requests_per_connection) break;
        // A client that sends its next request at once is answered here; any other waits at the
        // gate, holding no worker.
        if (!stream.read_what_comes(kNextRequestMilliseconds)) break;
        if (ConnectionGate::head_is_whole(stream.unread())) continue;
        gate_->wait_for_next({sock, stream.take_unread(), n});
        return;
    }
    ::shutdown(sock, SHUT_WR);
    ::close(sock);
}

}  // namespace presslane
