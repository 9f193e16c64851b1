// The DATASET reader: name, description and revision lines, and the text that names the set.
#include "element/dataset.h"

#include <gtest/gtest.h>

#include <ostream>

#include "common/tempdir.h"

namespace zarvel {
namespace {

struct FileCase {
    const char* name;
    const char* content;  ///< the DATASET file; nullptr: none
    const char* setName;  ///< nullptr: the folder's path
    const char* description;
    const char* revision;
    const char* text;  ///< dataSetText; nullptr: the folder's path
    friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class DataSetFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(DataSetFile, ReadsEachLine) {
    const FileCase& c = GetParam();
    test::TempDir dir;
    if (c.content) dir.write("DATASET", c.content);
    const DataSetInfo set = readDataSet(dir.path());
    const std::string folder = dir.path().lexically_normal().string();
    EXPECT_EQ(set.name, c.setName ? c.setName : folder);
    EXPECT_EQ(set.description, c.description);
    EXPECT_EQ(set.revision, c.revision);
    EXPECT_EQ(dataSetText(set), c.text ? c.text : folder);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DataSetFile,
    ::testing::Values(
        FileCase{"NoFile", nullptr, nullptr, "", "", nullptr},
        FileCase{"NameOnly", "my-set\n", "my-set", "", "", "my-set"},
        FileCase{"NameAndDescription", "kissel-pratt\nthe default term\n", "kissel-pratt",
                 "the default term", "", "kissel-pratt (the default term)"},
        FileCase{"WithRevision", "kissel-pratt\nthe default term\n2026-12-22 from xraylib 4.0.0\n",
                 "kissel-pratt", "the default term", "2026-12-22 from xraylib 4.0.0",
                 "kissel-pratt (the default term), revision 2026-12-22 from xraylib 4.0.0"},
        FileCase{"CrLfAndBlanks", " set \r\n\tterm \r\n 2026-12-22 from x \r\n", "set", "term",
                 "2026-12-22 from x", "set (term), revision 2026-12-22 from x"},
        FileCase{"RevisionWithoutDescription", "set\n\n2026-12-22 from x\n", "set", "",
                 "2026-12-22 from x", "set, revision 2026-12-22 from x"},
        FileCase{"BlankNameIsTheFolder", "  \ndescription\n", nullptr, "", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
