// The manual page of a command-line table: its sections, the options by group, a help's list,
// and roff's escapes.
#include "cli/manpage.h"

#include <gtest/gtest.h>

#include <string>

#include "common/namedrow.h"

namespace zarvel {
namespace {

std::string taken(const std::string&) {
    return {};
}

TEST(ManPage, SectionsAndOptionsFromTheTable) {
    CommandLine cli("prog", {"[--flag] ITEM...", "--mode M\n[--more]"}, "Does\nthings.",
                    "A footer.");
    cli.add({"--flag", "", "Switches", "a flag", taken});
    cli.add({"-n,--name", "TEXT", "Values", "a text,\non two lines", taken});
    cli.add({"--mode", "M", "Switches",
             "one of:\n"
             "a    the first,\n"
             "     still the first\n"
             "b    the second\n"
             "after the list",
             taken});
    cli.add({"ITEM", "", "Values", "what is left", taken});
    ManPage page;
    page.date = "2027-01-05";
    page.source = "Zarvel 9.9";
    page.summary = "does things";
    page.sections = {{"Examples", "Run it:\n\n  $ prog --flag x\n  x\n\nAnd\nagain."},
                     {"Exit status", "0\tdone\n2\ta bad\ncommand line"}};
    EXPECT_EQ(manPage(cli, page),
              ".TH PROG 1 \"2027-01-05\" \"Zarvel 9.9\" \"User Commands\"\n"
              ".SH NAME\nprog \\- does things\n"
              ".SH SYNOPSIS\n"
              ".SY prog\n[\\-\\-flag] ITEM...\n.YS\n"
              ".SY prog\n\\-\\-mode M [\\-\\-more]\n.YS\n"
              ".SH DESCRIPTION\nDoes things.\n"
              ".SH OPTIONS\n"
              ".SS Switches\n"
              ".TP\n\\fB\\-\\-flag\\fR\na flag\n"
              ".TP\n\\fB\\-\\-mode\\fR \\fIM\\fR\none of:\n"
              ".RS\n"
              ".TP 8\n.B a\nthe first, still the first\n"
              ".TP 8\n.B b\nthe second\n"
              ".RE\n"
              ".IP\nafter the list\n"
              ".SS Values\n"
              ".TP\n\\fB\\-n\\fR, \\fB\\-\\-name\\fR \\fITEXT\\fR\na text, on two lines\n"
              ".TP\n\\fIITEM\\fR\nwhat is left\n"
              ".SS Program\n"
              ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nthis text\n"
              ".TP\n\\fB\\-\\-version\\fR\nthe version and the data set in use, with its "
              "revision\n"
              ".SH NOTES\n.PP\nA footer.\n"
              ".SH EXAMPLES\n.PP\nRun it:\n.PP\n.RS 4\n.nf\n$ prog \\-\\-flag x\nx\n.fi\n.RE\n"
              ".PP\nAnd again.\n"
              ".SH EXIT STATUS\n.TP\n.B 0\ndone\n.TP\n.B 2\na bad command line\n");
}

struct RoffCase {
    const char* name;
    std::string text, roff;
};

class RoffText : public ::testing::TestWithParam<RoffCase> {};

TEST_P(RoffText, EscapesWhatRoffWouldRead) {
    EXPECT_EQ(roffText(GetParam().text), GetParam().roff);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoffText,
    ::testing::Values(RoffCase{"Plain", "f' and f''", "f' and f''"},
                      RoffCase{"MinusSigns", "--remote=-100", "\\-\\-remote=\\-100"},
                      RoffCase{"Backslash", "a \\ b", "a \\e b"},
                      RoffCase{"LeadingDot", ".FILE.XXXXXX", "\\&.FILE.XXXXXX"},
                      RoffCase{"LeadingQuoteOnASecondLine", "x\n'# a comment'",
                               "x\n\\&'# a comment'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
