/*
 * Runs a fixed number of threads that take connections from one queue, first in, first out. The
 * queue, the busy count and the stop flag are shared under one mutex, while the work itself runs
 * outside it.
 */
#include "tools/cloud_server/WorkerPool.h"

#include "tools/cloud_server/Connection.h"

#include <algorithm>

WorkerPool::WorkerPool(int threads, std::size_t max_waiting, Work work)
    : threads_count_(static_cast<std::size_t>(std::max(threads, 0))), max_waiting_(max_waiting), work_(std::move(work)) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::push(std::unique_ptr<Connection>& connection) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A thread counts as free from its start, not from when it first waits,
        // so a request that comes at once after the start is not refused.
        if (stopping_ || busy_ + waiting_.size() >= threads_count_ + max_waiting_) return false;
        // Moved only once a place is sure, so a refused caller still owns it. With 4 threads and
        // max_waiting 2, the seventh connection is refused.
        waiting_.push_back(std::move(connection));
    }
    changed_.notify_one();
    return true;
}

void WorkerPool::stop() {
    // Outlives the lock, so the connections it takes over are destroyed after the joins and not
    // under the mutex.
    std::deque<std::unique_ptr<Connection>> dropped;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        dropped.swap(waiting_);
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

void WorkerPool::run() {
    for (;;) {
        std::unique_ptr<Connection> connection;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (stopping_) return;
            connection = std::move(waiting_.front());
            waiting_.pop_front();
            ++busy_;
        }
        work_(std::move(connection));
        const std::lock_guard<std::mutex> lock(mutex_);
        --busy_;
    }
}
