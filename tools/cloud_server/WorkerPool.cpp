#include "tools/cloud_server/WorkerPool.h"

#include "tools/cloud_server/Connection.h"

WorkerPool::WorkerPool(int threads, std::size_t max_waiting, Work work)
    : max_waiting_(max_waiting), work_(std::move(work)) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() { stop(); }

bool WorkerPool::push(std::unique_ptr<Connection>& connection) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || waiting_.size() >= max_waiting_ + idle_) return false;
        waiting_.push_back(std::move(connection));
    }
    changed_.notify_one();
    return true;
}

void WorkerPool::stop() {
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
            ++idle_;
            changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            --idle_;
            if (stopping_) return;
            connection = std::move(waiting_.front());
            waiting_.pop_front();
        }
        work_(std::move(connection));
    }
}
