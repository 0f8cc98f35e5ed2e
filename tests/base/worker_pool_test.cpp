#include "base/worker_pool.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/message_ids.h"
#include "base/user_error.h"

namespace loxera {
namespace {

TEST(WorkerPool, ResultsAndFailuresArriveThroughTheFutures) {
    WorkerPool pool(3);
    std::vector<std::future<int>> squares;
    for (int i = 0; i < 20; ++i) {
        squares.push_back(pool.submit([i] { return i * i; }));
    }
    std::future<int> failing = pool.submit([]() -> int { throw std::runtime_error("tile 7"); });
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(squares[static_cast<std::size_t>(i)].get(), i * i);
    }
    EXPECT_THROW(
        {
            try {
                failing.get();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "tile 7");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(WorkerPool(0), std::invalid_argument);
}

TEST(WorkerPool, OneWorkerRunsTheTasksInTheOrderGiven) {
    std::vector<int> order;
    {
        WorkerPool pool(1);
        for (int i = 0; i < 50; ++i) {
            pool.submit([&order, i] { order.push_back(i); });
        }
    }  // the destructor waits for every task
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    }
}

// A producer faster than the workers holds at most the queue limit of waiting tasks: while the
// only worker is held, the third submit beyond the running task does not return.
TEST(WorkerPool, SubmitWaitsWhileTheQueueIsFull) {
    std::atomic<bool> release{false};
    std::atomic<int> submitted{0};
    WorkerPool pool(1, 2);
    std::thread producer([&] {
        for (int i = 0; i < 4; ++i) {
            pool.submit([&release] {
                while (!release.load()) {
                    std::this_thread::yield();
                }
            });
            submitted.fetch_add(1);
        }
    });
    // The held task and two waiting ones are in; the fourth must wait for room.
    while (submitted.load() < 3) {
        std::this_thread::yield();
    }
    for (int i = 0; i < 1000; ++i) {
        std::this_thread::yield();
    }
    EXPECT_EQ(submitted.load(), 3);
    release.store(true);
    producer.join();
    EXPECT_EQ(submitted.load(), 4);
}

// The memory the process has mapped, in bytes.
rlim_t mapped_bytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            rlim_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Limits this process's address space to `room` bytes above what it has mapped, so that only a
// few thread stacks (8 MiB each) fit.
void leave_room_for(rlim_t room) {
    const rlim_t end = mapped_bytes() + room;
    const rlimit limit{end, end};
    ::setrlimit(RLIMIT_AS, &limit);
}

// The scenarios run in a process of their own, started anew from this program: a forked copy
// would reuse the stacks of this process's ended threads and start threads without new memory.
constexpr const char* kScenario = "LOXERA_WORKER_POOL_SCENARIO";

int some_threads_start() {
    leave_room_for(40u << 20);
    WorkerPool pool(64);
    if (pool.worker_count() < 1 || pool.worker_count() >= 64) {
        return 2;  // the limit did not bite, or no worker is left
    }
    std::vector<std::future<int>> results;
    for (int i = 0; i < 10; ++i) {
        results.push_back(pool.submit([i] { return i + 1; }));
    }
    int sum = 0;
    for (std::future<int>& result : results) {
        sum += result.get();
    }
    return sum == 55 ? 0 : 3;
}

int no_thread_starts() {
    leave_room_for(64u << 10);
    try {
        const WorkerPool pool(4);
    } catch (const UserError& error) {
        return error.id() == msg::kNoWorkerThread ? 0 : 4;
    }
    return 5;
}

// Runs this test again in a new process with `scenario` set; gives its exit status, or 128 + the
// signal that ended it (std::terminate is SIGABRT).
int in_new_process(const char* scenario) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kScenario, scenario, 1);
        const std::string filter = "--gtest_filter=WorkerPool.ThreadsThatCannotStartAreLeftOut";
        ::execl("/proc/self/exe", "worker_pool_scenario", filter.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Threads the system will not start are left out, without ending the program; with none at all
// the pool says so.
TEST(WorkerPool, ThreadsThatCannotStartAreLeftOut) {
    if (const char* scenario = std::getenv(kScenario)) {
        ::_exit(std::string(scenario) == "some" ? some_threads_start() : no_thread_starts());
    }
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
    }
    EXPECT_EQ(in_new_process("some"), 0);
    EXPECT_EQ(in_new_process("none"), 0);
}

}  // namespace
}  // namespace loxera
