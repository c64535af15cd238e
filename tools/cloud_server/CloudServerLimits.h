#pragma once

#include <chrono>
#include <cstddef>

#include "tools/cloud_server/FailureLimiter.h"

// The largest request the server reads: a head of 8 KiB (the game's are a
// few hundred bytes) and a body of 1 MiB (a save text is about 50 KB).
inline constexpr std::size_t kCloudMaxHeadBytes = 8192;
inline constexpr std::size_t kCloudMaxBodyBytes = 1u << 20;

// What the server allows a client: how long a request may take to arrive,
// how many connections one address and all together may hold open, the
// threads that answer, and how failed tries are slowed. The defaults are
// the hosted server's; tests shorten them.
struct CloudServerLimits {
    // From the moment a connection waits for a request (its start, or the end
    // of its last reply) to the end of the request head, TLS handshake included.
    std::chrono::milliseconds head_time{5000};
    // From the end of the head to the end of the body.
    std::chrono::milliseconds body_time{10000};
    // For writing a reply, from its first byte.
    std::chrono::milliseconds reply_time{10000};
    // Open connections, per client address (IPv6: per /64) and in all.
    int connections_per_address = 8;
    int connections = 256;
    // Threads that answer whole requests: the ranking and most scripts on
    // one set, the two that hash a password (update, download) on their own,
    // so a burst of password work never holds up a ranking.
    int request_threads = 8;
    int password_threads = 2;
    // Password requests that may wait for a busy thread; past that, 503.
    int password_queue = 16;
    // Failures of a client address: a wrong pass phrase, a wrong password or
    // name, an id that no account holds.
    BackOff address_back_off{10, std::chrono::seconds(1), std::chrono::minutes(15), std::chrono::hours(1)};
    // Failed downloads of one account, from anywhere; a right one clears them.
    BackOff account_back_off{5, std::chrono::seconds(1), std::chrono::minutes(15), std::chrono::hours(1)};
};
