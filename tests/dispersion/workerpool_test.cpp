// The worker pool: every task once, from several callers at once and from inside a task,
// and the first failure in task order.
#include "dispersion/workerpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zarvel {
namespace {

TEST(WorkerPool, RunsEveryTaskOnceForSeveralCallersAndNestedJobs) {
    for (unsigned workers : {0u, 1u, 3u}) {
        WorkerPool pool(workers);
        constexpr std::size_t kTasks = 200, kCallers = 4, kInner = 5;
        std::vector<std::atomic<int>> runs(kCallers * kTasks * kInner);
        std::vector<std::thread> callers;
        for (std::size_t c = 0; c < kCallers; ++c)
            callers.emplace_back([&, c] {
                pool.run(kTasks, [&](std::size_t t) {
                    // A task that runs a job of its own on the same pool.
                    pool.run(kInner, [&](std::size_t k) { ++runs[(c * kTasks + t) * kInner + k]; });
                });
            });
        for (std::thread& t : callers) t.join();
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i], 1) << workers << ", " << i;
        pool.run(0, [](std::size_t) { FAIL() << "a job of no tasks ran one"; });
    }
}

TEST(WorkerPool, ThrowsTheFirstFailureInTaskOrderAfterAllEnded) {
    WorkerPool pool(3);
    std::atomic<int> ended = 0;
    try {
        pool.run(64, [&](std::size_t t) {
            ++ended;
            if (t == 40 || t == 7) throw std::runtime_error("task " + std::to_string(t));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "task 7");
    }
    EXPECT_EQ(ended, 64);
    // The pool still serves.
    std::atomic<int> again = 0;
    pool.run(10, [&](std::size_t) { ++again; });
    EXPECT_EQ(again, 10);
}

}  // namespace
}  // namespace zarvel
