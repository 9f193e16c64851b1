// The command line on CLI11: how arguments reach the rows, and what a fault says.
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/namedrow.h"

namespace zarvel {
namespace {

// A program of four rows that log what they take, as "name=value" in the order taken.
struct Program {
    std::vector<std::string> log;
    CommandLine cli{"prog", {"[--flag] [--name TEXT] ITEM...", "--mode M"}, "Does things."};

    explicit Program(bool items = true) {
        auto logged = [this](std::string name) {
            return [this, name](const std::string& v) {
                log.push_back(name + "=" + v);
                return v == "refuse" ? std::string("refused: " + v) : std::string();
            };
        };
        cli.add({"--flag", "", "Switches", "a flag", logged("flag")});
        cli.add({"-n,--name", "TEXT", "Values", "a text,\non two lines", logged("name")});
        cli.add({"--mode", "M", "Switches", "a or b", logged("mode"), {"a", "b"}});
        if (items) cli.add({"ITEM", "", "Values", "what is left", logged("item")});
    }
    std::string logText() const {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : ",") + l;
        return s;
    }
};

struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    std::string log;    ///< what the rows took, in order
    std::string error;  ///< empty: accepted
    bool help = false, version = false;
};

class CommandLineCase : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineCase, TakesInOrderOrSaysWhatIsWrong) {
    const ParseCase& c = GetParam();
    Program p;
    const ParseResult r = p.cli.parse(c.args);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(p.logText(), c.log);
    EXPECT_EQ(r.help, c.help);
    EXPECT_EQ(r.version, c.version);
}

INSTANTIATE_TEST_SUITE_P(
    All, CommandLineCase,
    ::testing::Values(
        ParseCase{"SpaceAndEqualsAlike",
                  {"--name", "a", "--name=b", "-n", "c"},
                  "name=a,name=b,name=c",
                  ""},
        ParseCase{"OptionsInTheOrderGiven",
                  {"--flag", "--mode", "b", "--flag"},
                  "flag=,mode=b,flag=",
                  ""},
        // An empty value given with '=' is that value, not the next argument.
        ParseCase{"EmptyValueWithEquals", {"--name=", "x"}, "name=,item=x", ""},
        ParseCase{"ValueThatLooksLikeAnOption", {"--name", "--flag"}, "name=--flag", ""},
        ParseCase{"NegativeNumberIsAnItem", {"-5"}, "item=-5", ""},
        ParseCase{"DoubleDashEndsTheOptions", {"--", "--flag", "-x"}, "item=--flag,item=-x", ""},
        // Items are taken after every option, in their own order.
        ParseCase{"ItemsAfterTheOptions", {"a", "--flag", "b"}, "flag=,item=a,item=b", ""},
        ParseCase{"MissingValue", {"x", "--name"}, "", "option --name needs a value: --name TEXT"},
        ParseCase{"MissingValueOfAShortName", {"-n"}, "", "option -n needs a value: --name TEXT"},
        ParseCase{"FlagGivenAValue", {"--flag=yes"}, "", "option --flag takes no value"},
        ParseCase{"UnknownOption", {"--flag", "--bogus", "x"}, "flag=", "unknown option --bogus"},
        ParseCase{"UnknownShortOption", {"-q"}, "", "unknown option -q"},
        ParseCase{"UnknownOptionEscaped", {"--a\x01\xff"}, "", "unknown option --a\\x01\\xFF"},
        ParseCase{"ChoiceRefused", {"--mode", "c"}, "", "unknown mode 'c' (a or b)"},
        ParseCase{"RefusalEndsTheParse",
                  {"--name", "refuse", "--flag"},
                  "name=refuse",
                  "refused: refuse"},
        ParseCase{"HelpWinsOverAFault", {"--bogus", "-h"}, "", "unknown option --bogus", true},
        ParseCase{"HelpAlone", {"--help"}, "", "", true},
        ParseCase{"VersionAnywhere",
                  {"--name", "refuse", "--version"},
                  "name=refuse",
                  "refused: refuse",
                  false,
                  true},
        ParseCase{"HelpAfterDoubleDashIsAnItem", {"--", "-h"}, "item=-h", ""},
        // CLI11 read "-h-flag=x" as -h with a value and threw from its flag conversion.
        ParseCase{"HelpWithAJoinedValue", {"-h-flag=x"}, "", "unknown option -h-flag=x"},
        ParseCase{"HelpGivenAValue", {"--help=abc"}, "", "option --help takes no value"},
        ParseCase{"VersionGivenAValue", {"--version=1"}, "", "option --version takes no value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, StrayArgumentWithoutAPositionalRow) {
    Program p(false);
    EXPECT_EQ(p.cli.parse({"--flag", "Fe"}).error, "unexpected argument 'Fe'");
}

TEST(CommandLine, GivenNamesEachOptionOnceInTheOrderFirstGiven) {
    Program p;
    ASSERT_EQ(p.cli.parse({"x", "--mode", "a", "-n", "v", "--mode=b"}).error, "");
    EXPECT_EQ(p.cli.given(), (std::vector<std::string>{"--mode", "--name", "ITEM"}));
    EXPECT_TRUE(p.cli.wasGiven("--name"));
    EXPECT_FALSE(p.cli.wasGiven("--flag"));
    // A second parse starts afresh.
    ASSERT_EQ(p.cli.parse({"--flag"}).error, "");
    EXPECT_EQ(p.cli.given(), (std::vector<std::string>{"--flag"}));
}

TEST(CommandLine, UsageFromTheTable) {
    Program p;
    EXPECT_EQ(p.cli.usage(),
              "Usage: prog [--flag] [--name TEXT] ITEM...\n"
              "       prog --mode M\n"
              "\n"
              "Does things.\n"
              "\n"
              "Switches:\n"
              "  --flag             a flag\n"
              "  --mode M           a or b\n"
              "\n"
              "Values:\n"
              "  -n, --name TEXT    a text,\n"
              "                     on two lines\n"
              "  ITEM               what is left\n"
              "\n"
              "Program:\n"
              "  -h, --help         this text\n"
              "  --version          the version and the data set in use, with its revision\n");
    EXPECT_EQ(orList({"a"}), "a");
    EXPECT_EQ(orList({"a", "b", "c"}), "a, b or c");
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

// A flag with an optional value: alone it takes "", with '=' the value, each occurrence in
// the order given; the next argument is never its value; the usage shows "[=LIST]".
TEST(CommandLine, FlagWithAnOptionalValue) {
    std::vector<std::string> log;
    CommandLine cli{"prog", {"[--refs[=LIST]] ITEM..."}, "Does things."};
    cli.add({"--refs",
             "",
             "Values",
             "the tables",
             [&](const std::string& v) {
                 log.push_back("refs=" + v);
                 return std::string();
             },
             {},
             "LIST"});
    cli.add({"ITEM", "", "Values", "items", [&](const std::string& v) {
                 log.push_back("item=" + v);
                 return std::string();
             }});
    EXPECT_EQ(cli.parse({"--refs", "Fe", "--refs=a,b", "--", "--refs"}).error, "");
    // The options in order, then the positional arguments, as for every row.
    EXPECT_EQ(log, (std::vector<std::string>{"refs=", "refs=a,b", "item=Fe", "item=--refs"}));
    log.clear();
    EXPECT_EQ(cli.parse({"--refs="}).error, "");
    EXPECT_EQ(log, std::vector<std::string>{"refs="});
    EXPECT_NE(cli.usage().find("--refs[=LIST]"), std::string::npos) << cli.usage();
}

}  // namespace
}  // namespace zarvel
