#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class Connection;

// A fixed set of threads answering whole requests in the order they came.
// Beyond the threads free now, at most `max_waiting` wait for one; the front
// door refuses the rest.
class WorkerPool {
public:
    using Work = std::function<void(std::unique_ptr<Connection>)>;

    WorkerPool(int threads, std::size_t max_waiting, Work work);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, with the connection left to the caller, when the queue is full
    // or the pool has stopped.
    bool push(std::unique_ptr<Connection>& connection);
    // Lets the running work end and closes what waits. Harmless twice.
    void stop();

private:
    void run();

    const std::size_t threads_count_;
    const std::size_t max_waiting_;
    const Work work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Connection>> waiting_;
    std::size_t busy_ = 0;  // threads answering a request now
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
