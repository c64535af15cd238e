/*
 * Keeps a failure count and the time of the last failure for each key, and works out the wait from
 * them when asked. A caller checks waitLeft() before a try, then reports it with fail() or
 * clear(). Callers pass in the time; one mutex guards the map.
 */
#include "tools/cloud_server/FailureLimiter.h"

#include <algorithm>
#include <utility>
#include <vector>

// With the default rules 4 failures cost nothing, 5 cost 1 s, 6 cost 2 s and 8 cost 8 s; 15 would
// give 1024 s and are cut to 900 s. Stopping at the longest wait also keeps the doubling from
// overflowing.
FailureLimiter::Clock::duration FailureLimiter::waitAfter(int failures) const {
    if (failures < rules_.free_tries) return Clock::duration::zero();
    Clock::duration wait = rules_.first_wait;
    for (int doubling = failures - rules_.free_tries; doubling > 0 && wait < rules_.longest_wait;
         --doubling) {
        wait *= 2;
    }
    return std::min<Clock::duration>(wait, rules_.longest_wait);
}

FailureLimiter::Clock::duration FailureLimiter::waitLeft(const std::string& key, Clock::time_point now) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) return Clock::duration::zero();
    if (now - it->second.last >= rules_.forget_after) {
        entries_.erase(it);
        return Clock::duration::zero();
    }
    const Clock::time_point free_at = it->second.last + waitAfter(it->second.failures);
    return free_at > now ? free_at - now : Clock::duration::zero();
}

void FailureLimiter::fail(const std::string& key, Clock::time_point now) {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        makeRoom(now);
        it = entries_.emplace(key, Entry{}).first;
    } else if (now - it->second.last >= rules_.forget_after) {
        // Starts over, so the increment below makes this the first failure.
        it->second.failures = 0;
    }
    ++it->second.failures;
    it->second.last = now;
}

void FailureLimiter::clear(const std::string& key) {
    const std::lock_guard<std::mutex> lock(mutex_);
    entries_.erase(key);
}

// fail() calls this with the mutex held, so it must not lock.
void FailureLimiter::makeRoom(Clock::time_point now) {
    if (entries_.size() < max_keys_) return;
    std::erase_if(entries_,
                  [&](const auto& entry) { return now - entry.second.last >= rules_.forget_after; });
    if (entries_.size() < max_keys_) return;
    // Still full: the tenth that has been quiet longest goes at once, so this is rare.
    std::vector<std::pair<Clock::time_point, std::string>> by_age;
    by_age.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) by_age.emplace_back(entry.last, key);
    const std::size_t drop = std::max<std::size_t>(1, by_age.size() / 10);
    // Puts the `drop` oldest entries in front without sorting the rest: 10000 of 100000.
    std::nth_element(by_age.begin(), by_age.begin() + static_cast<std::ptrdiff_t>(drop - 1), by_age.end());
    for (std::size_t i = 0; i < drop; ++i) entries_.erase(by_age[i].second);
}
