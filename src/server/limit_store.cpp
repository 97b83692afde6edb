/*
 * Counts events per key in fixed windows, in a table guarded by one lock, checking every quota
 * before counting against any.
 */
#include "server/limit_store.h"

namespace presslane {

MemoryLimitStore::MemoryLimitStore(std::size_t max_keys) : max_keys_(max_keys) {}

LimitStore::Outcome MemoryLimitStore::admit(const std::vector<Quota>& quotas, double now) {
    std::lock_guard lock(mutex_);
    std::size_t new_keys = 0;
    for (const Quota& quota : quotas) {
        const auto it = windows_.find(quota.key);
        // A key whose window has closed is not checked against its limit; only a key absent from
        // the table adds to the keys about to be created.
        if (it == windows_.end() || now >= it->second.closes)
            new_keys += it == windows_.end();
        else if (it->second.count >= quota.limit)
            return Outcome::refused;
    }
    if (windows_.size() + new_keys > max_keys_) {
        if (now - last_sweep_ >= 1) sweep(now);
        if (windows_.size() + new_keys > max_keys_) return Outcome::refused;
    }
    for (const Quota& quota : quotas) {
        Window& window = windows_[quota.key];
        // A count of 0 marks an entry operator[] has just created. Example: with limit 5 and
        // window 600, a first event at 100 opens a window closing at 700, and an event at 700 or
        // later starts a new one.
        if (window.count == 0 || now >= window.closes) window = {0, now + quota.window_seconds};
        ++window.count;
    }
    return Outcome::admitted;
}

std::size_t MemoryLimitStore::size() const {
    std::lock_guard lock(mutex_);
    return windows_.size();
}

void MemoryLimitStore::sweep(double now) {
    last_sweep_ = now;
    std::erase_if(windows_, [&](const auto& entry) { return now >= entry.second.closes; });
}

}  // namespace presslane
