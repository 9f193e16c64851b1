// A program's command line from one table of options, parsed by CLI11: the error returned
// as one line instead of an exit, --help and --version for every program, the usage
// generated from the table.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zarvel {

/// One option of a program's table.
struct OptionRow {
    /// "--energy", or several names in CLI11's form ("-t,--threads"); a name without a dash
    /// ("ELEMENT") is the positional argument, which takes every argument that is no option.
    std::string names;
    /// The value's name in the usage ("E[,E...]", "DIR"); empty: a flag, which takes none.
    std::string value;
    std::string group;  ///< the heading it stands under in the usage, in the order first named
    /// Its lines in the usage, '\n' between them (the usage indents them to its column).
    std::string help;
    /// Takes the value of one occurrence ("" for a flag), in the order given: an empty
    /// result accepts it, else the one-line message that refuses it (and ends the parse).
    std::function<std::string(const std::string& value)> take;
    /// The values it takes, when they are few; another is refused before `take` sees it, as
    /// "unknown convention 'x' (kissel-pratt or cromer-liberman-1981)".
    std::vector<std::string> choices = {};
    /// For a flag (`value` empty) that may take a value after '=' only
    /// ("--references=LIST"): the value's name in the usage ("LIST"). `take` gets "" for
    /// the flag alone.
    std::string optionalValue = {};
};

/// What a parse gave. Help and version are answered whatever else the arguments hold, so
/// that a program can answer them before anything else.
struct ParseResult {
    bool help = false;     ///< -h or --help among the arguments
    bool version = false;  ///< --version among the arguments
    /// One line saying what is wrong (the first fault); empty: every argument was taken.
    std::string error;
};

/// "a", "a or b", "a, b or c".
std::string orList(const std::vector<std::string>& items);

/// A program's options on a CLI11 parser. `--opt=value` and `--opt value` alike; an
/// option given again is taken again (a row decides what that means); `--` ends the
/// options; -h, --help and --version come with every program.
class CommandLine {
  public:
    /// `synopsis`: the ways to call the program, each after "Usage: PROGRAM " (a '\n' in
    /// one continues it on an indented line); `about`: the paragraph after them;
    /// `footer`: the text after the options.
    CommandLine(std::string program, std::vector<std::string> synopsis, std::string about,
                std::string footer = {});
    ~CommandLine();
    CommandLine(CommandLine&&) noexcept;
    CommandLine& operator=(CommandLine&&) noexcept;

    /// Adds a row of the table; rows stand in the usage in the order added.
    void add(OptionRow row);

    /// Parses `args` (without the program's name), calling each row's `take` as its
    /// options come. Messages quote at most kQuotedChars of an argument, escaped.
    ParseResult parse(const std::vector<std::string>& args);

    /// The options the last parse took, each once by its last name in `names` ("--energy",
    /// "ELEMENT"), in the order first given.
    std::vector<std::string> given() const;
    bool wasGiven(const std::string& name) const;

    /// The usage: the synopsis, the paragraph, the options by group, the footer.
    std::string usage() const;

    /// What the usage is made from, for other renderings of it (manpage.h).
    struct Table {
        std::string program;
        std::vector<std::string> synopsis;
        std::string about, footer;
        std::vector<OptionRow> rows;  ///< in the order added, then -h,--help and --version
    };
    Table table() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace zarvel
