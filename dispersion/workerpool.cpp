// A pool of worker threads that live for the process.
#include "dispersion/workerpool.h"

#include <algorithm>
#include <exception>

#include "dispersion/batchthreads.h"

namespace zarvel {

struct WorkerPool::Job {
    const std::function<void(std::size_t)>* task;
    std::size_t count;
    std::size_t next = 0, done = 0;            // under the lock
    std::vector<std::exception_ptr> failures;  // one a task, each written by its task
};

WorkerPool::WorkerPool(unsigned workers) {
    for (unsigned w = 0; w < workers; ++w) m_threads.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
}

bool WorkerPool::claim(Job*& job, std::size_t& index) {
    while (!m_jobs.empty()) {
        Job* front = m_jobs.front();
        if (front->next < front->count) {
            job = front;
            index = front->next++;
            return true;
        }
        m_jobs.pop_front();  // every task claimed; its caller waits for the last to end
    }
    return false;
}

void WorkerPool::execute(Job& job, std::size_t index) {
    try {
        (*job.task)(index);
    } catch (...) {
        job.failures[index] = std::current_exception();
    }
    bool last;
    {
        std::lock_guard lock(m_mutex);
        last = ++job.done == job.count;
    }
    if (last) m_finished.notify_all();
}

void WorkerPool::work() {
    std::unique_lock lock(m_mutex);
    while (true) {
        Job* job = nullptr;
        std::size_t index = 0;
        m_wake.wait(lock, [&] { return m_quit || claim(job, index); });
        if (!job) return;  // quitting
        lock.unlock();
        execute(*job, index);
        lock.lock();
    }
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& task) {
    if (count == 0) return;
    Job job{&task, count, 0, 0, std::vector<std::exception_ptr>(count)};
    if (count > 1 && !m_threads.empty()) {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(&job);
        }
        m_wake.notify_all();
    }
    // The caller takes its own job's tasks until none is left, then waits for the rest.
    while (true) {
        std::size_t index;
        {
            std::lock_guard lock(m_mutex);
            if (job.next >= job.count) break;
            index = job.next++;
        }
        execute(job, index);
    }
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [&] { return job.done == job.count; });
        // No worker holds the job once all its tasks are done; it may still be queued.
        const auto it = std::find(m_jobs.begin(), m_jobs.end(), &job);
        if (it != m_jobs.end()) m_jobs.erase(it);
    }
    for (const std::exception_ptr& f : job.failures)
        if (f) std::rethrow_exception(f);
}

WorkerPool& batchPool() {
    // Made once and never destroyed: its idle threads end with the process. WebAssembly
    // built without threads has none to make: the caller does every task.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static WorkerPool* const pool = new WorkerPool(0);
#else
    static WorkerPool* const pool = new WorkerPool(defaultBatchThreads() - 1);
#endif
    return *pool;
}

}  // namespace zarvel
