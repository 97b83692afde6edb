/*
 * Holds client sockets on one epoll thread until a request head has arrived, then hands each one
 * to the ready callback. Sockets enter through arrive (new), wait_for_next (after a response, with
 * or without leftover bytes) or linger (closing). Each of these stores a Held entry with a state
 * and a deadline in held_ under mutex_ before the socket is added to epoll. The thread reads what
 * is readable, passes a connection on once its head is whole or reaches head_bytes, and roughly
 * every 100 ms closes entries past their deadline. stop wakes the thread through the eventfd,
 * joins it and closes whatever is still held.
 */
#include "connection_gate.h"

#include <vector>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace presslane {
namespace {

using Clock = std::chrono::steady_clock;

// How often the deadlines are looked over: a connection is closed at most this long after its
// time is up.
constexpr int kSweepMilliseconds = 100;

// Fractional seconds are converted to steady-clock ticks: 2.5 gives now plus 2.5 s.
Clock::time_point after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// The eventfd is watched before the thread starts, so a write from stop wakes epoll_wait at once
// instead of on its 100 ms timeout.
ConnectionGate::ConnectionGate(Settings settings, Ready ready)
    : settings_(settings),
      ready_(std::move(ready)),
      epoll_(::epoll_create1(EPOLL_CLOEXEC)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
    thread_ = std::thread([this] { run(); });
}

ConnectionGate::~ConnectionGate() {
    // stop runs only once, so a destructor after an explicit stop adds nothing. The descriptors
    // are closed only after the thread has joined.
    stop();
    ::close(wake_);
    ::close(epoll_);
}

void ConnectionGate::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
    }
    const std::uint64_t one = 1;
    // Adding to the eventfd counter makes it readable, which ends the thread's epoll_wait.
    [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
    thread_.join();
    std::lock_guard lock(mutex_);
    // After the join no other thread reads held_, so waiting sockets are closed without a reply.
    // Connections already given to ready_ are no longer in held_ and are not touched here.
    for (const auto& [sock, held] : held_) ::close(sock);
    held_.clear();
}

bool ConnectionGate::head_is_whole(std::string_view bytes) {
    // Accepts CRLF and bare LF endings: "\n\r\n" is the tail of "\r\n\r\n", and "\n\n" ends a head
    // written with bare newlines. The whole buffer is searched, so body bytes after the head do
    // not matter.
    return bytes.find("\n\r\n") != std::string_view::npos ||
           bytes.find("\n\n") != std::string_view::npos;
}

void ConnectionGate::turn_away(int sock) {
    // sizeof minus one drops the terminating NUL. MSG_DONTWAIT keeps a full send buffer from
    // blocking the caller, and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the socket
    // is closed whatever send returns.
    static constexpr char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(sock, kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    ::close(sock);
}

void ConnectionGate::arrive(int sock) {
    hold(sock, {State::head, after(settings_.request_seconds), {}, 0});
}

void ConnectionGate::wait_for_next(Connection connection) {
    // Leftover bytes mean the next request has already begun, so it gets the request deadline.
    // Otherwise the socket waits idle under the keep-alive deadline. The served count carries over
    // either way.
    if (connection.bytes.empty())
        hold(connection.sock,
             {State::idle, after(settings_.keep_alive_seconds), {}, connection.served});
    else
        hold(connection.sock, {State::head, after(settings_.request_seconds),
                               std::move(connection.bytes), connection.served});
}

void ConnectionGate::linger(int sock) {
    hold(sock, {State::lingering, after(settings_.linger_seconds), {}, 0});
}

void ConnectionGate::hold(int sock, Held held) {
    const State state = held.state;
    {
        std::lock_guard lock(mutex_);
        // While stopping, a socket is closed instead of stored, so nothing enters held_ after stop
        // has emptied it.
        if (stopping_ || held_.size() >= settings_.capacity) {
            // Full: a new connection is told so; one between requests or lingering just ends.
            if (state == State::head && held.served == 0 && held.bytes.empty())
                turn_away(sock);
            else
                ::close(sock);
            return;
        }
        held_.emplace(sock, std::move(held));
    }
    epoll_event event{};
    // EPOLLRDHUP wakes the thread on a peer's half-close, and recv then returns 0. Without EPOLLET
    // the socket is level-triggered, so unread data is reported again on the next wait.
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = sock;
    // Added after the entry: the gate's thread finds the entry for any event of the socket.
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, sock, &event);
}

void ConnectionGate::run() {
    std::vector<epoll_event> events(256);
    Clock::time_point next_sweep = Clock::now();
    for (;;) {
        // At most 256 events per wait; under level triggering the rest show up on later waits.
        const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()),
                                   kSweepMilliseconds);
        const Clock::time_point now = Clock::now();
        {
            std::lock_guard lock(mutex_);
            // Checked after every wake or timeout, so stop is noticed within one interval even if
            // the eventfd write were lost.
            if (stopping_) return;
        }
        for (int i = 0; i < n; ++i)
            if (events[i].data.fd != wake_) read_from(events[i].data.fd, now);
        // The sweep goes by time rather than by timeout, because steady traffic would keep
        // epoll_wait from ever timing out.
        if (now >= next_sweep) {
            sweep(now);
            next_sweep = now + std::chrono::milliseconds(kSweepMilliseconds);
        }
    }
}

void ConnectionGate::read_from(int sock, Clock::time_point now) {
    char buffer[4096];
    // The lock is held across recv, so sweep cannot close and remove this entry while it is being
    // read.
    std::unique_lock lock(mutex_);
    const auto it = held_.find(sock);
    // An event of a socket handed on earlier in the same round.
    if (it == held_.end()) return;
    Held& held = it->second;
    const ssize_t n = ::recv(sock, buffer, sizeof buffer, MSG_DONTWAIT);
    // Transient errors leave the entry as it is; level-triggered epoll reports the socket again.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    // Zero means the peer closed, and a negative value means a real error; both drop the entry,
    // and close also removes the socket from epoll.
    if (n <= 0) {
        held_.erase(it);
        ::close(sock);
        return;
    }
    // A lingering socket's bytes are read and thrown away; only the peer closing or the deadline
    // ends it.
    if (held.state == State::lingering) return;
    // The first byte after an idle wait switches to the request deadline, so the keep-alive
    // deadline no longer applies.
    if (held.state == State::idle) {
        held.state = State::head;
        held.deadline = now + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(settings_.request_seconds));
    }
    held.bytes.append(buffer, static_cast<std::size_t>(n));
    // With head_bytes 8192, two full 4096-byte reads without a blank line reach the limit, and the
    // partial head is passed on as it is.
    if (!head_is_whole(held.bytes) && held.bytes.size() < settings_.head_bytes) return;
    Connection connection{sock, std::move(held.bytes), held.served};
    held_.erase(it);
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, sock, nullptr);
    // The callback runs unlocked so it can call wait_for_next or linger, which lock mutex_,
    // without deadlock.
    lock.unlock();
    ready_(std::move(connection));
}

void ConnectionGate::sweep(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    for (auto it = held_.begin(); it != held_.end();) {
        if (now < it->second.deadline) {
            ++it;
            continue;
        }
        ::close(it->first);
        it = held_.erase(it);
    }
}

}  // namespace presslane
