// A program's manual page in roff (man(7)), made from its command-line table, so that the
// page lists what --help lists.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/commandline.h"

namespace zarvel {

/// What a manual page adds to the table.
struct ManPage {
    std::string section = "1";
    std::string date;     ///< of the .TH line, "2027-01-05"
    std::string source;   ///< of the .TH line, "Zarvel 1.1"
    std::string summary;  ///< the NAME line after "program - "
    /// The sections after OPTIONS (and NOTES, the table's footer), each a heading
    /// ("EXAMPLES") and its text. The text's blocks are separated by blank lines: a block
    /// whose lines all start with two spaces is shown as it stands (commands and their
    /// output), a block whose first line holds a tab is a list of "term<TAB>description"
    /// lines (a line without a tab continues the description), any other block a
    /// paragraph.
    std::vector<std::pair<std::string, std::string>> sections;
};

/// The page: NAME, SYNOPSIS (the table's ways to call the program), DESCRIPTION (its
/// paragraph), OPTIONS by group as the usage orders them (a help line "term  text" with
/// two spaces or more, and the lines indented under it, as a list within the option),
/// NOTES (the footer), then `page.sections`.
std::string manPage(const CommandLine& cli, const ManPage& page);

/// `text` as roff text: backslashes and minus signs escaped, a line that would start with
/// a control character ('.' or '\'') guarded.
std::string roffText(const std::string& text);

}  // namespace zarvel
