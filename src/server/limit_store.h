#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace presslane {

// One limit: at most `limit` events under `key` within a window of `window_seconds`. The window is
// fixed: it opens with the first event counted under the key and the key is forgotten when it
// closes.
struct Quota {
    std::string key;
    std::size_t limit;
    double window_seconds;
};

// Where the limits are counted: the server's own memory, or a store that several servers share.
class LimitStore {
public:
    enum class Outcome {
        admitted,    // every quota had room; the event is counted against each
        refused,     // a quota is used up (or the store is full); nothing is counted
        unavailable  // the store did not answer; nothing is known to be counted
    };
    virtual ~LimitStore() = default;
    // Counts one event against all `quotas` at once, or against none. `now`: seconds on a steady
    // clock.
    virtual Outcome admit(const std::vector<Quota>& quotas, double now) = 0;
};

// The limits in this process's memory, in a table of at most `max_keys` keys: keys whose window
// has closed are swept out when the table is full (at most once a second), and while it stays full
// of open windows, events under new keys are refused rather than growing it. Thread-safe.
class MemoryLimitStore : public LimitStore {
public:
    explicit MemoryLimitStore(std::size_t max_keys);

    Outcome admit(const std::vector<Quota>& quotas, double now) override;
    std::size_t size() const;

private:
    struct Window {
        std::size_t count;
        double closes;
    };
    void sweep(double now);

    std::size_t max_keys_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    double last_sweep_ = -1e300;
};

}  // namespace presslane
