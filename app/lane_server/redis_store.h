#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/limit_store.h"

struct redisContext;

namespace presslane {

// The mail limits and the visit count in a Redis that any number of servers share: each quota is
// a key counted with INCR that expires when its window closes (Redis keeps the time, so `now` is
// not used), all of one request's quotas checked and counted at once by a script; the visit count
// is one key. A Redis that does not answer within half a second makes the call fail at once
// (unavailable, no count) and, for a second after, every call fails without waiting; then the next
// call connects again. A call that failed is never counted later: each command carries a deadline
// by Redis's clock, well inside the time-out, past which Redis counts nothing. Thread-safe: each
// call takes a connection from a pool and gives it back. A failure drops every idle connection
// opened before it, and an idle connection that Redis has closed (a restart) is never used, so
// the first call after Redis is back is served. The process must ignore SIGPIPE, or writing to a
// Redis that has gone ends it.
class RedisStore : public LimitStore {
public:
    // url: "redis://HOST:PORT" (the port 6379 when left out) or "unix:PATH". Nothing when the
    // address is not one of those; Redis need not be running yet. Up to `connections` idle
    // connections are kept for the next calls: as many as the threads that call at once, or every
    // call past that many pays for a new connection (and Redis for accepting it).
    static std::unique_ptr<RedisStore> open(const std::string& url, std::size_t connections);
    ~RedisStore() override;

    Outcome admit(const std::vector<Quota>& quotas, double now) override;
    // Counts one visit; nothing when Redis did not answer.
    std::optional<std::uint64_t> count_visit();

private:
    struct Connection;
    RedisStore(std::string host, int port, std::string socket_path, std::size_t connections);
    // Runs one script with its deadline; nothing (and the connection dropped) when Redis did not
    // answer or answered past the deadline. The reply is an integer reply's value.
    std::optional<long long> run(const std::string& script, const std::vector<std::string>& keys,
                                 const std::vector<std::string>& args);
    std::unique_ptr<Connection> take();
    void give_back(std::unique_ptr<Connection> connection);
    // Drops every idle connection and every one in use as it comes back; `quiet`: and fails calls
    // without trying for a while.
    void failed(bool quiet);
    static bool closed_by_redis(const Connection& connection);
    // Reads Redis's clock against ours; false when it took too long to tell.
    static bool calibrate(Connection& connection);

    std::string host_;
    int port_;
    std::string socket_path_;
    std::size_t connections_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::uint64_t generation_ = 0;  // connections of an older generation are not kept
    std::chrono::steady_clock::time_point quiet_until_{};
};

}  // namespace presslane
