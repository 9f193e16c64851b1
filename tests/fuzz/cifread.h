// gemmi's CIF reader behind a plain interface: its headers build as C++17 only under clang
// (an incomplete type in a C++20 vector), so they stay in a file of their own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zarvel::fuzz {

/// What gemmi read of one CIF: its error, or its blocks and values.
struct CifRead {
    std::string error;  ///< empty when the text parsed
    std::size_t blocks = 0;
    /// The columns asked for of the first block's loop, row by row (strings as read).
    std::vector<std::vector<std::string>> rows;
    /// The value of each single tag asked for, in the first block; none when absent.
    std::vector<std::optional<std::string>> values;
};

/// Parses `doc`; reads `loopTags` (full tags of one loop) and `tags` from its first block.
CifRead readCif(const std::string& doc, const std::vector<std::string>& loopTags,
                const std::vector<std::string>& tags);

}  // namespace zarvel::fuzz
