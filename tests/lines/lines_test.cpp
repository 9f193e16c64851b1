// The built-in tables of edges, lines and Coster–Kronig yields against xraylib's C library and
// the data files, their names, and their reader's refusals.
#include <gtest/gtest.h>

#include <string>

#include <xraylib.h>

#include "broaden/corehole.h"
#include "common/expecterror.h"
#include "common/namedrow.h"
#include "element/dataindex.h"
#include "lines/edgenames.h"
#include "lines/linetables.h"

namespace zarvel {
namespace {

// xraylib's value, or 0 where it has none (its error freed).
template <class F>
double xrl(F f, int z, int which) {
    // xraylib allocates an error object through this pointer when a call fails, so it has to start
    // as null. The result is then read from the pointer, and the returned value is used only if no
    // error was set.
    xrl_error* error = nullptr;
    const double v = f(z, which, &error);
    if (error) {
        // The sweeps below ask for many combinations that xraylib has no data for, so each error
        // is released here or every one of them would leak. The callers then see 0 and test for
        // values above 0.
        xrl_error_free(error);
        return 0;
    }
    return v;
}

// The tables hold xraylib's numbers to the bit, every edge with an energy and every line with
// a rate and an energy: what a front end shows is what xraylib says.
TEST(LineTables, HoldXraylibsEdgesToTheBit) {
    const LineTables& t = builtInLineTables();
    int edges = 0;
    for (int z = kFirstLinesZ; z <= kLastLinesZ; ++z)
        for (int shell = 0; shell <= kMaxShell; ++shell) {
            const double keV = xrl(EdgeEnergy, z, shell);
            const EdgeRecord* e = t.edge(z, shell);
            // The comparison works both ways: it fails for an edge xraylib has and the table
            // lacks, and for one the table has and xraylib lacks.
            ASSERT_EQ(e != nullptr, keV > 0) << "Z " << z << " shell " << shell;
            if (!e) continue;
            ++edges;
            EXPECT_EQ(e->keV, keV) << "Z " << z << " shell " << shell;
            // An absent jump or yield counts as 0, the same value xrl gives when xraylib reports
            // an error, so a missing entry matches only a missing entry.
            EXPECT_EQ(e->jump.value_or(0), xrl(JumpFactor, z, shell)) << z << " " << shell;
            EXPECT_EQ(e->fluorescenceYield.value_or(0), xrl(FluorYield, z, shell))
                << z << " " << shell;
        }
    // The total guards against an empty sweep. If xraylib gave nothing and the table were empty
    // too, every check in the loop would still pass.
    EXPECT_EQ(edges, 1489);
    EXPECT_EQ(t.source(), "xraylib " + std::string(ZARVEL_XRAYLIB_VERSION));
}

TEST(LineTables, HoldEveryXraylibLineWithARateAndAnEnergy) {
    const LineTables& t = builtInLineTables();
    constexpr int kLastLine = -383;  // xraylib's IUPAC lines are -1 (K-L1) down to this
    for (int z = kFirstLinesZ; z <= kLastLinesZ; ++z) {
        const auto lines = t.lines(z);
        // Index of the next table row expected. It advances only for lines that xraylib gives both
        // a rate and an energy, so the rows must stand in xraylib's order, from -1 downwards, with
        // no gaps.
        std::size_t i = 0;
        for (int line = -1; line >= kLastLine; --line) {
            const double rate = xrl(RadRate, z, line);
            const double keV = xrl(LineEnergy, z, line);
            if (!(rate > 0 && keV > 0)) continue;
            // This has to be an ASSERT and come before the indexing, because a table that is too
            // short would otherwise be read past its end.
            ASSERT_LT(i, lines.size()) << "Z " << z << " line " << line;
            EXPECT_EQ(lines[i].keV, keV) << "Z " << z << " " << lines[i].iupac;
            EXPECT_EQ(lines[i].rate, rate) << "Z " << z << " " << lines[i].iupac;
            ++i;
        }
        // Catches surplus rows at the end of an element, which the loop itself never reaches.
        EXPECT_EQ(i, lines.size()) << "Z " << z;
    }
}

TEST(LineTables, HoldXraylibsCosterKronigYields) {
    struct Transition {
        const char* name;
        int trans;
    };
    // The order here must be that of the table's rows, since they are compared by position. If an
    // element has no L1-L2 yield, i stays at 0 and L1-L3 is expected as its first row.
    const Transition kTransitions[] = {
        {"L1-L2", FL12_TRANS}, {"L1-L3", FL13_TRANS}, {"L2-L3", FL23_TRANS}, {"M1-M2", FM12_TRANS},
        {"M1-M3", FM13_TRANS}, {"M1-M4", FM14_TRANS}, {"M1-M5", FM15_TRANS}, {"M2-M3", FM23_TRANS},
        {"M2-M4", FM24_TRANS}, {"M2-M5", FM25_TRANS}, {"M3-M4", FM34_TRANS}, {"M3-M5", FM35_TRANS},
        {"M4-M5", FM45_TRANS}};
    const LineTables& t = builtInLineTables();
    for (int z = kFirstLinesZ; z <= kLastLinesZ; ++z) {
        std::size_t i = 0;
        const auto ck = t.costerKronig(z);
        for (const Transition& tr : kTransitions) {
            const double p = xrl(CosKronTransProb, z, tr.trans);
            if (!(p > 0)) continue;
            ASSERT_LT(i, ck.size()) << "Z " << z << " " << tr.name;
            EXPECT_EQ(ck[i].transition, tr.name) << "Z " << z;
            EXPECT_EQ(ck[i].probability, p) << "Z " << z << " " << tr.name;
            ++i;
        }
        EXPECT_EQ(i, ck.size()) << "Z " << z;
    }
}

// The edges are where the curves jump: every orbital of the data files has its edge, at its
// binding energy to the last digit.
TEST(LineTables, EdgesAreTheDataFilesBindingEnergies) {
    const DataIndex index(DataFiles::inFolder(ZARVEL_DATA_DIR));
    const LineTables& t = builtInLineTables();
    int orbitals = 0;
    for (int z = kFirstLinesZ; z <= kLastLinesZ; ++z) {
        const ElementLookup found = index.load(z);
        ASSERT_TRUE(found) << z;
        for (const auto& o : found.element->Orbitals) {
            const std::string orb = o->Orbital.OrbName.str();
            // The orbital's name is the link between the two sources: "1s1/2" becomes shell 0 with
            // label K, and that shell number looks up the edge.
            const auto level = atomicLevel(orb);
            ASSERT_TRUE(level) << z << " " << orb;
            const EdgeRecord* e = t.edge(z, level->shell);
            ASSERT_NE(e, nullptr) << z << " " << orb;
            EXPECT_EQ(e->name, level->label);
            EXPECT_EQ(e->keV, o->Orbital.BindEn) << z << " " << orb;
            ++orbitals;
        }
    }
    // The loop goes from orbitals to edges, so an edge without an orbital is not reported here.
    // The count is 7 below the 1489 edges found against xraylib.
    EXPECT_EQ(orbitals, 1482);
}

TEST(LineTables, EveryLineLiesBelowTheEdgeOfItsVacancy) {
    const LineTables& t = builtInLineTables();
    for (int z = kFirstLinesZ; z <= kLastLinesZ; ++z)
        for (const LineRecord& l : t.lines(z)) {
            // The shell of a line is the one holding the vacancy it fills. The photon carries only
            // the difference between two levels, so its energy must be strictly below that shell's
            // edge.
            const EdgeRecord* e = t.edge(z, l.shell);
            ASSERT_NE(e, nullptr) << z << " " << l.iupac;
            EXPECT_LT(l.keV, e->keV) << z << " " << l.iupac;
        }
}

// Se Kα1 (xraylib: 11.222 keV) is the strongest line of the K shell, about 57 % of it.
TEST(LineTables, SeleniumKAlpha1IsTheStrongestKLine) {
    const LineTables& t = builtInLineTables();
    // Points at a row after the loop has ended, so lines() must hand out the table's own rows and
    // not a temporary copy.
    const LineRecord* best = nullptr;
    double sum = 0;
    for (const LineRecord& l : t.lines(34))
        if (l.shell == 0) {
            sum += l.rate;
            if (!best || l.rate > best->rate) best = &l;
        }
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->name(), "Kα1");
    EXPECT_EQ(best->keV, 11.222);
    EXPECT_NEAR(best->rate, 0.5695, 1e-4);
    EXPECT_NEAR(sum, 1.0, 0.01);  // the shares of one vacancy's radiative decays
}

// The widths the front ends show: COREHOLE.TSV's, without the last-bit noise of keV × 1000.
TEST(LineTables, EdgeWidthsAreTheCoreHoleTablesInEv) {
    // Exact equality is intended: a plain product with a stray last bit would fail here, while the
    // sweep below allows a small tolerance.
    EXPECT_EQ(edgeWidthEv(34, 7), 0.065);  // Se M4: 6.5e-05 keV in COREHOLE.TSV
    EXPECT_EQ(edgeWidthEv(34, 0), 2.28);
    EXPECT_FALSE(edgeWidthEv(34, 9));  // Se N1: no width tabulated
    for (int z = kFirstLinesZ; z <= kLastLinesZ; ++z)
        for (const EdgeRecord& e : builtInLineTables().edges(z)) {
            const auto table = coreHoleWidthEv(z, e.shell);
            // Both must have a width or both must lack one. This makes it valid to dereference
            // edgeWidthEv's result once table is known to hold a value.
            ASSERT_EQ(edgeWidthEv(z, e.shell).has_value(), table.has_value());
            if (table) {
                // Rounding to six decimals of an eV moves a value by at most 5e-7, so the
                // tolerance leaves room for that and little more.
                EXPECT_NEAR(*edgeWidthEv(z, e.shell), *table, 5e-7) << z << " " << e.name;
            }
        }
}

struct NameCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the cases and
    // hold only characters GoogleTest accepts there, unlike the IUPAC name with its hyphen.
    const char* name;
    int z;
    const char* iupac;
    const char* siegbahn;  // "" where xraylib gives none
    int shell;
};

class LineNames : public ::testing::TestWithParam<NameCase> {};

// IUPAC names from xraylib's macros (a merged pair as "O4,5", a whole shell as "O"), the
// Siegbahn names in Greek.
TEST_P(LineNames, IupacAndSiegbahn) {
    const NameCase& c = GetParam();
    const LineRecord* found = nullptr;
    for (const LineRecord& l : builtInLineTables().lines(c.z))
        if (l.iupac == c.iupac) found = &l;
    ASSERT_NE(found, nullptr) << c.iupac;
    EXPECT_EQ(found->siegbahn, c.siegbahn);
    EXPECT_EQ(found->shell, c.shell);
    // The Siegbahn name wins where there is one: Se K-L3 is shown as Kα1, while Se K-N2, which has
    // none, keeps its IUPAC name.
    EXPECT_EQ(found->name(), *c.siegbahn ? c.siegbahn : c.iupac);
}

// The last number is the shell where the line starts, counted from K as 0: L1 to L3 are 1 to 3 and
// M1 to M5 are 4 to 8, so M5-N7 expects 8.
INSTANTIATE_TEST_SUITE_P(Lines, LineNames,
                         ::testing::Values(NameCase{"SeKAlpha1", 34, "K-L3", "Kα1", 0},
                                           NameCase{"SeKBeta2", 34, "K-N3", "Kβ2", 0},
                                           NameCase{"SeKN2", 34, "K-N2", "", 0},
                                           NameCase{"FeLEta", 26, "L2-M1", "Lη", 2},
                                           NameCase{"FeLEll", 26, "L3-M1", "Lℓ", 3},
                                           NameCase{"AuLBeta5", 79, "L3-O4,5", "Lβ5", 3},
                                           NameCase{"AuKO", 79, "K-O", "", 0},
                                           NameCase{"UMAlpha1", 92, "M5-N7", "Mα1", 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every shell's edge and orbital name, and back, as broaden's atomicLevel reads the orbital.
TEST(EdgeNames, EveryShellRoundTrips) {
    for (int shell = 0; shell <= kMaxShell; ++shell) {
        const auto level = atomicLevel(orbitalName(shell));
        ASSERT_TRUE(level) << shell << " " << orbitalName(shell);
        EXPECT_EQ(level->shell, shell);
        EXPECT_EQ(level->label, edgeName(shell));
        EXPECT_EQ(shellOfEdge(edgeName(shell)), shell);
    }
    // The loop shows only that the functions agree with each other. These fixed points pin the
    // numbering itself: N1 to N7 are 9 to 15, so 4f7/2 is 15, and Q3 is the last shell, 30.
    EXPECT_EQ(orbitalName(0), "1s1/2");
    EXPECT_EQ(orbitalName(3), "2p3/2");
    EXPECT_EQ(orbitalName(15), "4f7/2");
    EXPECT_EQ(edgeName(30), "Q3");
}

TEST(EdgeNames, AnyCaseAndNothingElse) {
    EXPECT_EQ(shellOfEdge("l3"), 3);
    EXPECT_EQ(shellOfEdge("k"), 0);
    // Covers a missing or zero subshell, a number after K, numbers one past the last subshell (L4,
    // M6, N8, P6, Q4), an unknown letter, a trailing digit and a bare number.
    for (const char* bad : {"", "L", "K1", "L0", "L4", "M6", "N8", "P6", "Q4", "X1", "L33", "3"})
        EXPECT_FALSE(shellOfEdge(bad)) << bad;
    EXPECT_EQ(unknownEdgeText("L4"),
              "unknown edge 'L4' (K, L1-L3, M1-M5, N1-N7, O1-O7, P1-P5, Q1-Q3)");
}

// The reader: each fault of a table as the DataFileError naming its file, line and text.
struct BadTable {
    const char* name;
    const char* edges;
    const char* lines;
    test::ExpectedError error;
};

constexpr const char* kEdges =
    "source\tx 1\nZ\tshell\tedge\tkeV\tjump\tyield\n34\t0\tK\t12.6578\t7.2\t0.6\n";
constexpr const char* kLines =
    "source\tx 1\nZ\tline\tsiegbahn\tshell\tkeV\trate\n34\tK-L3\tKα1\t0\t11.222\t0.57\n";
constexpr const char* kCk = "source\tx 1\nZ\ttransition\tyield\n34\tL1-L3\t0.5\n";

class LineTablesReader : public ::testing::TestWithParam<BadTable> {};

TEST_P(LineTablesReader, RefusesFaults) {
    const BadTable& c = GetParam();
    // The Coster–Kronig table is valid in every case, so the expected error can come only from the
    // edges, the lines or a mismatch between them.
    EXPECT_TRUE(test::failsWith([&] { LineTables::read(c.edges, c.lines, kCk); }, c.error));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LineTablesReader,
    ::testing::Values(
        BadTable{"NoSource",
                 "Z\tshell\tedge\tkeV\tjump\tyield\n",
                 kLines,
                 {106, "EDGES.TSV", 1, "Z\tshell\tedge\tkeV\tjump\tyield",
                  "expected \"source\", a tab and the library"}},
        BadTable{"WrongHeader",
                 "source\tx 1\nZ\tshell\tkeV\n",
                 kLines,
                 {106, "EDGES.TSV", 2, "Z\tshell\tkeV", "expected the column names"}},
        BadTable{"EdgeNotItsShell",
                 "source\tx 1\nZ\tshell\tedge\tkeV\tjump\tyield\n34\t3\tL2\t1.4358\t-\t-\n",
                 kLines,
                 {106, "EDGES.TSV", 3, "34\t3\tL2\t1.4358\t-\t-", "edge L2 is not shell 3"}},
        BadTable{"NegativeYield",
                 "source\tx 1\nZ\tshell\tedge\tkeV\tjump\tyield\n34\t0\tK\t12.6578\t7.2\t-0.6\n",
                 kLines,
                 {106, "EDGES.TSV", 3, "34\t0\tK\t12.6578\t7.2\t-0.6",
                  "expected a positive number or '-': -0.6"}},
        BadTable{"ZOutsideTheTables",
                 "source\tx 1\nZ\tshell\tedge\tkeV\tjump\tyield\n99\t0\tK\t139\t-\t-\n",
                 kLines,
                 {106, "EDGES.TSV", 3, "99\t0\tK\t139\t-\t-",
                  "expected a whole number from 3 to 98: 99"}},
        BadTable{"ShellsOutOfOrder",
                 "source\tx 1\nZ\tshell\tedge\tkeV\tjump\tyield\n34\t1\tL1\t1.65\t-\t-\n"
                 "34\t0\tK\t12.6578\t-\t-\n",
                 kLines,
                 {106, "EDGES.TSV", 4, "34\t0\tK\t12.6578\t-\t-",
                  "an element's edges out of order of shell"}},
        BadTable{
            "LineNotFromItsShell",
            kEdges,
            "source\tx 1\nZ\tline\tsiegbahn\tshell\tkeV\trate\n34\tK-L3\tKα1\t3\t11.222\t0.57\n",
            {106, "LINES.TSV", 3, "34\tK-L3\tKα1\t3\t11.222\t0.57",
             "line K-L3 does not start at shell 3"}},
        BadTable{"LinesOutOfOrderOfZ",
                 kEdges,
                 "source\tx 1\nZ\tline\tsiegbahn\tshell\tkeV\trate\n34\tK-L3\t-\t0\t11.222\t0.5\n"
                 "26\tK-L3\t-\t0\t6.4039\t0.5\n",
                 {106, "LINES.TSV", 4, "26\tK-L3\t-\t0\t6.4039\t0.5", "rows out of order of Z"}},
        BadTable{"NoLines",
                 kEdges,
                 "source\tx 1\nZ\tline\tsiegbahn\tshell\tkeV\trate\n",
                 {106, "LINES.TSV", 2, "", "no rows"}},
        BadTable{
            "TwoSources",
            kEdges,
            "source\tx 2\nZ\tline\tsiegbahn\tshell\tkeV\trate\n34\tK-L3\tKα1\t0\t11.222\t0.57\n",
            {106, "EDGES.TSV", 0, "x 1", "not from the source of LINES.TSV (x 2)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows that the three base tables are accepted as they stand, so the refusals above come from
// what each case changes.
TEST(LineTablesReader, ReadsAGoodTable) {
    const LineTables t = LineTables::read(kEdges, kLines, kCk);
    ASSERT_EQ(t.edges(34).size(), 1u);
    EXPECT_EQ(t.edges(34)[0].jump, 7.2);
    ASSERT_EQ(t.lines(34).size(), 1u);
    EXPECT_EQ(t.lines(34)[0].name(), "Kα1");
    ASSERT_EQ(t.costerKronig(34).size(), 1u);
    // An element without rows gives an empty list, both inside the range of 3 to 98 (26) and
    // outside it (2 and 99), so callers may ask for any of these without checking first.
    EXPECT_TRUE(t.edges(26).empty());
    EXPECT_TRUE(t.lines(2).empty());
    EXPECT_TRUE(t.edges(99).empty());
}

}  // namespace
}  // namespace zarvel
