// Reading element records from ATOMDATA.ASC.
#include "element/atomdata.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "common/expecterror.h"
#include "common/tempdir.h"
#include "element/datafileerror.h"
#include "element/textfile.h"

namespace zarvel {
namespace {

using test::crlf;
using test::TempDir;

const std::filesystem::path kExample = std::filesystem::path(ZARVEL_TEST_DATA_DIR) / "example";

// The worked example record, in file order.
const std::vector<std::string> kFeLines = {
    "   FE        10.500  5.250  7.125  0.375  3.250 14.500  2.125 70.250  1.500",
    "   FE+2      10.000  5.000  7.000  0.500  3.000 14.000  2.000 70.000  2.000",
    "   FE+3       9.500  4.750  6.875  0.250  2.750 13.500  1.875 69.750  2.500",
    "   FE_54     53.900  4.20",
    "   FE_56     55.900  9.90",
    "   FE_SIZ         1.30     1.20  0.50    3",
    "   FE_X1",
    "   FE_X2"};

std::string record(int z, const std::vector<std::string>& lines) {
    std::string s = std::to_string(z) + " " + std::to_string(lines.size()) + "\r\n";
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Loads `z` from an atom data file with `content`; the cross-section file is the worked
// example's, which has blocks of iron only.
std::unique_ptr<TElement> load(const TempDir& dir, const std::string& content, int z = 26) {
    dir.write("ATOMDATA.ASC", content);
    std::filesystem::copy_file(kExample / "XSECT.DAT", dir.path() / "XSECT.DAT",
                               std::filesystem::copy_options::overwrite_existing);
    return NewElement(z, DataFiles::inFolder(dir.path()));
}

std::vector<std::string> valenceSymbols(const TElement& el) {
    std::vector<std::string> s;
    el.Valences.forEach([&](const TValence& v) { s.push_back(v.Valence.ValSym.str()); });
    return s;
}

TEST(NewElement, WorkedExampleRecord) {
    auto el = NewElement(26, DataFiles::inFolder(kExample));
    ASSERT_TRUE(el);
    EXPECT_EQ(el->Element.ElSym.view(), "Fe");
    EXPECT_EQ(el->Element.ElZ, 26);
    EXPECT_DOUBLE_EQ(el->Element.ElDSize, 1.3);
    EXPECT_DOUBLE_EQ(el->Element.ElASize, 1.2);
    EXPECT_DOUBLE_EQ(el->Element.ElDrSize, 0.5);
    EXPECT_EQ(el->Element.ElDrColor, 3);

    EXPECT_EQ(valenceSymbols(*el), (std::vector<std::string>{"  ", "+2", "+3"}));
    const Vec9 neutral = {10.5, 5.25, 7.125, 0.375, 3.25, 14.5, 2.125, 70.25, 1.5};
    EXPECT_EQ(el->Valences.at(0)->Valence.ValCoff, neutral);
    EXPECT_DOUBLE_EQ(el->Valences.at(2)->Valence.ValCoff[8], 2.5);

    ASSERT_EQ(el->Isotopes.count(), 2u);
    EXPECT_EQ(el->Isotopes.at(0)->Isotope.IsoSym.view(), "54 ");
    EXPECT_DOUBLE_EQ(el->Isotopes.at(0)->Isotope.IsoMass, 53.9);
    EXPECT_DOUBLE_EQ(el->Isotopes.at(0)->Isotope.IsoBLen, 4.2);
    EXPECT_EQ(el->Isotopes.at(1)->Isotope.IsoSym.view(), "56 ");
    EXPECT_DOUBLE_EQ(el->Isotopes.at(1)->Isotope.IsoBLen, 9.9);

    // The orbitals come from the cross-section file beside it.
    EXPECT_EQ(el->Orbitals.count(), 2u);
    EXPECT_DOUBLE_EQ(el->Element.ElEterm, 0.021);
}

TEST(NewElement, FileOrderDoesNotChangeValencesOrIsotopes) {
    TempDir dir;
    std::vector<std::string> lines = kFeLines;
    std::reverse(lines.begin(), lines.end());
    std::rotate(lines.begin(), lines.begin() + 3, lines.end());
    auto el = load(dir, record(26, lines));
    ASSERT_TRUE(el);
    EXPECT_EQ(valenceSymbols(*el), (std::vector<std::string>{"  ", "+2", "+3"}));
    ASSERT_EQ(el->Isotopes.count(), 2u);
    EXPECT_EQ(el->Isotopes.at(0)->Isotope.IsoSym.view(), "54 ");
}

TEST(NewElement, SymbolComesFromTheLastLineInFileOrder) {
    struct Case {
        const char* last;
        const char* sym;
    };
    for (Case c : {Case{"   FE_X2", "Fe"}, Case{"    H_X2", " H"}, Case{"   H _X2", "H "},
                   Case{"   fE", "Fe"}, Case{"   1a", "1a"}, Case{"  ", "  "}}) {
        TempDir dir;
        std::vector<std::string> lines = kFeLines;
        lines.back() = c.last;
        auto el = load(dir, record(26, lines));
        ASSERT_TRUE(el);
        EXPECT_EQ(el->Element.ElSym.view(), c.sym) << c.last;
    }
}

TEST(NewElement, RecordsBeforeAreSkippedByTheirCounts) {
    TempDir dir;
    // The skipped record's lines look like headers of element 26; they must not be read so.
    std::string other = record(8, {"26 1", "   O        not a number at all"});
    auto el = load(dir, other + record(26, kFeLines) + "\r\n\r\n");
    ASSERT_TRUE(el);
    EXPECT_EQ(el->Valences.count(), 3u);
}

TEST(NewElement, NoRecordGivesNoElementAndReadsNoCrossSections) {
    TempDir dir;
    dir.write("ATOMDATA.ASC", record(8, {"x", "y"}) + "\x1a" + record(26, kFeLines));
    // The cross-section file is absent: reading it would be error 2.
    auto el = NewElement(26, {dir.path() / "ATOMDATA.ASC", dir.path() / "missing.dat"});
    EXPECT_EQ(el, nullptr);
}

TEST(NewElement, LineRules) {
    TempDir dir;
    std::vector<std::string> lines = {
        // A coefficient followed by a blank inside its field reads 0; so do seven blanks.
        "   FE        10.500 5.250   7.125         3.250 14.500  2.125 70.250  1.500",
        "   FE        10.500 5.250   7.125         3.250 14.500  2.125 70.250  1.500",  // twice
        "   FE+2      10.000  5.000  7.000  0.500  3.000 14.000  2.000 70.000  2.000" +
            std::string(6, ' ') + "   FE_SIZ   9.99",  // "_SIZ" beyond column 80 is cut off
        "   FE_SIZ         1.30     1.20  0.50    3",
        "   FE_SIZ         2.30     2.20  0.70    4",  // sorts later: it sets the values
        "   FE_X1",
        "   FE_X2"};
    auto el = load(dir, record(26, lines));
    ASSERT_TRUE(el);
    ASSERT_EQ(valenceSymbols(*el), (std::vector<std::string>{"  ", "+2"}));
    const Vec9& c = el->Valences.at(0)->Valence.ValCoff;
    EXPECT_DOUBLE_EQ(c[0], 10.5);
    EXPECT_EQ(c[1], 0.0);           // " 5.250 ": trailing blank
    EXPECT_DOUBLE_EQ(c[2], 7.125);  // "  7.125": leading blanks
    EXPECT_EQ(c[3], 0.0);           // seven blanks
    EXPECT_DOUBLE_EQ(c[4], 3.25);
    EXPECT_DOUBLE_EQ(el->Element.ElDSize, 2.3);
    EXPECT_EQ(el->Element.ElDrColor, 4);
}

TEST(NewElement, SizeLineAmongTheFirstLinesIsAlsoAnIsotope) {
    TempDir dir;
    auto el = load(dir, record(26, {"   FE_SIZ         1.30     1.20  0.50    3", "   ZZ_A",
                                    "   ZZ_B", "   ZZ_C"}));
    ASSERT_TRUE(el);
    ASSERT_EQ(el->Isotopes.count(), 1u);
    EXPECT_EQ(el->Isotopes.at(0)->Isotope.IsoSym.view(), "SIZ");
    EXPECT_DOUBLE_EQ(el->Element.ElDSize, 1.3);
}

TEST(NewElement, ShortRecordsGiveNoValences) {
    TempDir dir;
    for (int n : {3, 0}) {
        std::vector<std::string> lines(kFeLines.begin(), kFeLines.begin() + n);
        auto el = load(dir, record(26, lines));
        ASSERT_TRUE(el);
        EXPECT_TRUE(el->Valences.empty());
        EXPECT_TRUE(el->Isotopes.empty());
        EXPECT_EQ(el->Element.ElDSize, 0.0);  // no size line
    }
}

TEST(NewElement, LineEndsOfEveryKind) {
    std::string crlfText = record(26, kFeLines);
    std::string lf, cr;
    for (char ch : crlfText) {
        if (ch != '\r') lf += ch;
        if (ch != '\n') cr += ch;
    }
    for (const std::string& text : {lf, cr, crlfText + "\x1a garbage"}) {
        TempDir dir;
        auto el = load(dir, text);
        ASSERT_TRUE(el);
        EXPECT_EQ(el->Valences.count(), 3u);
        EXPECT_EQ(el->Isotopes.count(), 2u);
        EXPECT_EQ(el->Element.ElSym.view(), "Fe");
    }
}

TEST(NewElement, FileEndingInsideTheRecordIsError106AtItsLastLine) {
    struct Case {
        std::string content;
        int line;
        const char* reason;
    };
    const std::string head = record(8, {"a", "b"});  // lines 1-3
    for (const Case& c : {
             Case{head + "26 8\r\n" + kFeLines[0] + "\r\n", 5,
                  "file ends inside the record of element 26: 8 lines announced, 1 found"},
             Case{head + "26 2", 4,
                  "file ends inside the record of element 26: 2 lines announced, 0 found"},
             Case{head + "26 3\r\nA\r\nB\x1a\r\nC\r\n", 6,
                  "file ends inside the record of element 26: 3 lines announced, 2 found"},
         }) {
        TempDir dir;
        const auto file = dir.write("ATOMDATA.ASC", c.content);
        EXPECT_TRUE(
            test::failsWith([&] { load(dir, c.content); }, {106, file, c.line, "", c.reason}))
            << c.content;
    }
    // A record that ends exactly at the end of the file, without a line end, is whole.
    TempDir dir;
    EXPECT_TRUE(load(dir, "26 2\r\n   FE\r\n   FE_X"));
}

TEST(NewElement, RecordWithoutBlocksNamesTheCrossSectionFile) {
    const std::string blockOfCobalt =
        "Co 27   1s1/2 0   7.709   7.8 3.5E3 8.0 2.7E3 9.0 2.0E3\r\n"
        "10.0 1.5E3 12.0 9.2E2 151.6 2.1 30.82 1.3E2\r\n"
        "14.22 6.0E2 9.246 1.7E3 7.462 3.2E3 7.709 3.8E3\r\n";
    for (const std::string& xsect : {std::string(), std::string("\r\n\r\n"), blockOfCobalt}) {
        TempDir dir;
        dir.write("ATOMDATA.ASC", record(26, kFeLines));
        dir.write("XSECT.DAT", xsect);
        const DataFiles files = DataFiles::inFolder(dir.path());
        ElementLookup found = lookupElement(26, files);
        EXPECT_FALSE(found);
        EXPECT_EQ(found.missing, MissingData::XSect);
        EXPECT_EQ(found.file, files.xsect);
        EXPECT_EQ(NewElement(26, files), nullptr);  // not an element without orbitals
    }
    TempDir dir;
    dir.write("ATOMDATA.ASC", record(26, kFeLines));
    const DataFiles files = DataFiles::inFolder(dir.path());
    ElementLookup none = lookupElement(29, files);  // no record: the other file is not read
    EXPECT_EQ(none.missing, MissingData::AtomData);
    EXPECT_EQ(none.file, files.atomData);
    ElementLookup iron = lookupElement(26, DataFiles::inFolder(kExample));
    ASSERT_TRUE(iron);
    EXPECT_EQ(iron.missing, MissingData::None);
    EXPECT_TRUE(iron.file.empty());
}

TEST(NewElement, Failures) {
    TempDir dir;
    const auto atomData = dir.path() / "ATOMDATA.ASC";
    EXPECT_TRUE(test::failsWith([&] { NewElement(26, DataFiles::inFolder(dir.path())); },
                                {2, atomData, 0, "", "file not found"}));
    try {
        NewElement(26, DataFiles::inFolder(dir.path()));
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.runtimeMessage(), "Runtime error 002 at 0000:0000.");
        EXPECT_STREQ(e.what(), (atomData.string() + ": file not found").c_str());
    }
    EXPECT_TRUE(test::failsWith([&] { load(dir, record(8, {"a"}) + "2x 3\r\n"); },
                                {106, atomData, 3, "2x", "not a whole number"}));
    try {
        load(dir, record(8, {"a"}) + "2x 3\r\n");
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.runtimeMessage(), "Runtime error 106 at 0000:0000.");
        EXPECT_NE(std::string(e.what()).find("ATOMDATA.ASC, line 3"), std::string::npos);
    }
}

// A data file that exists but cannot be read keeps the code of a failed open, 2, and says
// what happened; one over the size limit is refused before it is read.
TEST(NewElement, UnreadableFiles) {
    TempDir dir;
    const auto atomData = dir.path() / "ATOMDATA.ASC";
    std::filesystem::create_directory(atomData);
    EXPECT_TRUE(test::failsWith([&] { NewElement(26, DataFiles::inFolder(dir.path())); },
                                {2, atomData, 0, "", "is a directory"}));
    std::filesystem::remove(atomData);

    // A sparse file: no disk space and, as it is refused by its size, no reading.
    { std::ofstream(atomData, std::ios::binary) << "26 0\r\n"; }
    std::filesystem::resize_file(atomData, TextFile::kMaxBytes + 1);
    EXPECT_TRUE(
        test::failsWith([&] { NewElement(26, DataFiles::inFolder(dir.path())); },
                        {2, atomData, 0, "", "file too large (67108865 bytes, at most 64 MiB)"}));
    std::filesystem::resize_file(atomData, TextFile::kMaxBytes);  // the limit itself is read
    dir.write("XSECT.DAT", "");
    EXPECT_EQ(lookupElement(26, DataFiles::inFolder(dir.path())).missing, MissingData::XSect);
}

// ATOMDATA.ASC of mode 000 is error 2, "permission denied".
::testing::AssertionResult unreadableFileRefused() {
    TempDir dir;
    const auto atomData = dir.write("ATOMDATA.ASC", record(26, kFeLines));
    std::filesystem::permissions(atomData, std::filesystem::perms::none);
    return test::failsWith([&] { NewElement(26, DataFiles::inFolder(dir.path())); },
                           {2, atomData, 0, "", "permission denied"});
}

// Root reads a file of mode 000, so under root (as in CI) the case runs in a child process
// that has become the user nobody, without root's capabilities; its verdict comes back
// through a pipe.
TEST(NewElement, FileWithoutReadPermission) {
    if (::geteuid() != 0) {
        EXPECT_TRUE(unreadableFileRefused());
        return;
    }
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::string verdict;
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            verdict = std::string("skip: root cannot become nobody here: ") + std::strerror(errno);
        } else {
            try {
                const ::testing::AssertionResult r = unreadableFileRefused();
                verdict = r ? "ok" : std::string("as nobody: ") + r.message();
            } catch (const std::exception& e) {
                verdict = std::string("as nobody: ") + e.what();
            }
        }
        const ssize_t written = ::write(fds[1], verdict.data(), verdict.size());
        ::_exit(written == ssize_t(verdict.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    std::string verdict;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) verdict.append(buf, n);
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << verdict;
    if (verdict.starts_with("skip: ")) GTEST_SKIP() << verdict.substr(6);
    EXPECT_EQ(verdict, "ok");
}

}  // namespace
}  // namespace zarvel
