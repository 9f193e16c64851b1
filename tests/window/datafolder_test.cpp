// The window's data folder: which folder is read, and the message for a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/tempdir.h"
#include "common/workingdir.h"
#include "window/datafolder.h"

namespace zarvel {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A folder with the files named (empty stand-ins: only their presence counts here).
struct Folder {
    explicit Folder(std::initializer_list<const char*> names) {
        for (const char* n : names) dir.write(n, "");
    }
    test::TempDir dir;
};

TEST(DataFolder, GivenFolderWinsAndIsMadeAbsolute) {
    Folder here({"ATOMDATA.ASC", "XSECT.DAT"}), given({"ATOMDATA.ASC", "XSECT.DAT"});
    const test::WorkingDirectory in(here.dir.path());
    const fs::path relative = fs::relative(given.dir.path(), here.dir.path());
    const DataFolder f = chooseDataFolder(relative, "/nowhere");
    EXPECT_EQ(f.dir, fs::canonical(given.dir.path()));
    EXPECT_EQ(f.files().atomData, f.dir / "ATOMDATA.ASC");
}

// Without --data: the working directory when it holds either file (its files by bare name),
// else the installed folder when it holds both, else the working directory.
TEST(DataFolder, WorkingDirectoryThenTheInstalledOne) {
    Folder installed({"ATOMDATA.ASC", "XSECT.DAT"}), half({"XSECT.DAT"}), none({});
    {
        const test::WorkingDirectory in(half.dir.path());
        const DataFolder f = chooseDataFolder({}, installed.dir.path());
        EXPECT_TRUE(f.dir.empty());
        EXPECT_EQ(f.files().atomData, fs::path("ATOMDATA.ASC"));
        EXPECT_EQ(f.shownPath(), fs::current_path());
    }
    const test::WorkingDirectory in(none.dir.path());
    EXPECT_EQ(chooseDataFolder({}, installed.dir.path()).dir, installed.dir.path());
    EXPECT_TRUE(chooseDataFolder({}, half.dir.path()).dir.empty()) << "needs both files";
    EXPECT_TRUE(chooseDataFolder({}, {}).dir.empty());
}

TEST(DataFolder, MissingFilesAreNamedWithTheFolderAndTheWayOut) {
    Folder both({"ATOMDATA.ASC", "XSECT.DAT"}), noXsect({"ATOMDATA.ASC"}), none({});
    EXPECT_EQ(missingDataFilesText({both.dir.path()}), "");

    const std::string one = missingDataFilesText({noXsect.dir.path()});
    EXPECT_TRUE(contains(one, "XSECT.DAT was not found in " + noXsect.dir.path().string() + "."))
        << one;
    EXPECT_FALSE(contains(one, "ATOMDATA.ASC")) << one;
    EXPECT_TRUE(contains(one, "--data DIR")) << one;

    const test::WorkingDirectory in(none.dir.path());
    const std::string two = missingDataFilesText({});
    EXPECT_TRUE(contains(two, "ATOMDATA.ASC was not found in " + fs::current_path().string()))
        << two;
    EXPECT_TRUE(contains(two, "XSECT.DAT was not found in")) << two;
}

TEST(DataFolder, TextNamesTheDataSetAndItsFolder) {
    Folder own({"ATOMDATA.ASC", "XSECT.DAT"});
    own.dir.write("DATASET", "my-set\nA set of my own\n");
    EXPECT_EQ(dataFolderText({own.dir.path()}),
              "my-set (A set of my own)\n  in " + own.dir.path().string());
    Folder unnamed({"ATOMDATA.ASC", "XSECT.DAT"});
    EXPECT_EQ(dataFolderText({unnamed.dir.path()}),
              unnamed.dir.path().string() + "\n  in " + unnamed.dir.path().string());
}

}  // namespace
}  // namespace zarvel
