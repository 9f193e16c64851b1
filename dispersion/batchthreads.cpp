// The batch path over worker threads.
#include "dispersion/batchthreads.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "dispersion/fpbatch.h"
#include "dispersion/workerpool.h"

namespace zarvel {

namespace {

// The cores this process may run on (taskset, a container's CPU set), else all of them.
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

unsigned defaultBatchThreads() {
    const unsigned cores = usableCores();
    return std::clamp((3 * cores + 2) / 4, 2u, 8u);
}

void fpCalcBatchThreads(const TElement& el, std::span<const double> kev, std::span<double> fp,
                        std::span<double> fpp, std::span<double> muBarn, unsigned threads) {
    const std::size_t n = kev.size();
    if (fp.size() != n || fpp.size() != n || muBarn.size() != n)
        throw std::invalid_argument("fpCalcBatchThreads: spans of different lengths");
    if (threads == 0) threads = defaultBatchThreads();
    const std::size_t parts =
        std::min<std::size_t>(threads, std::max<std::size_t>(1, n / (kBatchSplitMin / 2)));
    if (parts <= 1 || n < kBatchSplitMin) {
        fpCalcBatch(el, kev, fp, fpp, muBarn);
        return;
    }
    // Parts of whole blocks of 64 energies, the batch path's vectors, on the batch pool.
    const std::size_t per = (n / parts + 63) / 64 * 64;
    batchPool().run((n + per - 1) / per, [&](std::size_t part) {
        const std::size_t first = part * per, count = std::min(per, n - first);
        fpCalcBatch(el, kev.subspan(first, count), fp.subspan(first, count),
                    fpp.subspan(first, count), muBarn.subspan(first, count));
    });
}

}  // namespace zarvel
