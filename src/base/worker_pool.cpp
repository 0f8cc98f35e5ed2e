#include "base/worker_pool.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera {

int default_worker_count() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

WorkerPool::WorkerPool(int workers, std::size_t queue_limit)
    : queue_limit_(queue_limit != 0 ? queue_limit : 2 * static_cast<std::size_t>(workers)) {
    if (workers < 1) {
        throw std::invalid_argument("a worker pool needs at least one thread");
    }
    threads_.reserve(static_cast<std::size_t>(workers));
    for (int i = 0; i < workers; ++i) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error& error) {
            if (!threads_.empty()) {
                break;  // the pool works with the threads it has
            }
            throw UserError(msg::kNoWorkerThread,
                            "No worker thread can be started: " + error.code().message() + ".")
                .add_system_reason(error.code().value());
        }
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    has_job_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void WorkerPool::enqueue(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    has_room_.wait(lock, [this] { return jobs_.size() < queue_limit_; });
    jobs_.push_back(std::move(job));
    lock.unlock();
    has_job_.notify_one();
}

void WorkerPool::work() {
    for (;;) {
        std::unique_lock lock(mutex_);
        has_job_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;  // stopping, and every queued job is done
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        has_room_.notify_one();
        job();  // a packaged task: its exception goes into its future
    }
}

}  // namespace loxera
