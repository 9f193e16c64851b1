// The scan readers: the three formats with their quirks, and every bad file as one line
// naming the file and the line.
#include "scan/scanfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/namedrow.h"

namespace zarvel {
namespace {

// n lines "E signal" from 12600 eV in 2 eV steps, as `fmt` lays out the two numbers.
std::string points(int n, double scale = 1, const char* sep = " ") {
    std::string s;
    for (int i = 0; i < n; ++i) {
        char buf[64];
        // With the defaults, i = 3 gives "12606.000 103.0". Only the energy is scaled, so the
        // signal shows which point was read whatever the unit.
        std::snprintf(buf, sizeof buf, "%.3f%s%.1f\n", (12600 + 2 * i) * scale, sep, 100.0 + i);
        s += buf;
    }
    return s;
}

// The signal is found by the column labels and divided by i0 row by row. The comment between the
// data lines must not end the data or count as a point.
TEST(ScanFile, XdiWithFluorescenceColumns) {
    const std::string text =
        "# XDI/1.0 GSE/1.0\n# Column.1: energy eV\n# Column.2: i0\n# Column.3: ifluor\n"
        "# Element.symbol: Se\n# Element.edge: K\n# Sample.name: SeMet crystal\n# ///\n"
        "#----\n# energy i0 ifluor\n"
        "12600 1000 50\n12602 1000 51\n12604 2000 104\n12606 1000 53\n# a comment\n"
        "12608 1000 54\n12610 1000 55\n12612 1000 56\n12614 1000 57\n12616 1000 58\n"
        "12618 1000 59\n";
    const Scan s = parseScan(text, "se.xdi");
    EXPECT_EQ(s.format, "XDI");
    EXPECT_EQ(s.element, "Se");
    EXPECT_EQ(s.edge, "K");
    EXPECT_EQ(s.title, "SeMet crystal");
    EXPECT_EQ(s.kind, SignalKind::fluorescence);
    EXPECT_EQ(s.signalText, "ifluor/i0");
    ASSERT_EQ(s.energyEv.size(), 10u);
    // The third row alone has an i0 of 2000, so 104/2000 = 0.052 shows that each point is divided
    // by its own i0.
    EXPECT_DOUBLE_EQ(s.signal[2], 0.052);
    EXPECT_DOUBLE_EQ(s.energyEv[9], 12618);
}

TEST(ScanFile, XdiTransmissionIsTheLogarithm) {
    // itrans stands before i0 here, so a reader that went by position instead of label would get
    // the logarithm with the wrong sign.
    std::string text = "#XDI/1.1\n# Column.1: energy keV\n# Column.2: itrans\n# Column.3: i0\n";
    for (int i = 0; i < 12; ++i)
        text += std::to_string(12.6 + 0.002 * i) + " " + std::to_string(400.0 - i) + " 1200\n";
    const Scan s = parseScan(text, "t.xdi");
    EXPECT_EQ(s.kind, SignalKind::transmission);
    EXPECT_NEAR(s.energyEv[1], 12602, 1e-6);  // keV by the label's unit
    // The first row has itrans 400 and i0 1200, giving ln 3, about 1.0986.
    EXPECT_NEAR(s.signal[0], std::log(1200.0 / 400.0), 1e-12);
    // Asked for fluorescence where only transmission is labelled, it is still transmission,
    // and says so.
    ScanReadOptions fluorescence;
    fluorescence.prefer = ScanReadOptions::Prefer::fluorescence;
    const Scan f = parseScan(text, "t.xdi", fluorescence);
    EXPECT_EQ(f.kind, SignalKind::transmission);
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_EQ(f.warnings[0], "no fluorescence columns: the transmission is taken");
}

// The point count in the second line is only a claim: the points present decide, and a mismatch is
// a warning rather than an error.
TEST(ScanFile, MadScanFormatTakesThePointsThatFollow) {
    // The count says 40, the file holds 12: the points are taken, with a warning.
    const Scan s = parseScan("SeMet peak scan\n40\n" + points(12, 1, "\t"), "scan.raw");
    EXPECT_EQ(s.format, "MAD scan");
    EXPECT_EQ(s.title, "SeMet peak scan");
    EXPECT_EQ(s.energyEv.size(), 12u);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0], "the header says 40 points, the file holds 12");
    // A count no integer holds is quoted as written (it was cast, undefined beyond 2^63).
    const Scan huge = parseScan("SeMet peak scan\n1e127\n" + points(12, 1, "\t"), "scan.raw");
    ASSERT_EQ(huge.warnings.size(), 1u);
    EXPECT_EQ(huge.warnings[0], "the header says 1e127 points, the file holds 12");
}

TEST(ScanFile, ColumnsInKeVWithNamesAndCrLf) {
    std::string text = "# beamline log\r\nenergy i0 ifluor extra\r\n";
    for (int i = 0; i < 10; ++i)
        text += std::to_string(12.65 + 0.001 * i) + " 10 " + std::to_string(20 + i) + " 7\r\n";
    const Scan s = parseScan(text, "c.dat");
    EXPECT_EQ(s.format, "columns");
    // No unit is given in this file, so keV follows from the size of the numbers: 12.653 becomes
    // 12653 eV.
    EXPECT_NEAR(s.energyEv[3], 12653, 1e-6);
    EXPECT_DOUBLE_EQ(s.signal[3], 2.3);
    // The signal column chosen by number, as it stands.
    ScanReadOptions fourth;
    // Columns are counted from 1 with the energy as the first, so "4" is extra. Its value 7 stays
    // 7 and is not divided by i0, which is 10.
    fourth.signal = "4";
    const Scan four = parseScan(text, "c.dat", fourth);
    EXPECT_DOUBLE_EQ(four.signal[0], 7);
    EXPECT_EQ(four.signalText, "extra as given");
}

// A line of separators alone (as a spreadsheet's empty row exports) is a blank line; the
// fuzzer found that it was read past its end.
TEST(ScanFile, ALineOfSeparatorsIsBlank) {
    // Separator lines stand both between the header and the data and at the very end, the last
    // with a form feed. None of them may become a point or an error, so exactly the ten points
    // remain.
    const Scan s = parseScan("energy signal\n,,,\n;\n" + points(10) + ", ;\f\n", "c.csv");
    EXPECT_EQ(s.signal.size(), 10u);
    EXPECT_DOUBLE_EQ(s.signal[0], 100);
}

TEST(ScanFile, UnlabelledColumnsTakeTheSecondWithAWarning) {
    std::string text;
    // Without a header the columns have no names, so the choice of column 2 is a guess that the
    // reader must report.
    for (int i = 0; i < 10; ++i) text += std::to_string(12600 + i) + ", 5, 6\n";
    const Scan s = parseScan(text, "u.csv");
    EXPECT_DOUBLE_EQ(s.signal[0], 5);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0], "column 2 taken as the signal, of 3 columns");
}

TEST(ScanFile, ArraysAreCheckedAsFilesAre) {
    std::vector<double> e, y;
    for (int i = 0; i < 10; ++i) e.push_back(12.6 + 0.01 * i), y.push_back(i);
    const Scan s = scanFromArrays(e, y, SignalKind::transmission);
    EXPECT_NEAR(s.energyEv[1], 12610, 1e-6);
    // The fifth energy now equals the fourth. The arrays must increase strictly, as the energies
    // of a file must.
    e[4] = e[3];
    EXPECT_THROW(scanFromArrays(e, y, SignalKind::fluorescence), ScanError);
    // Three energies against ten signal values are refused too.
    EXPECT_THROW(scanFromArrays(std::vector<double>(3, 1.0), y, SignalKind::fluorescence),
                 ScanError);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits; text is a std::string because many rows build it with points().
struct BadScan {
    const char* name;
    std::string text;
    const char* message;  // the whole what()
};

void PrintTo(const BadScan& b, std::ostream* os) {
    *os << b.name;
}

class BadScanFile : public ::testing::TestWithParam<BadScan> {};

TEST_P(BadScanFile, OneLineNamingFileAndLine) {
    try {
        parseScan(GetParam().text, "bad.dat");
        // Reached only if parseScan did not throw. FAIL records the failure and returns, so the
        // handler below does not hide it.
        FAIL() << "accepted";
    } catch (const ScanError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
        // Guards the table itself: a row that expected a message of several lines would pass the
        // comparison above but fail here.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadScanFile,
    ::testing::Values(
        BadScan{"Empty", "", "bad.dat: empty file"},
        BadScan{"BlankLines", "\n  \n\t\n", "bad.dat: empty file"},
        BadScan{"OnlyComments", "# a\n# b\n", "bad.dat: no data lines"},
        BadScan{"NotANumber", points(3) + "12606 1o7\n" + points(8),
                "bad.dat:4: not a number: \"1o7\""},
        BadScan{"NaN", points(2) + "12604 nan\n" + points(8),
                "bad.dat:3: not a finite number: \"nan\""},
        BadScan{"Infinity", points(2) + "12604 -inf\n" + points(8),
                "bad.dat:3: not a finite number: \"-inf\""},
        BadScan{"TooFewPoints", points(9), "bad.dat: only 9 points; a scan needs 10"},
        BadScan{"NeitherEvNorKeV", points(10, 0.05),
                "bad.dat: energies 630 to 630.9 are neither keV (1 to 200) nor eV (1000 to "
                "200000)"},
        BadScan{"MissingColumn", points(3) + "12606\n" + points(10),
                "bad.dat:4: 1 number where column 2 is needed"},
        BadScan{"UnknownName", "energy i0 ifluor\n" + points(10),
                "bad.dat:2: 2 numbers where ifluor is needed"},
        BadScan{"ZeroI0", "energy i0 ifluor\n12600 0 5\n", "bad.dat:2: i0 is 0"},
        BadScan{"NegativeTransmission", "energy i0 itrans\n12600 10 -5\n",
                "bad.dat:2: i0 and itrans must be positive for ln(I0/It)"},
        // XDI's unit is checked as the range is: neither lets an energy of 10^11 eV through.
        BadScan{"XdiEvBeyondTheRange",
                "# XDI/1.0\n# Column.1: energy eV\n# Column.2: mufluor\n1000 53.69\n"
                "1100 43\n1200 34.98\n1300 28.84\n12660 3.779\n1e11 .01\n1.2e11 .01\n"
                "1.4e11 .01\n1.6e11 .01\n1.8e11 .01\n",
                "bad.dat: energies 1000 to 1.8e+11 eV are outside 1000 to 200000 eV"},
        BadScan{"XdiKeVBelowTheRange",
                "# XDI/1.0\n# Column.1: energy keV\n# Column.2: mufluor\n0.1 1\n0.2 1\n0.3 1\n"
                "0.4 1\n0.5 1\n0.6 1\n0.7 1\n0.8 1\n0.9 1\n1 1\n",
                "bad.dat: energies 0.1 to 1 keV are outside 1 to 200 keV"},
        BadScan{"XdiUnitNeitherEvNorKeV",
                "# XDI/1.0\n# Column.1: energy mm\n# Column.2: mufluor\n" + points(10),
                "bad.dat: the energy's unit 'mm' is neither eV nor keV"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScanFile, UnknownColumnNamed) {
    try {
        ScanReadOptions mu;
        // A name that is not among the labels is an error, not a reason to fall back on another
        // column; the message lists the labels to choose from.
        mu.signal = "mu";
        parseScan("energy i0 ifluor\n" + points(10), "bad.dat", mu);
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_STREQ(e.what(), "bad.dat: no column 'mu' (columns: energy, i0, ifluor)");
    }
    // The file's own labels are quoted as any input is: escaped, and cut short.
    try {
        ScanReadOptions mu;
        mu.signal = "mu";
        // The control character must appear as the four visible characters \x01, and the label of
        // 80 letters as its first 48 with "..." after them, which keeps the message on one short
        // line.
        parseScan("energy i\x01 " + std::string(80, 'f') + "\n" + points(10), "bad.dat", mu);
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_EQ(std::string(e.what()), "bad.dat: no column 'mu' (columns: energy, i\\x01, " +
                                             std::string(48, 'f') + "...)");
    }
}

// A byte order mark before "# XDI/1.0" is skipped, so the header is XDI's (not a comment of
// columns, whose signal would be column 2 by chance).
TEST(ScanFile, ByteOrderMarkBeforeXdi) {
    const Scan s = parseScan(
        "\xEF\xBB\xBF# XDI/1.0\n# Column.1: energy\n# Column.2: i0\n"
        "# Column.3: mutrans\n" +
            points(10, 1, " 1000 "),
        "bom.xdi");
    EXPECT_EQ(s.format, "XDI");
    EXPECT_EQ(s.signalText, "mutrans as given");
}

// A MAD header's count that is negative is as wrong as any other: the points are taken.
TEST(ScanFile, NegativeMadCountIsWarned) {
    const Scan s = parseScan("SeMet scan\n-5\n" + points(12), "se.raw");
    EXPECT_EQ(s.format, "MAD scan");
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0], "the header says -5 points, the file holds 12");
}

// Element.symbol names an element of the periodic table (in any case), else it is left aside
// with a warning that shows it escaped: no byte of the file reaches a terminal or a table.
TEST(ScanFile, XdiElementSymbolIsAnElementOrLeftAside) {
    const std::string head = "# XDI/1.0\n# Column.1: energy\n# Column.2: mufluor\n";
    const struct {
        const char* symbol;
        const char* element;
        const char* warning;
    } rows[] = {
        {"se", "Se", nullptr},
        {" SE ", "Se", nullptr},
        {"<img src=x onerror=alert(1)>", "",
         "Element.symbol '<img src=x onerror=alert(1)>' is no element: left aside"},
        {"\x1b[31mXx\xe9", "", "Element.symbol '\\x1B[31mXx\\xE9' is no element: left aside"},
    };
    for (const auto& row : rows) {
        const Scan s =
            parseScan(head + "# Element.symbol: " + row.symbol + "\n" + points(10), "e.xdi");
        EXPECT_EQ(s.element, row.element) << row.symbol;
        if (row.warning) {
            ASSERT_EQ(s.warnings.size(), 1u) << row.symbol;
            EXPECT_EQ(s.warnings[0], row.warning);
        } else {
            EXPECT_TRUE(s.warnings.empty()) << row.symbol;
        }
    }
    EXPECT_EQ(scanElementSymbol("cf"), "Cf");
    EXPECT_EQ(scanElementSymbol("Xx"), "");
}

// The file's name is escaped in every message: one with a line break gives one line.
TEST(ScanFile, FileNameIsEscapedInMessages) {
    try {
        parseScan("", "new\nline\x1b.dat");
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_STREQ(e.what(), "new\\nline\\x1B.dat: empty file");
        EXPECT_EQ(e.file(), "new\nline\x1b.dat");
    }
}

// The limits name themselves: a file over kMaxScanBytes (sparse, so the test writes
// nothing), and a scan of more than kMaxScanPoints points as a file or arrays.
TEST(ScanFile, LimitsAreNamed) {
    const auto big = std::filesystem::temp_directory_path() / "zarvel-scan-limit.dat";
    { std::ofstream(big).put('1'); }
    std::filesystem::resize_file(big, kMaxScanBytes + 1);
    try {
        readScanFile(big);
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_EQ(std::string(e.what()), big.string() +
                                             ": too large for a scan (67108865 bytes; at most "
                                             "67108864, 64 MiB)");
    }
    std::filesystem::remove(big);

    std::string text;
    text.reserve(20 * (kMaxScanPoints + 1));
    char line[32];
    for (std::size_t i = 0; i <= kMaxScanPoints; ++i) {
        std::snprintf(line, sizeof line, "%.4f 1\n", 12000 + 1e-3 * static_cast<double>(i));
        text += line;
    }
    try {
        parseScan(text, "long.dat");
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_STREQ(e.what(),
                     "long.dat:1000001: more than 1000000 points, the most a scan may have");
    }
    const std::vector<double> many(kMaxScanPoints + 1, 1.0);
    try {
        scanFromArrays(many, many, SignalKind::fluorescence);
        FAIL();
    } catch (const ScanError& e) {
        EXPECT_STREQ(e.what(), "arrays: 1000001 points, more than the 1000000 a scan may have");
    }
}

TEST(ScanFile, MissingFile) {
    try {
        readScanFile("/nonexistent/scan.xdi");
        FAIL();
    } catch (const ScanError& e) {
        // Only the start of the message is compared, which leaves what follows it open.
        EXPECT_EQ(std::string(e.what()).rfind("/nonexistent/scan.xdi: cannot be read", 0), 0u);
    }
}

}  // namespace
}  // namespace zarvel

namespace zarvel {
namespace {

// Points out of order are sorted and repeated energies averaged, each with one warning; the
// points keep their lines. These files were refused before.
struct OrderRow {
    const char* name;
    std::string text;
    std::vector<double> energies;  // the first four after sorting
    std::vector<double> signal;
    std::vector<int> lines;
    const char* warning;
};

void PrintTo(const OrderRow& row, std::ostream* os) {
    *os << row.name;
}

class ScanOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(ScanOrder, IsSortedWithAWarning) {
    const OrderRow& row = GetParam();
    const Scan s = parseScan(row.text, "order.dat");
    ASSERT_GE(s.energyEv.size(), row.energies.size());
    for (std::size_t i = 0; i < row.energies.size(); ++i) {
        EXPECT_EQ(s.energyEv[i], row.energies[i]) << i;
        EXPECT_EQ(s.signal[i], row.signal[i]) << i;
        EXPECT_EQ(s.lines[i], row.lines[i]) << i;
    }
    EXPECT_TRUE(std::is_sorted(s.energyEv.begin(), s.energyEv.end()));
    EXPECT_EQ(std::adjacent_find(s.energyEv.begin(), s.energyEv.end()), s.energyEv.end());
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_EQ(s.warnings[0], row.warning);
}

std::string reversed(std::string lines) {
    std::vector<std::string> all;
    for (std::size_t at = 0; at < lines.size();) {
        const std::size_t end = lines.find('\n', at);
        all.push_back(lines.substr(at, end - at + 1));
        at = end + 1;
    }
    std::string out;
    for (auto it = all.rbegin(); it != all.rend(); ++it) out += *it;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScanOrder,
    ::testing::Values(
        OrderRow{"Downwards",
                 reversed(points(12)),
                 {12600, 12602, 12604},
                 {100, 101, 102},
                 {12, 11, 10},
                 "the scan runs downwards in energy: its points are taken in ascending order"},
        OrderRow{"OutOfOrder",
                 "12630 1\n" + points(10),
                 {12600, 12602, 12604},
                 {100, 101, 102},
                 {2, 3, 4},
                 "the energies are not in ascending order: the points are sorted"},
        // 12608 measured twice, at lines 5 and 6: 104 and 1 averaged at the first line.
        OrderRow{"Repeated",
                 points(5) + "12608.000 1\n12610 1\n12612 1\n12614 1\n12616 1\n12618 1\n",
                 {12600, 12602, 12604, 12606, 12608},
                 {100, 101, 102, 103, 52.5},
                 {1, 2, 3, 4, 5},
                 "1 energy is measured more than once (the first 12608 eV (line 5)): the "
                 "signals of each are averaged into one point"}),
    [](const auto& info) { return std::string(info.param.name); });

// A thick transmission sample, I_t down to 8 % of I_0, is warned of, naming its line; one of
// 20 % is not.
TEST(ScanFile, ThickTransmissionIsWarnedOf) {
    auto file = [](double lowest) {
        std::string t = "# XDI/1.0\n# Column.1: energy eV\n# Column.2: i0\n# Column.3: itrans\n";
        for (int i = 0; i < 12; ++i)
            t += std::to_string(12600 + 2 * i) + " 1000 " +
                 std::to_string(i == 7 ? lowest * 1000 : 500.0) + "\n";
        return t;
    };
    const Scan thick = parseScan(file(0.08), "thick.xdi");
    ASSERT_EQ(thick.warnings.size(), 1u);
    EXPECT_EQ(thick.warnings[0],
              "I_t/I_0 falls to 0.08 (line 12), below 0.1: a sample this thick flattens the white "
              "line (f'' at the peak may come out low)");
    EXPECT_TRUE(parseScan(file(0.2), "thin.xdi").warnings.empty());
}

// The signal is named by what its column is: fluorescence or transmission where the labels
// say so, absorption for a column taken as it stands that no label names (a normalised μ).
TEST(ScanFile, SignalIsNamedByItsColumn) {
    const std::string head = "# XDI/1.0\n# Column.1: energy eV\n# Column.2: ";
    const Scan norm = parseScan(head + "norm\n" + points(10), "norm.xdi");
    EXPECT_EQ(signalName(norm.kind, norm.kindKnown), "absorption");
    const Scan mu = parseScan(head + "mutrans\n" + points(10), "mu.xdi");
    EXPECT_EQ(signalName(mu.kind, mu.kindKnown), "transmission");
    const Scan mad = parseScan("SeMet peak scan\n12\n" + points(12, 1, "\t"), "scan.raw");
    EXPECT_EQ(signalName(mad.kind, mad.kindKnown), "fluorescence");
    ScanReadOptions told;
    told.prefer = ScanReadOptions::Prefer::transmission;
    const Scan stated = parseScan(head + "norm\n" + points(10), "norm.xdi", told);
    EXPECT_EQ(signalName(stated.kind, stated.kindKnown), "transmission");
}

}  // namespace
}  // namespace zarvel
