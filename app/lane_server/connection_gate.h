#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

namespace presslane {

// Holds a server's connections while their next request's head comes in, all of them watched by
// one thread (epoll), so that a client that trickles its request holds no worker: a connection is
// handed on once the head is whole (a blank line ends it) or has reached the size allowed, and is
// closed as soon as its time is up, counted from when it arrived (or from its first byte, for a
// connection idle between requests). It also lets a connection linger after its last answer while
// the client finishes sending what it was sending, read and dropped. Beyond `capacity` connections
// a new one is answered 503 at once. Thread-safe; the handing on runs on the gate's thread and
// must not block.
class ConnectionGate {
public:
    struct Settings {
        std::size_t capacity;
        double request_seconds;     // for a request's head, from its arrival or its first byte
        double keep_alive_seconds;  // for a connection's next request to begin
        std::size_t head_bytes;     // handed on at this size, whole or not
        double linger_seconds;      // after the last answer
    };
    struct Connection {
        int sock;
        std::string bytes;       // what has come of its next request
        std::size_t served = 0;  // requests answered on it before
    };
    using Ready = std::function<void(Connection)>;

    ConnectionGate(Settings settings, Ready ready);
    ~ConnectionGate();

    // Closes every connection it holds; from then on each one given to it is closed at once.
    void stop();

    // A new connection: its first request must come whole within request_seconds.
    void arrive(int sock);
    // A connection after an answer, with what it has sent of its next request.
    void wait_for_next(Connection connection);
    // A connection whose last answer has been sent (and its sending side shut).
    void linger(int sock);

    // Whether `bytes` hold a request's whole head: the request line and headers, and the blank
    // line that ends them.
    static bool head_is_whole(std::string_view bytes);
    // Answers 503 and closes, without waiting on the client.
    static void turn_away(int sock);

private:
    enum class State { head, idle, lingering };
    struct Held {
        State state;
        std::chrono::steady_clock::time_point deadline;
        std::string bytes;
        std::size_t served;
    };
    void hold(int sock, Held held);
    void run();
    void read_from(int sock, std::chrono::steady_clock::time_point now);
    void sweep(std::chrono::steady_clock::time_point now);

    Settings settings_;
    Ready ready_;
    int epoll_ = -1;
    int wake_ = -1;
    std::mutex mutex_;
    std::unordered_map<int, Held> held_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace presslane
