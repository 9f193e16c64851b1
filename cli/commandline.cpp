// The command line on CLI11: the table's rows as CLI11 options, its errors as one line.
#include "cli/commandline.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <sstream>
#include <stdexcept>

#include "element/quoting.h"

namespace zarvel {

namespace {

// A row's refusal of a value, thrown out of CLI11's parse to end it.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Column of the help texts in the usage; a longer name and value stand on a line of their own.
constexpr std::size_t kHelpColumn = 21;

bool positional(const OptionRow& row) {
    return !row.names.empty() && row.names[0] != '-';
}

// The names of a row one by one: "-h,--help" gives "-h" and "--help".
std::vector<std::string> namesOf(const OptionRow& row) {
    std::vector<std::string> names;
    std::istringstream in(row.names);
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    return names;
}

// The name messages and given() use: the last of the row's names.
std::string mainName(const OptionRow& row) {
    return namesOf(row).back();
}

// What an argument names as CLI11 reads it: "--energy=8" names "--energy", "-h" names "-h";
// empty for an argument that is no option ("Fe", "-5", "-", "--").
std::string optionName(const std::string& arg) {
    std::string name, rest;
    if (CLI::detail::split_long(arg, name, rest)) return "--" + name;
    if (CLI::detail::split_short(arg, name, rest) &&
        !std::isdigit(static_cast<unsigned char>(name[0])))
        return "-" + name;
    return {};
}

}  // namespace

std::string orList(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

struct CommandLine::Impl {
    std::string program;
    std::vector<std::string> synopsis;
    std::string about, footer;
    std::vector<OptionRow> rows;
    std::vector<std::string> given;
    // The values of the flags with an optional value, in the order given ("" for none).
    mutable std::deque<std::string> optionalValues;

    const OptionRow* find(const std::string& name) const {
        for (const OptionRow& row : rows)
            for (const std::string& n : namesOf(row))
                if (n == name) return &row;
        return nullptr;
    }

    // One occurrence of `row` with `value`, or the Refusal that ends the parse.
    void take(const OptionRow& row, const std::string& value) {
        if (!row.choices.empty() &&
            std::find(row.choices.begin(), row.choices.end(), value) == row.choices.end()) {
            std::string what = mainName(row);
            what.erase(0, what.find_first_not_of('-'));
            throw Refusal("unknown " + what + " " + quotedText(value) + " (" + orList(row.choices) +
                          ")");
        }
        const std::string name = mainName(row);
        if (std::find(given.begin(), given.end(), name) == given.end()) given.push_back(name);
        if (std::string refused = row.take(value); !refused.empty()) throw Refusal(refused);
    }

    // The arguments as CLI11 is to read them: `--opt=` (an empty value) as `--opt ""`,
    // which CLI11 would read as `--opt` and take the next argument for its value. A flag
    // given a value is refused.
    std::vector<std::string> prepared(const std::vector<std::string>& args) const {
        std::vector<std::string> out;
        bool options = true;
        for (const std::string& a : args) {
            options = options && a != "--";
            const std::size_t eq = a.find('=');
            const OptionRow* row = nullptr;
            if (options && a.starts_with("--") && eq != std::string::npos)
                row = find(a.substr(0, eq));
            if (row && row->value.empty() && !row->optionalValue.empty()) {
                optionalValues.push_back(a.substr(eq + 1));
                out.push_back(a.substr(0, eq));
                continue;
            }
            if (options && !row && a.starts_with("--") && eq == std::string::npos) {
                const OptionRow* flag = find(a);
                if (flag && !flag->optionalValue.empty()) optionalValues.emplace_back();
            }
            if (row && row->value.empty())
                throw Refusal("option " + a.substr(0, eq) + " takes no value");
            // --help and --version take no value, and -h nothing joined to it: CLI11 would read
            // "-h-x=1" as -h with the value "-x=1" and throw from its flag conversion.
            if (options && eq != std::string::npos &&
                (a.starts_with("--help=") || a.starts_with("--version=")))
                throw Refusal("option " + a.substr(0, eq) + " takes no value");
            if (options && a.starts_with("-h") && a.size() > 2)
                throw Refusal("unknown option " + shownText(a));
            if (row && eq + 1 == a.size()) {
                out.push_back(a.substr(0, eq));
                out.emplace_back();
            } else {
                out.push_back(a);
            }
        }
        return out;
    }
};

CommandLine::CommandLine(std::string program, std::vector<std::string> synopsis, std::string about,
                         std::string footer)
    : m(std::make_unique<Impl>()) {
    m->program = std::move(program);
    m->synopsis = std::move(synopsis);
    m->about = std::move(about);
    m->footer = std::move(footer);
}

CommandLine::~CommandLine() = default;
CommandLine::CommandLine(CommandLine&&) noexcept = default;
CommandLine& CommandLine::operator=(CommandLine&&) noexcept = default;

void CommandLine::add(OptionRow row) {
    m->rows.push_back(std::move(row));
}

ParseResult CommandLine::parse(const std::vector<std::string>& args) {
    ParseResult result;
    for (const std::string& a : args) {
        if (a == "--") break;
        result.help = result.help || a == "-h" || a == "--help";
        result.version = result.version || a == "--version";
    }
    m->given.clear();
    CLI::App app;
    app.set_help_flag();
    app.allow_extras();  // unknown options and positionals, read below in order
    const OptionRow* positionalRow = nullptr;
    for (const OptionRow& row : m->rows) {
        if (positional(row)) {
            positionalRow = &row;
            continue;
        }
        CLI::Option* o =
            row.value.empty()
                ? app.add_flag_function(
                      row.names,
                      [this, &row](std::int64_t) {
                          std::string v;
                          if (!row.optionalValue.empty() && !m->optionalValues.empty()) {
                              v = std::move(m->optionalValues.front());
                              m->optionalValues.pop_front();
                          }
                          m->take(row, v);
                      })
                : app.add_option_function<std::string>(
                      row.names, [this, &row](const std::string& v) { m->take(row, v); });
        // Each occurrence is taken when it is read, so that options act in the order given.
        o->trigger_on_parse();
    }
    app.add_flag("-h,--help");
    app.add_flag("--version");
    try {
        m->optionalValues.clear();
        std::vector<std::string> reversed = m->prepared(args);
        std::reverse(reversed.begin(), reversed.end());  // CLI11 reads from the back
        app.parse(reversed);
        bool positionalOnly = false;
        for (const std::string& a : app.remaining()) {
            if (!positionalOnly && a == "--") {
                positionalOnly = true;
            } else if (!positionalOnly && !optionName(a).empty()) {
                throw Refusal("unknown option " + shownText(a));
            } else if (positionalRow) {
                m->take(*positionalRow, a);
            } else {
                throw Refusal("unexpected argument " + quotedText(a));
            }
        }
    } catch (const Refusal& r) {
        result.error = r.what();
    } catch (const CLI::ArgumentMismatch& e) {
        // A value missing: CLI11 ran out of arguments, so the option is the last one.
        const OptionRow* row = args.empty() ? nullptr : m->find(optionName(args.back()));
        result.error = row && !row->value.empty()
                           ? "option " + optionName(args.back()) +
                                 " needs a value: " + mainName(*row) + " " + row->value
                           : shownText(e.what());
    } catch (const CLI::ParseError& e) {
        result.error = shownText(e.what());
    } catch (const std::exception& e) {
        // A conversion inside CLI11 (its flag values go through std::stoll): still one line.
        result.error = "cannot read the command line: " + shownText(e.what());
    }
    return result;
}

std::vector<std::string> CommandLine::given() const {
    return m->given;
}

bool CommandLine::wasGiven(const std::string& name) const {
    return std::find(m->given.begin(), m->given.end(), name) != m->given.end();
}

std::string CommandLine::usage() const {
    std::ostringstream out;
    const std::string lead = "Usage: " + m->program + " ";
    for (std::size_t i = 0; i < m->synopsis.size(); ++i) {
        std::string line =
            (i == 0 ? lead
                    : std::string(lead.size() - m->program.size() - 1, ' ') + m->program + " ") +
            m->synopsis[i];
        for (std::size_t nl = line.find('\n'); nl != std::string::npos;
             nl = line.find('\n', nl + 1))
            line.insert(nl + 1, std::string(lead.size(), ' '));
        out << line << "\n";
    }
    if (!m->about.empty()) out << "\n" << m->about << "\n";
    const std::vector<OptionRow> rows = table().rows;
    std::vector<std::string> groups;
    for (const OptionRow& row : rows)
        if (std::find(groups.begin(), groups.end(), row.group) == groups.end())
            groups.push_back(row.group);
    for (const std::string& group : groups) {
        out << "\n" << group << ":\n";
        for (const OptionRow& row : rows) {
            if (row.group != group) continue;
            std::string names = row.names;
            for (std::size_t c = names.find(','); c != std::string::npos;
                 c = names.find(',', c + 2))
                names.replace(c, 1, ", ");
            CLI::detail::format_help(
                out,
                names + (row.value.empty()
                             ? (row.optionalValue.empty() ? std::string()
                                                          : "[=" + row.optionalValue + "]")
                             : " " + row.value),
                row.help, kHelpColumn);
        }
    }
    if (!m->footer.empty()) out << "\n" << m->footer;
    return out.str();
}

CommandLine::Table CommandLine::table() const {
    Table t{m->program, m->synopsis, m->about, m->footer, m->rows};
    t.rows.push_back({"-h,--help", "", "Program", "this text", {}});
    t.rows.push_back(
        {"--version", "", "Program", "the version and the data set in use, with its revision", {}});
    return t;
}

}  // namespace zarvel
