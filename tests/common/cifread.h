// gemmi's CIF reader behind a plain interface, for the tests and the fuzz targets: its headers
// build as C++17 only under clang (an incomplete type in a C++20 vector), so they stay in a
// file of their own (the zarvel_test_cif library, compiled as C++17).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zarvel::test {

/// One CIF value as gemmi reads it.
struct CifValue {
    std::string raw;    ///< as written: quotes and a text field's semicolons kept
    std::string text;   ///< gemmi's as_string: quotes and a text field's semicolons taken off
    double number = 0;  ///< gemmi's as_number: the CIF number (its "(s.u.)" dropped), else NaN
};

/// What gemmi read of one CIF: its error, or its blocks and the values asked for.
struct CifRead {
    std::string error;       ///< gemmi's message; empty when the text parsed
    std::size_t blocks = 0;  ///< the data blocks read
    /// The columns asked for of the first block's loop (or of its single items), row by row.
    std::vector<std::vector<CifValue>> rows;
    /// The single tags asked for that the first block holds, by the tag as asked.
    std::map<std::string, CifValue> values;
};

/// Parses `doc`; reads `loopTags` (full tags of one loop) and `tags` from its first block.
CifRead readCif(const std::string& doc, const std::vector<std::string>& loopTags = {},
                const std::vector<std::string>& tags = {});

}  // namespace zarvel::test
