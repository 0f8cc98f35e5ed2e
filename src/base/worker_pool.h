#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace loxera {

// The number of worker threads the long jobs use unless told otherwise: one per processor core the
// system reports, at least 1.
int default_worker_count();

// A fixed set of worker threads that run submitted tasks in the order given. The queue is bounded:
// submit() waits while `queue_limit` tasks are waiting, so a producer that is faster than the
// workers holds at most that many inputs in memory.
//
// The destructor waits for every submitted task to end; tasks must not submit to their own pool.
//
// A worker that the system cannot start (no memory for its stack, a limit on threads) is left
// out: the pool works with those that started, since the jobs' output does not depend on their
// number. When not even one starts, the constructor throws UserError msg::kNoWorkerThread (%1 the
// system's reason).
class WorkerPool {
public:
    // `workers` at least 1; `queue_limit` 0 means twice the number of workers asked for.
    explicit WorkerPool(int workers, std::size_t queue_limit = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int worker_count() const { return static_cast<int>(threads_.size()); }

    // Queues `task`; its result, or the exception it threw, arrives through the future.
    template <typename Task>
    auto submit(Task task) -> std::future<decltype(task())> {
        using Result = decltype(task());
        auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(task));
        std::future<Result> result = packaged->get_future();
        enqueue([packaged] { (*packaged)(); });
        return result;
    }

private:
    void enqueue(std::function<void()> job);
    void work();

    std::mutex mutex_;
    std::condition_variable has_job_;
    std::condition_variable has_room_;
    std::deque<std::function<void()>> jobs_;
    std::size_t queue_limit_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace loxera
