// The batch path over worker threads: how many by default, and one element's energies split.
#pragma once

#include <cstddef>
#include <span>

#include "element/element.h"

namespace zarvel {

/// Worker threads of batch work when none are asked for: three quarters of the cores the
/// process may run on (its CPU affinity), 2 to 8. Measured for zarvel-calc through a pipe
/// (Fe at 10^6 energies, 2 to 15 cores, the machine partly busy): one worker per core
/// starves the writer and the pipe's reader, and beyond 8 the work gains nothing even to
/// /dev/null.
unsigned defaultBatchThreads();

/// Most worker threads a caller may ask for (zarvel-calc's --threads, the Python module's
/// threads).
inline constexpr unsigned kMaxBatchThreads = 1024;

/// Energies from which fpCalcBatchThreads splits the work; fewer go on the calling thread.
inline constexpr std::size_t kBatchSplitMin = 16384;

/// fpCalcBatch of `el` with the energies split into `threads` contiguous parts (0: the
/// default), computed on the batch pool (workerpool.h) and the calling thread: the same
/// bits as one call, as every energy's values are its own.
void fpCalcBatchThreads(const TElement& el, std::span<const double> kev, std::span<double> fp,
                        std::span<double> fpp, std::span<double> muBarn, unsigned threads = 0);

}  // namespace zarvel
