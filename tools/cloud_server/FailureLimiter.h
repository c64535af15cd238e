#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

// How failed tries of one key (a client address, an account) are slowed:
// `free_tries` failures may follow each other at once; after the last of
// them each try waits `first_wait`, doubled with every further failure up to
// `longest_wait`. A key with no failure for `forget_after` starts afresh.
struct BackOff {
    int free_tries = 5;
    std::chrono::milliseconds first_wait{1000};
    std::chrono::milliseconds longest_wait{15 * 60 * 1000};
    std::chrono::milliseconds forget_after{60 * 60 * 1000};
};

// The failures of many keys under one BackOff, safe to use from several
// threads. It holds at most `max_keys` keys; past that the longest quiet ones
// go first, so a flood of new keys cannot use up memory.
class FailureLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit FailureLimiter(BackOff rules, std::size_t max_keys = 100000)
        : rules_(rules), max_keys_(max_keys) {}

    // How long the key must still wait before its next try; zero when it may try now.
    Clock::duration waitLeft(const std::string& key, Clock::time_point now);
    void fail(const std::string& key, Clock::time_point now);
    void clear(const std::string& key);
    const BackOff& rules() const { return rules_; }

private:
    struct Entry {
        int failures = 0;
        Clock::time_point last;
    };
    Clock::duration waitAfter(int failures) const;
    void makeRoom(Clock::time_point now);

    const BackOff rules_;
    const std::size_t max_keys_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};
