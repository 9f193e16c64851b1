// The window program's command line, as a table of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/namedrow.h"
#include "window/windowoptions.h"

namespace zarvel {
namespace {

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    const char* error;    ///< nullptr: accepted
    const char* dataDir;  ///< when accepted
    bool help;
    bool version = false;
};

class WindowOptionsCase : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(WindowOptionsCase, ParsesOrSaysWhatIsWrong) {
    const OptionsCase& c = GetParam();
    std::string error;
    const auto opt = parseWindowOptions(c.args, error);
    if (c.error) {
        EXPECT_FALSE(opt);
        EXPECT_EQ(error, c.error);
        return;
    }
    ASSERT_TRUE(opt) << error;
    EXPECT_EQ(opt->dataDir.string(), c.dataDir);
    EXPECT_EQ(opt->help, c.help);
    EXPECT_EQ(opt->version, c.version);
}

// "/" stands for a folder that exists everywhere.
INSTANTIATE_TEST_SUITE_P(
    All, WindowOptionsCase,
    ::testing::Values(
        OptionsCase{"None", {}, nullptr, "", false},
        OptionsCase{"Data", {"--data", "/"}, nullptr, "/", false},
        OptionsCase{"DataWithEquals", {"--data=/"}, nullptr, "/", false},
        OptionsCase{"Help", {"--help"}, nullptr, "", true},
        OptionsCase{"HelpWinsOverAFault", {"-h", "--bogus"}, nullptr, "", true},
        OptionsCase{
            "HelpWinsOverAMissingFolder", {"--data", "/no/such", "--help"}, nullptr, "", true},
        OptionsCase{"Version", {"--data=/", "--version"}, nullptr, "/", false, true},
        OptionsCase{"VersionWinsOverAFault", {"--version", "Fe"}, nullptr, "", false, true},
        OptionsCase{"Unknown", {"--bogus"}, "unknown option --bogus", "", false},
        OptionsCase{"StrayWord", {"Fe"}, "unexpected argument 'Fe'", "", false},
        OptionsCase{
            "DataWithoutFolder", {"--data"}, "option --data needs a value: --data DIR", "", false},
        OptionsCase{"DataEmpty", {"--data="}, "--data needs a folder: --data DIR", "", false},
        OptionsCase{"NoSuchFolder",
                    {"--data", "/no/such/folder"},
                    "--data /no/such/folder: no such folder",
                    "",
                    false},
        OptionsCase{"Twice", {"--data", "/", "--data=/"}, "--data is given twice", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowOptions, UsageNamesTheOptions) {
    const std::string usage = windowUsage();
    for (const char* part : {"Usage: zarvel [--data DIR]", "--data DIR", "--help"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace zarvel
