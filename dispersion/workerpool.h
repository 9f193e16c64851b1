// A pool of worker threads that live for the process, for work split into small tasks.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zarvel {

/// Runs tasks 0..count-1 of a job on its workers and on the calling thread, which returns
/// when all are done. Several threads may run jobs at once, and a task may run a job of its
/// own (the caller works on its own job's tasks, so it never waits on a busy pool). Threads
/// made once serve every job: a short job costs no thread start and no new heap arena.
class WorkerPool {
  public:
    explicit WorkerPool(unsigned workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// task(i) for every i < count; the first exception of a task (in the order of i) is
    /// thrown here once every task has ended.
    void run(std::size_t count, const std::function<void(std::size_t)>& task);

  private:
    struct Job;
    void work();
    // Claims the next task of the job at the front, popping finished ones; under the lock.
    bool claim(Job*& job, std::size_t& index);
    void execute(Job& job, std::size_t index);

    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<Job*> m_jobs;
    bool m_quit = false;
    std::vector<std::thread> m_threads;
};

/// The batch work's pool: defaultBatchThreads() - 1 workers beside the caller (none in
/// WebAssembly without threads), made at the first use and kept for the process.
WorkerPool& batchPool();

}  // namespace zarvel
