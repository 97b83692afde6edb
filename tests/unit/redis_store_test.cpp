// The Redis-backed limits and visit count against a real redis-server of the test's own, on a Unix
// socket in a scratch folder.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fakes/temp_dir.h"
#include "redis_store.h"

extern char** environ;

namespace presslane {
namespace {

using Clock = std::chrono::steady_clock;
using Outcome = LimitStore::Outcome;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A redis-server that keeps nothing on disk, listening only on a socket in `folder`.
class RedisProcess {
public:
    explicit RedisProcess(const std::filesystem::path& folder) : folder_(folder) { start(); }
    ~RedisProcess() { kill(SIGKILL); }

    std::string url() const { return "unix:" + (folder_ / "redis.sock").string(); }

    void start() {
        const std::string socket = (folder_ / "redis.sock").string();
        const std::string dir = folder_.string();
        const char* argv[] = {
            "redis-server", "--port", "0",     "--unixsocket", socket.c_str(), "--save", "",
            "--appendonly", "no",     "--dir", dir.c_str(),    "--logfile",    "",       nullptr};
        // Its log lines go to a file, not the test's output.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (folder_ / "redis.log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_EQ(posix_spawnp(&pid_, "redis-server", &actions, nullptr, const_cast<char**>(argv),
                               environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        const auto start = Clock::now();
        while (!accepts(socket) && seconds_since(start) < 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(accepts(socket)) << "redis-server did not start";
    }

    void kill(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        // A stop takes effect when the process is next scheduled, which on a busy machine may be
        // after the test's next request: wait until the process is seen stopped.
        if (signal == SIGSTOP) {
            const auto start = Clock::now();
            while (state() != 'T' && seconds_since(start) < 5)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (signal == SIGKILL) {
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    // How many connections the server has taken since it started.
    long connections_received() const {
        const std::string command =
            "redis-cli -s '" + (folder_ / "redis.sock").string() + "' info stats 2>/dev/null";
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) return -1;
        char line[256];
        long received = -1;
        while (std::fgets(line, sizeof line, out))
            std::sscanf(line, "total_connections_received:%ld", &received);
        ::pclose(out);
        return received;
    }

private:
    // The state letter of /proc/PID/stat: the field after the parenthesised command name.
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
    }

    static bool accepts(const std::string& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return ok;
    }

    std::filesystem::path folder_;
    pid_t pid_ = 0;
};

std::vector<Quota> quotas(const std::string& client) {
    return {{"client:" + client, 2, 0.3}, {"all", 3, 0.3}};
}

TEST(RedisStore, SharesLimitsAndCountsBetweenServersUntilTheyExpire) {
    TempDir folder;
    RedisProcess redis(folder.path());
    auto one = RedisStore::open(redis.url(), 4);
    auto two = RedisStore::open(redis.url(), 4);
    ASSERT_TRUE(one && two);

    EXPECT_EQ(one->admit(quotas("x"), 0), Outcome::admitted);
    EXPECT_EQ(two->admit(quotas("x"), 0), Outcome::admitted);
    EXPECT_EQ(one->admit(quotas("x"), 0), Outcome::refused) << "x's two, counted by both";
    EXPECT_EQ(two->admit(quotas("y"), 0), Outcome::admitted);
    EXPECT_EQ(one->admit(quotas("z"), 0), Outcome::refused) << "three in all";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(one->admit(quotas("x"), 0), Outcome::admitted) << "the windows have expired";
    EXPECT_EQ(two->admit(quotas("x"), 0), Outcome::admitted);
    EXPECT_EQ(one->admit(quotas("z"), 0), Outcome::admitted) << "the refusal counted nothing";

    EXPECT_EQ(one->count_visit(), 1u);
    EXPECT_EQ(two->count_visit(), 2u);
    EXPECT_EQ(one->count_visit(), 3u);
}

TEST(RedisStore, KeepsAConnectionForEveryWorkerThatCountsAtOnce) {
    TempDir folder;
    RedisProcess redis(folder.path());
    constexpr std::size_t kWorkers = 24;
    auto store = RedisStore::open(redis.url(), kWorkers);
    ASSERT_TRUE(store);
    const long before = redis.connections_received();
    ASSERT_GE(before, 0);
    // Every worker asks while Redis is held for a moment (well within the time-out), so that all
    // of them wait on a connection at once; twice.
    for (int burst = 0; burst < 2; ++burst) {
        redis.kill(SIGSTOP);
        std::atomic<std::size_t> asking = 0;
        std::vector<std::thread> workers;
        for (std::size_t i = 0; i < kWorkers; ++i)
            workers.emplace_back([&store, &asking] {
                ++asking;
                EXPECT_TRUE(store->count_visit());
            });
        const auto start = Clock::now();
        while (asking < kWorkers && seconds_since(start) < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        redis.kill(SIGCONT);
        for (std::thread& worker : workers) worker.join();
    }
    EXPECT_EQ(store->count_visit(), 2 * kWorkers + 1);
    // The question itself comes on a connection of its own.
    EXPECT_LE(redis.connections_received() - before - 1, static_cast<long>(kWorkers))
        << "connections given back were dropped, and the second burst paid for new ones";
}

TEST(RedisStore, FailsQuicklyWhileRedisIsGoneAndRecoversWhenItIsBack) {
    std::signal(SIGPIPE, SIG_IGN);  // as lane_server does: a write to a dead Redis fails instead
    TempDir folder;
    RedisProcess redis(folder.path());
    auto store = RedisStore::open(redis.url(), 4);
    ASSERT_TRUE(store);
    ASSERT_EQ(store->count_visit(), 1u);

    // Stopped: it holds the connection but never answers.
    redis.kill(SIGSTOP);
    auto start = Clock::now();
    EXPECT_EQ(store->admit(quotas("x"), 0), Outcome::unavailable);
    EXPECT_EQ(store->count_visit(), std::nullopt);
    EXPECT_LT(seconds_since(start), 1.5);
    redis.kill(SIGCONT);
    start = Clock::now();
    std::optional<std::uint64_t> count;
    while (!count && seconds_since(start) < 5) {
        count = store->count_visit();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(count, 2u) << "counting resumes where it was";

    // Killed mid-test, then started afresh on the same socket.
    redis.kill(SIGKILL);
    start = Clock::now();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store->admit(quotas("x"), 0), Outcome::unavailable);
    EXPECT_LT(seconds_since(start), 1.5);
    redis.start();
    start = Clock::now();
    Outcome outcome = Outcome::unavailable;
    while (outcome == Outcome::unavailable && seconds_since(start) < 5) {
        outcome = store->admit(quotas("x"), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(outcome, Outcome::admitted);
}

// Holds Redis stopped while `callers` threads each make one call, then lets it go on: each caller
// then has a connection of its own in the pool.
void fill_pool(RedisProcess& redis, RedisStore& store, std::size_t callers) {
    redis.kill(SIGSTOP);
    std::atomic<std::size_t> asking = 0;
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < callers; ++i)
        threads.emplace_back([&store, &asking] {
            ++asking;
            EXPECT_TRUE(store.count_visit());
        });
    const auto start = Clock::now();
    while (asking < callers && seconds_since(start) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    redis.kill(SIGCONT);
    for (std::thread& thread : threads) thread.join();
}

TEST(RedisStore, ServesTheFirstCallAfterRedisRestarts) {
    std::signal(SIGPIPE, SIG_IGN);
    TempDir folder;
    RedisProcess redis(folder.path());
    auto store = RedisStore::open(redis.url(), 8);
    ASSERT_TRUE(store);
    fill_pool(redis, *store, 8);
    // A second of load from eight threads keeps the eight connections in use.
    std::vector<std::thread> load;
    const auto start = Clock::now();
    for (int i = 0; i < 8; ++i)
        load.emplace_back([&] {
            while (seconds_since(start) < 1) EXPECT_TRUE(store->count_visit());
        });
    for (std::thread& thread : load) thread.join();

    redis.kill(SIGKILL);
    redis.start();
    for (std::uint64_t n = 1; n <= 20; ++n)
        EXPECT_EQ(store->count_visit(), n) << "call " << n << " after the restart";
}

TEST(RedisStore, CountsNothingItAnsweredUnavailableWhenRedisResumes) {
    TempDir folder;
    RedisProcess redis(folder.path());
    auto store = RedisStore::open(redis.url(), 8);
    ASSERT_TRUE(store);
    fill_pool(redis, *store, 8);
    ASSERT_EQ(store->count_visit(), 9u);

    // Stopped for longer than the time-out: six visits and a mail are sent on pooled connections
    // and answered unavailable.
    const std::vector<Quota> one_mail = {{"client:m", 1, 60}};
    redis.kill(SIGSTOP);
    std::vector<std::thread> callers;
    for (int i = 0; i < 6; ++i)
        callers.emplace_back([&store] { EXPECT_EQ(store->count_visit(), std::nullopt); });
    callers.emplace_back(
        [&store, &one_mail] { EXPECT_EQ(store->admit(one_mail, 0), Outcome::unavailable); });
    for (std::thread& thread : callers) thread.join();
    redis.kill(SIGCONT);

    const auto start = Clock::now();
    std::optional<std::uint64_t> count;
    while (!count && seconds_since(start) < 5) {
        count = store->count_visit();
        if (!count) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(count, 10u) << "the six visits answered unavailable were counted after all";
    EXPECT_EQ(store->admit(one_mail, 0), Outcome::admitted)
        << "the mail refused while Redis was stopped spent its client's one mail";
}

TEST(RedisStore, TakesRedisAndUnixAddressesOnly) {
    for (const char* good : {"redis://127.0.0.1:6380", "redis://localhost", "redis://[::1]:6379/",
                             "unix:/run/redis/redis.sock"})
        EXPECT_TRUE(RedisStore::open(good, 4)) << good;
    for (const char* bad : {"", "127.0.0.1:6379", "http://127.0.0.1", "redis://", "redis://h:",
                            "redis://h:99999", "redis://user@h:6379", "redis://h:6379/0", "unix:"})
        EXPECT_FALSE(RedisStore::open(bad, 4)) << bad;
}

}  // namespace
}  // namespace presslane
