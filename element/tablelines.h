// Lines and tab-separated fields of the tables built into the program (SCATTERING.TSV,
// COREHOLE.TSV): empty lines and '#' comment lines are skipped, lines are numbered for messages.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace zarvel {

/// Calls `row(line, lineNo)` for each LF-ended line of `text` (numbered from 1) that is neither
/// empty nor a '#' comment. Returns the number of lines in `text`.
template <class Row>
int forEachTableLine(std::string_view text, Row&& row) {
    int lineNo = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.front() != '#') row(line, lineNo);
    }
    return lineNo;
}

/// The fields of `line` between its tabs (a line without a tab is one field).
std::vector<std::string_view> tabFields(std::string_view line);

/// `field` as a finite double, the whole field read; nothing otherwise.
bool readTableNumber(std::string_view field, double& value);

}  // namespace zarvel
