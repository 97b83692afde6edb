#include "redis_store.h"

#include <cstdlib>

#include <hiredis/hiredis.h>
#include <poll.h>

namespace presslane {
namespace {

using Clock = std::chrono::steady_clock;

constexpr timeval kTimeout{0, 500'000};
constexpr auto kQuietAfterFailure = std::chrono::seconds(1);
// A command counts only if Redis runs it within this long of its sending, by Redis's clock: well
// before the caller gives up on the answer (kTimeout), so that a call answered "unavailable" is
// never counted later by a Redis that was only held up (stopped, swapped out, busy).
constexpr long long kCountsWithinMicroseconds = 400'000;
// Redis's clock is read through a round trip and taken as read at its end, so that the deadline
// comes early by up to the round trip, never late; a connection whose round trip left less than
// a tenth of a second of it is not used.
constexpr auto kLongestCalibration = std::chrono::milliseconds(300);
// What a script answers when it ran past its deadline and counted nothing.
constexpr long long kTooLate = -1;

// Every script first checks its deadline, the last ARGV, in microseconds by Redis's clock.
const std::string kDeadlineCheck = R"(
local now = redis.call('TIME')
if tonumber(now[1]) * 1000000 + tonumber(now[2]) > tonumber(ARGV[#ARGV]) then return -1 end
)";

const std::string kVisitScript = kDeadlineCheck + "return redis.call('INCR', KEYS[1])\n";

// Checks every quota, then counts all of them, in one step no other server can come between.
// KEYS: the quotas' keys; ARGV: their limits, then their windows in milliseconds.
const std::string kAdmitScript = kDeadlineCheck + R"(
for i, key in ipairs(KEYS) do
  if tonumber(redis.call('GET', key) or '0') >= tonumber(ARGV[i]) then return 0 end
end
for i, key in ipairs(KEYS) do
  if redis.call('INCR', key) == 1 then redis.call('PEXPIRE', key, ARGV[#KEYS + i]) end
end
return 1
)";

const std::string kPrefix = "presslane:";

long long microseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
}

}  // namespace

struct RedisStore::Connection {
    redisContext* context = nullptr;
    std::uint64_t generation = 0;
    // Redis's clock less ours, in microseconds, as read when the connection was opened.
    long long clock_offset = 0;
    ~Connection() {
        if (context) redisFree(context);
    }
};

std::unique_ptr<RedisStore> RedisStore::open(const std::string& url, std::size_t connections) {
    if (url.starts_with("unix:") && url.size() > 5)
        return std::unique_ptr<RedisStore>(new RedisStore("", 0, url.substr(5), connections));
    if (!url.starts_with("redis://")) return nullptr;
    std::string authority = url.substr(8);
    if (!authority.empty() && authority.back() == '/') authority.pop_back();
    if (authority.empty() || authority.find_first_of("/@?") != std::string::npos) return nullptr;
    const std::size_t colon = authority.rfind(':');
    int port = 6379;
    if (colon != std::string::npos && authority.back() != ']') {
        const std::string digits = authority.substr(colon + 1);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits.size() > 5)
            return nullptr;
        port = std::atoi(digits.c_str());
        authority.resize(colon);
    }
    if (authority.size() > 2 && authority.front() == '[' && authority.back() == ']')
        authority = authority.substr(1, authority.size() - 2);
    if (authority.empty() || port <= 0 || port > 65535) return nullptr;
    return std::unique_ptr<RedisStore>(new RedisStore(authority, port, "", connections));
}

RedisStore::RedisStore(std::string host, int port, std::string socket_path, std::size_t connections)
    : host_(std::move(host)),
      port_(port),
      socket_path_(std::move(socket_path)),
      connections_(connections) {}

RedisStore::~RedisStore() = default;

std::unique_ptr<RedisStore::Connection> RedisStore::take() {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        while (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            if (!closed_by_redis(*connection)) return connection;
            // Redis has gone (and may be back): every idle connection is from before it went.
            ++generation_;
            idle_.clear();
        }
        if (Clock::now() < quiet_until_) return nullptr;
        generation = generation_;
    }
    auto connection = std::make_unique<Connection>();
    connection->generation = generation;
    connection->context = socket_path_.empty()
                              ? redisConnectWithTimeout(host_.c_str(), port_, kTimeout)
                              : redisConnectUnixWithTimeout(socket_path_.c_str(), kTimeout);
    if (!connection->context || connection->context->err ||
        redisSetTimeout(connection->context, kTimeout) != REDIS_OK || !calibrate(*connection)) {
        failed(true);
        return nullptr;
    }
    return connection;
}

bool RedisStore::closed_by_redis(const Connection& connection) {
    // An idle connection has nothing to read: anything there is its end, or a reset.
    pollfd p{connection.context->fd, POLLIN, 0};
    return ::poll(&p, 1, 0) != 0;
}

bool RedisStore::calibrate(Connection& connection) {
    const Clock::time_point asked = Clock::now();
    auto* reply = static_cast<redisReply*>(redisCommand(connection.context, "TIME"));
    const Clock::time_point answered = Clock::now();
    const bool ok = reply && reply->type == REDIS_REPLY_ARRAY && reply->elements == 2 &&
                    reply->element[0]->type == REDIS_REPLY_STRING &&
                    reply->element[1]->type == REDIS_REPLY_STRING &&
                    answered - asked <= kLongestCalibration;
    if (ok)
        connection.clock_offset = std::strtoll(reply->element[0]->str, nullptr, 10) * 1'000'000 +
                                  std::strtoll(reply->element[1]->str, nullptr, 10) -
                                  microseconds(answered);
    if (reply) freeReplyObject(reply);
    return ok;
}

void RedisStore::failed(bool quiet) {
    std::lock_guard lock(mutex_);
    ++generation_;
    idle_.clear();
    if (quiet) quiet_until_ = Clock::now() + kQuietAfterFailure;
}

void RedisStore::give_back(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    if (connection->generation == generation_ && idle_.size() < connections_)
        idle_.push_back(std::move(connection));
}

std::optional<long long> RedisStore::run(const std::string& script,
                                         const std::vector<std::string>& keys,
                                         const std::vector<std::string>& args) {
    std::unique_ptr<Connection> connection = take();
    if (!connection) return std::nullopt;
    const std::string deadline = std::to_string(
        microseconds(Clock::now()) + connection->clock_offset + kCountsWithinMicroseconds);
    const std::string key_count = std::to_string(keys.size());
    std::vector<const char*> argv = {"EVAL", script.data(), key_count.data()};
    std::vector<std::size_t> lengths = {4, script.size(), key_count.size()};
    for (const auto* part : {&keys, &args})
        for (const std::string& arg : *part) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
    argv.push_back(deadline.data());
    lengths.push_back(deadline.size());
    auto* reply = static_cast<redisReply*>(redisCommandArgv(
        connection->context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (!reply) {
        // Timed out or lost: the connection is closed as it goes, and whatever Redis makes of the
        // command later is past its deadline. Every idle connection is as suspect as this one.
        failed(true);
        return std::nullopt;
    }
    std::optional<long long> value;
    if (reply->type == REDIS_REPLY_INTEGER) value = reply->integer;
    freeReplyObject(reply);
    if (value == kTooLate) {
        // Redis was held up, or its clock has moved since the connections read it: they read it
        // again.
        failed(false);
        return std::nullopt;
    }
    give_back(std::move(connection));
    return value;
}

LimitStore::Outcome RedisStore::admit(const std::vector<Quota>& quotas, double) {
    std::vector<std::string> keys;
    std::vector<std::string> args;
    keys.reserve(quotas.size());
    args.reserve(2 * quotas.size());
    for (const Quota& quota : quotas) keys.push_back(kPrefix + "limit:" + quota.key);
    for (const Quota& quota : quotas) args.push_back(std::to_string(quota.limit));
    for (const Quota& quota : quotas)
        args.push_back(std::to_string(
            std::max<long long>(1, static_cast<long long>(quota.window_seconds * 1000))));
    const auto admitted = run(kAdmitScript, keys, args);
    if (!admitted) return Outcome::unavailable;
    return *admitted == 1 ? Outcome::admitted : Outcome::refused;
}

std::optional<std::uint64_t> RedisStore::count_visit() {
    const auto count = run(kVisitScript, {kPrefix + "visits"}, {});
    if (!count || *count <= 0) return std::nullopt;
    return static_cast<std::uint64_t>(*count);
}

}  // namespace presslane
