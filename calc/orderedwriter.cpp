// Texts made on worker threads and written in their order.
#include "calc/orderedwriter.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zarvel {

namespace {

bool put(std::ostream& out, const std::string& text, std::size_t size) {
    out.write(text.data(), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

bool writeInOrder(std::size_t count, int threads, const TextMaker& make, std::ostream& out) {
    if (threads <= 1 || count <= 1) {
        std::string text;
        for (std::size_t t = 0; t < count; ++t)
            if (!put(out, text, make(t, text))) return false;
        return true;
    }
    const std::size_t window = 4 * static_cast<std::size_t>(threads);
    struct Slot {
        std::string text;
        std::size_t size = 0;
        std::exception_ptr failure;
        bool ready = false;
    };
    std::vector<Slot> slots(window);
    std::mutex m;
    std::condition_variable changed;
    std::size_t next = 0, written = 0;
    bool stop = false;
    auto work = [&] {
        std::string text;
        while (true) {
            std::size_t t;
            {
                std::unique_lock lock(m);
                changed.wait(lock,
                             [&] { return stop || next >= count || next < written + window; });
                if (stop || next >= count) return;
                t = next++;
            }
            std::size_t size = 0;
            std::exception_ptr failure;
            try {
                size = make(t, text);
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(m);
                Slot& s = slots[t % window];
                std::swap(s.text, text);
                s.size = size;
                s.failure = failure;
                s.ready = true;
            }
            changed.notify_all();
        }
    };
    std::exception_ptr failure;
    bool ok = true;
    {
        std::vector<std::jthread> pool;
        const std::size_t workers = std::min<std::size_t>(threads, count);
        for (std::size_t w = 0; w < workers; ++w) pool.emplace_back(work);
        std::string text;
        for (std::size_t t = 0; t < count && ok && !failure; ++t) {
            std::size_t size;
            {
                std::unique_lock lock(m);
                Slot& s = slots[t % window];
                changed.wait(lock, [&] { return s.ready; });
                std::swap(s.text, text);
                size = s.size;
                failure = s.failure;
                s.ready = false;
            }
            if (!failure) ok = put(out, text, size);
            {
                std::lock_guard lock(m);
                written = t + 1;
                stop = !ok || failure;
            }
            changed.notify_all();
        }
    }  // the workers end here
    if (failure) std::rethrow_exception(failure);
    return ok;
}

}  // namespace zarvel
