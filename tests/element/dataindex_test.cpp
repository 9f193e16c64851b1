// The data index: every element, value and error as lookupElement gives them.
#include "element/dataindex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/tempdir.h"

namespace zarvel {
namespace {

using test::TempDir;

const std::filesystem::path kTestData(ZARVEL_TEST_DATA_DIR);
const std::filesystem::path kData(ZARVEL_DATA_DIR);

// Every field of two elements, compared exactly: both come from the same text by the same
// steps, so not even the last bit may differ.
void expectSameElement(const TElement& a, const TElement& b) {
    const ElemRec &x = a.Element, &y = b.Element;
    EXPECT_EQ(x.ElSym.view(), y.ElSym.view());
    EXPECT_EQ(x.ElZ, y.ElZ);
    EXPECT_EQ(x.ElDSize, y.ElDSize);
    EXPECT_EQ(x.ElASize, y.ElASize);
    EXPECT_EQ(x.ElDrSize, y.ElDrSize);
    EXPECT_EQ(x.ElDrColor, y.ElDrColor);
    EXPECT_EQ(x.ElEterm, y.ElEterm);
    ASSERT_EQ(a.Valences.count(), b.Valences.count());
    for (std::size_t i = 0; i < a.Valences.count(); ++i) {
        const ValRec &v = a.Valences.at(i)->Valence, &w = b.Valences.at(i)->Valence;
        EXPECT_EQ(v.ValSym.view(), w.ValSym.view());
        EXPECT_EQ(v.ValCoff, w.ValCoff);
    }
    ASSERT_EQ(a.Isotopes.count(), b.Isotopes.count());
    for (std::size_t i = 0; i < a.Isotopes.count(); ++i) {
        const IsoRec &v = a.Isotopes.at(i)->Isotope, &w = b.Isotopes.at(i)->Isotope;
        EXPECT_EQ(v.IsoSym.view(), w.IsoSym.view());
        EXPECT_EQ(v.IsoMass, w.IsoMass);
        EXPECT_EQ(v.IsoBLen, w.IsoBLen);
    }
    ASSERT_EQ(a.Orbitals.count(), b.Orbitals.count());
    for (std::size_t i = 0; i < a.Orbitals.count(); ++i) {
        const OrbRec &o = a.Orbitals.at(i)->Orbital, &p = b.Orbitals.at(i)->Orbital;
        EXPECT_EQ(o.OrbName.view(), p.OrbName.view());
        EXPECT_EQ(o.IfBe, p.IfBe);
        EXPECT_EQ(o.BindEn, p.BindEn);
        EXPECT_EQ(o.SEdge, p.SEdge);
        EXPECT_EQ(o.XSecIP, p.XSecIP);
        EXPECT_EQ(o.LEner, p.LEner);
        EXPECT_EQ(o.LXSec, p.LXSec);
        EXPECT_EQ(o.Nval, p.Nval);
        EXPECT_EQ(o.BB, p.BB);
    }
}

// What a lookup gave: an element, a missing file, or an error with all its fields.
struct Outcome {
    ElementLookup found;
    std::optional<DataFileError> error;
};

template <class Lookup>
Outcome outcomeOf(Lookup&& lookup) {
    Outcome o;
    try {
        o.found = lookup();
    } catch (const DataFileError& e) {
        o.error = e;
    }
    return o;
}

// The index gives for `z` what lookupElement gives.
void expectSameOutcome(const DataIndex& index, int z) {
    SCOPED_TRACE("Z = " + std::to_string(z));
    const Outcome direct = outcomeOf([&] { return lookupElement(z, index.files()); });
    const Outcome indexed = outcomeOf([&] { return index.load(z); });
    ASSERT_EQ(direct.error.has_value(), indexed.error.has_value())
        << (direct.error ? direct.error->what() : indexed.error->what());
    if (direct.error) {
        EXPECT_EQ(indexed.error->code(), direct.error->code());
        EXPECT_EQ(indexed.error->file(), direct.error->file());
        EXPECT_EQ(indexed.error->line(), direct.error->line());
        EXPECT_EQ(indexed.error->text(), direct.error->text());
        EXPECT_EQ(indexed.error->reason(), direct.error->reason());
        return;
    }
    EXPECT_EQ(indexed.found.missing, direct.found.missing);
    EXPECT_EQ(indexed.found.file, direct.found.file);
    ASSERT_EQ(bool(indexed.found), bool(direct.found));
    if (direct.found) expectSameElement(*indexed.found.element, *direct.found.element);
}

TEST(DataIndex, EveryElementOfTheDataFilesAsLookupElementGivesIt) {
    const DataIndex index(DataFiles::inFolder(kData));
    for (int z = 3; z <= 98; ++z) {
        EXPECT_TRUE(index.load(z)) << z;
        expectSameOutcome(index, z);
    }
    for (int z : {-1, 0, 1, 2, 99, 104, 40000}) expectSameOutcome(index, z);
}

TEST(DataIndex, SmallFixturesAsLookupElementGivesThem) {
    std::vector<DataFiles> sets = {DataFiles::inFolder(kTestData / "example")};
    for (const auto& entry : std::filesystem::directory_iterator(kTestData / "fuzz-regressions")) {
        DataFiles f = DataFiles::inFolder(kTestData / "example");
        if (std::filesystem::exists(entry.path() / "ATOMDATA.ASC"))
            f.atomData = entry.path() / "ATOMDATA.ASC";
        if (std::filesystem::exists(entry.path() / "XSECT.DAT"))
            f.xsect = entry.path() / "XSECT.DAT";
        sets.push_back(f);
    }
    for (const DataFiles& f : sets) {
        SCOPED_TRACE(f.atomData.string() + " " + f.xsect.string());
        const DataIndex index(f);
        for (int z : {3, 8, 26, 27, 29}) expectSameOutcome(index, z);
    }
}

// Broken files: the same error for the same element, and none for the elements a
// lookup finds before it meets the fault.
TEST(DataIndex, BrokenFilesGiveTheSameErrors) {
    const std::string fe = "26 4\r\n   FE\r\n   FE_1\r\n   FE_2\r\n   FE_3\r\n";
    const std::string oxygen = "8 4\r\n   O\r\n   O_1\r\n   O_2\r\n   O_3\r\n";
    const std::string ironBlock =
        "Fe 26   1s1/2 0   7.112   7.2 3.5E3 8.0 2.7E3 9.0 2.0E3\r\n"
        "10.0 1.5E3 12.0 9.2E2 151.6 2.1 30.82 1.3E2\r\n"
        "14.22 6.0E2 9.246 1.7E3 7.462 3.2E3 7.112 3.8E3\r\n";
    struct Case {
        const char* name;
        std::optional<std::string> atomData, xsect;  // no value: the file is absent
    };
    const Case cases[] = {
        {"NoAtomData", std::nullopt, ironBlock},
        {"NoXSect", fe + oxygen, std::nullopt},
        {"MalformedHeaderBetweenRecords", oxygen + "2x 3\r\n" + fe, ironBlock},
        {"TruncatedRecord", oxygen + "26 9\r\n   FE\r\n", ironBlock},
        {"MalformedBlockHeader", fe + oxygen, ironBlock + "Co 2x\r\n\r\n\r\n" + ironBlock},
        {"EndInsideBlock", fe + oxygen, ironBlock + "Fe 26   2s1/2 1   0.846  0.9"},
        {"BadValueInBlock", fe + oxygen, "O   8   1s1/2 0   -1\r\n\r\n\r\n" + ironBlock},
        {"EmptyFiles", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.atomData) dir.write("ATOMDATA.ASC", *c.atomData);
        if (c.xsect) dir.write("XSECT.DAT", *c.xsect);
        const DataIndex index(DataFiles::inFolder(dir.path()));
        for (int z : {0, 8, 26, 29}) expectSameOutcome(index, z);
    }
}

TEST(DataIndex, LoadsReadNoFileAgain) {
    TempDir dir;
    for (const char* name : {"ATOMDATA.ASC", "XSECT.DAT"})
        std::filesystem::copy_file(kTestData / "example" / name, dir.path() / name);
    const DataIndex index(DataFiles::inFolder(dir.path()));
    std::filesystem::remove(dir.path() / "ATOMDATA.ASC");
    std::filesystem::remove(dir.path() / "XSECT.DAT");
    ElementLookup iron = index.load(26);
    ASSERT_TRUE(iron);
    EXPECT_EQ(iron.element->Orbitals.count(), 2u);
    EXPECT_EQ(index.load(29).missing, MissingData::AtomData);
}

}  // namespace
}  // namespace zarvel
