/*
 * Pushes two requests in a row at a pool with one thread and no queue. The handler blocks until
 * the test sets release, so the second push must meet a busy pool. Fifty rounds, each with a new
 * pool, vary how far the thread has got when the first push comes.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tools/cloud_server/Connection.h"
#include "tools/cloud_server/WorkerPool.h"

namespace {

std::unique_ptr<Connection> socketConnection() {
    int pair[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    close(pair[1]);
    return std::make_unique<Connection>(pair[0], nullptr, ClientAddress{}, nullptr);
}

// A pool of one thread and no queue takes one request the moment it exists,
// before its thread has come to wait, and refuses a second while the first runs.
TEST(WorkerPoolTest, AFreshThreadIsFreeAndABusyOneWithNoQueueRefuses) {
    for (int round = 0; round < 50; ++round) {
        std::mutex mutex;
        std::condition_variable changed;
        bool release = false;
        std::atomic<int> done{0};
        // Declared after the mutex, condition variable and flag its handler captures by reference,
        // so it is destroyed before them.
        WorkerPool pool(1, 0, [&](std::unique_ptr<Connection>) {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return release; });
            ++done;
        });
        std::unique_ptr<Connection> first = socketConnection();
        ASSERT_TRUE(pool.push(first)) << "round " << round;
        std::unique_ptr<Connection> second = socketConnection();
        EXPECT_FALSE(pool.push(second)) << "round " << round;
        EXPECT_NE(second, nullptr) << "a refused connection stays with the caller";
        {
            const std::lock_guard<std::mutex> lock(mutex);
            release = true;
        }
        changed.notify_all();
        // Up to 10000 sleeps of 1 ms, so a request that never runs fails the check below after ten
        // seconds or more.
        for (int i = 0; i < 10000 && done == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(done, 1);
    }
}

}  // namespace
