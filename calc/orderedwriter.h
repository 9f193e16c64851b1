// Texts made on worker threads and written in their order, in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace zarvel {

/// Makes the text of task t (0 ≤ t < count) at the start of `text` (grown as needed, never
/// shrunk) and returns its length.
using TextMaker = std::function<std::size_t(std::size_t t, std::string& text)>;

/// The texts of tasks 0..count-1 made over `threads` threads and written to `out` in order.
/// At most a few tasks per thread are held ahead of the writer, in a ring of texts that are
/// reused (swapped, never freed), so memory stays the same however many tasks there are. An
/// exception of `make` is rethrown here once the tasks before it are written, as one thread
/// would have thrown it. False when a write failed (the stream holds the failure).
bool writeInOrder(std::size_t count, int threads, const TextMaker& make, std::ostream& out);

}  // namespace zarvel
