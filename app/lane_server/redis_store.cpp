#include "redis_store.h"

#include <cstdlib>

#include <hiredis/hiredis.h>

namespace presslane {
namespace {

constexpr timeval kTimeout{0, 500'000};
constexpr auto kQuietAfterFailure = std::chrono::seconds(1);

// Checks every quota, then counts all of them, in one step no other server can come between.
// KEYS: the quotas' keys; ARGV: their limits, then their windows in milliseconds.
constexpr const char* kAdmitScript = R"(
for i, key in ipairs(KEYS) do
  if tonumber(redis.call('GET', key) or '0') >= tonumber(ARGV[i]) then return 0 end
end
for i, key in ipairs(KEYS) do
  if redis.call('INCR', key) == 1 then redis.call('PEXPIRE', key, ARGV[#KEYS + i]) end
end
return 1
)";

const std::string kPrefix = "presslane:";

}  // namespace

struct RedisStore::Connection {
    redisContext* context = nullptr;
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
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        if (std::chrono::steady_clock::now() < quiet_until_) return nullptr;
    }
    auto connection = std::make_unique<Connection>();
    connection->context = socket_path_.empty()
                              ? redisConnectWithTimeout(host_.c_str(), port_, kTimeout)
                              : redisConnectUnixWithTimeout(socket_path_.c_str(), kTimeout);
    if (!connection->context || connection->context->err ||
        redisSetTimeout(connection->context, kTimeout) != REDIS_OK) {
        std::lock_guard lock(mutex_);
        quiet_until_ = std::chrono::steady_clock::now() + kQuietAfterFailure;
        return nullptr;
    }
    return connection;
}

void RedisStore::give_back(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    if (idle_.size() < connections_) idle_.push_back(std::move(connection));
}

std::optional<long long> RedisStore::run(const std::vector<std::string>& args) {
    std::unique_ptr<Connection> connection = take();
    if (!connection) return std::nullopt;
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& arg : args) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    auto* reply = static_cast<redisReply*>(redisCommandArgv(
        connection->context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
    if (!reply) {
        // Timed out or lost: this connection's state is unknown, so it is dropped.
        std::lock_guard lock(mutex_);
        quiet_until_ = std::chrono::steady_clock::now() + kQuietAfterFailure;
        return std::nullopt;
    }
    std::optional<long long> value;
    if (reply->type == REDIS_REPLY_INTEGER) value = reply->integer;
    freeReplyObject(reply);
    give_back(std::move(connection));
    return value;
}

LimitStore::Outcome RedisStore::admit(const std::vector<Quota>& quotas, double) {
    std::vector<std::string> args = {"EVAL", kAdmitScript, std::to_string(quotas.size())};
    for (const Quota& quota : quotas) args.push_back(kPrefix + "limit:" + quota.key);
    for (const Quota& quota : quotas) args.push_back(std::to_string(quota.limit));
    for (const Quota& quota : quotas)
        args.push_back(std::to_string(
            std::max<long long>(1, static_cast<long long>(quota.window_seconds * 1000))));
    const auto admitted = run(args);
    if (!admitted) return Outcome::unavailable;
    return *admitted == 1 ? Outcome::admitted : Outcome::refused;
}

std::optional<std::uint64_t> RedisStore::count_visit() {
    const auto count = run({"INCR", kPrefix + "visits"});
    if (!count || *count <= 0) return std::nullopt;
    return static_cast<std::uint64_t>(*count);
}

}  // namespace presslane
