// The manual page of a command-line table, in the man(7) macros and groff's .SY/.YS.
#include "cli/manpage.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zarvel {

namespace {

// Blank lines inside the text come back as empty strings, which sectionText uses to split its
// blocks. A final newline adds no extra line, and an empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string upper(std::string s) {
    // The cast matters where char is signed: a byte of UTF-8 text is then negative, and
    // std::toupper is undefined for that.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Lines joined by spaces, each trimmed: one paragraph of filled text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        const std::size_t start = line.find_first_not_of(' ');
        // A line of spaces alone is passed over, so it cannot leave a double space in the
        // paragraph.
        if (start == std::string::npos) continue;
        text += (text.empty() ? "" : " ") + line.substr(start);
    }
    return text;
}

// A help line "term   text": the term and where its text starts; npos if it is none.
std::size_t termEnd(const std::string& line) {
    if (line.empty() || line[0] == ' ') return std::string::npos;
    const std::size_t gap = line.find("  ");
    // The first space must also open the gap, so a term is a single word: "kp  tables" gives 2,
    // while "see kp  tables" gives npos, its first space being at 3 and its gap at 6.
    if (gap == std::string::npos || line.find(' ') != gap) return std::string::npos;
    return gap;
}

// An option's names and value: "\fB\-h\fR, \fB\-\-help\fR", "\fIELEMENT\fR".
std::string optionHead(const OptionRow& row) {
    // The font escapes go around roffText's result, never through it, since it would turn their
    // backslashes into printed ones.
    if (!row.names.empty() && row.names[0] != '-') return "\\fI" + roffText(row.names) + "\\fR";
    std::string head;
    std::istringstream in(row.names);
    for (std::string name; std::getline(in, name, ',');)
        head += (head.empty() ? "" : ", ") + ("\\fB" + roffText(name) + "\\fR");
    if (!row.value.empty()) head += " \\fI" + roffText(row.value) + "\\fR";
    return head;
}

// An option's help: filled text, its "term  text" lines a list indented within it.
void optionHelp(std::ostream& out, const std::string& help) {
    // Holds the paragraph or list item being gathered until a line of another kind flushes it. For
    // "form", "kp  tables", "  of f0", "more": "form" is written, .RS opens the list, item kp gets
    // "tables of f0", .RE closes the list, and "more" follows after an .IP.
    std::vector<std::string> text;
    bool inList = false, afterList = false;
    auto flush = [&] {
        if (text.empty()) return;
        if (afterList) out << ".IP\n";
        out << roffText(joined(text)) << "\n";
        text.clear();
    };
    for (const std::string& line : linesOf(help)) {
        if (const std::size_t gap = termEnd(line); gap != std::string::npos) {
            flush();
            if (!inList) out << ".RS\n";
            inList = true;
            out << ".TP 8\n.B " << roffText(line.substr(0, gap)) << "\n";
            text.push_back(line.substr(gap));
        } else if (inList && line.starts_with("  ")) {
            text.push_back(line);
        } else {
            if (inList) {
                // The last item is written before .RE, so that it stays inside the list, and
                // before afterList is set, so that it gets no .IP of its own.
                flush();
                out << ".RE\n";
                inList = false;
                afterList = true;
            }
            text.push_back(line);
        }
    }
    flush();
    if (inList) out << ".RE\n";
}

// A section's text by the blocks ManPage::sections describes.
void sectionText(std::ostream& out, const std::string& text) {
    std::vector<std::vector<std::string>> blocks(1);
    for (const std::string& line : linesOf(text)) {
        if (line.empty()) {
            // Several blank lines in a row open just one new block.
            if (!blocks.back().empty()) blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    for (const auto& block : blocks) {
        // An empty text or a blank last line leaves an empty block. all_of is true for no
        // elements, so without this test it would be written as an empty verbatim block.
        if (block.empty()) continue;
        if (std::all_of(block.begin(), block.end(),
                        [](const std::string& l) { return l.starts_with("  "); })) {
            out << ".PP\n.RS 4\n.nf\n";
            // The two spaces only mark the block as verbatim; .RS 4 supplies the indent on the
            // page.
            for (const std::string& line : block) out << roffText(line.substr(2)) << "\n";
            out << ".fi\n.RE\n";
        } else if (block.front().find('\t') != std::string::npos) {
            std::vector<std::string> item;
            auto flush = [&] {
                if (!item.empty()) out << roffText(joined(item)) << "\n";
                item.clear();
            };
            for (const std::string& line : block) {
                const std::size_t tab = line.find('\t');
                // The block's first line holds a tab, so a line without one has a term above it to
                // continue.
                if (tab == std::string::npos) {
                    item.push_back(line);
                    continue;
                }
                flush();
                out << ".TP\n.B " << roffText(line.substr(0, tab)) << "\n";
                item.push_back(line.substr(tab + 1));
            }
            flush();
        } else {
            out << ".PP\n" << roffText(joined(block)) << "\n";
        }
    }
}

}  // namespace

std::string roffText(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        // One pass over the characters keeps the added backslashes from being escaped again.
        // Calling this on its own result would escape them, so text must pass through exactly
        // once.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        lineStart = c == '\n';
    }
    return out;
}

// Works from the same table() as usage(), so the help and version rows are included. Each macro
// line ends in a newline, because roff sees a request only at the start of a line.
std::string manPage(const CommandLine& cli, const ManPage& page) {
    const CommandLine::Table t = cli.table();
    std::ostringstream out;
    out << ".TH " << upper(t.program) << " " << page.section << " \"" << page.date << "\" \""
        << page.source << "\" \"User Commands\"\n";
    out << ".SH NAME\n" << roffText(t.program) << " \\- " << roffText(page.summary) << "\n";
    out << ".SH SYNOPSIS\n";
    for (const std::string& way : t.synopsis)
        out << ".SY " << roffText(t.program) << "\n" << roffText(joined(linesOf(way))) << "\n.YS\n";
    if (!t.about.empty()) out << ".SH DESCRIPTION\n" << roffText(joined(linesOf(t.about))) << "\n";
    out << ".SH OPTIONS\n";
    // Groups keep the order in which they are first seen, and rows of one group that were added
    // apart still meet under one heading.
    std::vector<std::string> groups;
    for (const OptionRow& row : t.rows)
        if (std::find(groups.begin(), groups.end(), row.group) == groups.end())
            groups.push_back(row.group);
    for (const std::string& group : groups) {
        out << ".SS " << roffText(group) << "\n";
        for (const OptionRow& row : t.rows) {
            if (row.group != group) continue;
            out << ".TP\n" << optionHead(row) << "\n";
            optionHelp(out, row.help);
        }
    }
    if (!t.footer.empty()) {
        out << ".SH NOTES\n";
        sectionText(out, t.footer);
    }
    for (const auto& [heading, text] : page.sections) {
        // Upper case comes before escaping; the other way round, upper would also change the
        // letter of an \e escape.
        out << ".SH " << roffText(upper(heading)) << "\n";
        sectionText(out, text);
    }
    return out.str();
}

}  // namespace zarvel
