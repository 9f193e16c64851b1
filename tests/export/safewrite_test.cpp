// Whole-or-nothing writes: a new file, a replaced one, and failures that leave nothing.
#include "export/safewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "common/tempdir.h"

namespace zarvel {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::size_t entries(const fs::path& dir) {
    return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(SafeWrite, WritesANewFileWithTheUsualPermissions) {
    test::TempDir dir;
    const fs::path p = dir.path() / "values.tsv";
    ASSERT_TRUE(writeFileWhole(p, "Z\tsymbol\n26\tFe\n"));
    EXPECT_EQ(contents(p), "Z\tsymbol\n26\tFe\n");
    EXPECT_EQ(entries(dir.path()), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

// The old file is replaced by a new one, never rewritten in place: a second name of the old
// file (a hard link) still shows the old text, and the old permissions carry over.
TEST(SafeWrite, ReplacesAnExistingFileOnlyByTheCompleteNewOne) {
    test::TempDir dir;
    const fs::path p = dir.write("out.cif", "old text that is longer than the new one\n");
    ::chmod(p.c_str(), 0640);
    fs::create_hard_link(p, dir.path() / "link");
    ASSERT_TRUE(writeFileWhole(p, "new\n"));
    EXPECT_EQ(contents(p), "new\n");
    EXPECT_EQ(contents(dir.path() / "link"), "old text that is longer than the new one\n");
    EXPECT_EQ(entries(dir.path()), 2u);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SafeWrite, MissingFolderGivesTheSystemsReasonAndLeavesNothing) {
    test::TempDir dir;
    const fs::path p = dir.path() / "no-such-folder" / "out.tsv";
    const WriteResult r = writeFileWhole(p, "x");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "cannot write " + p.string() + ": " + std::strerror(ENOENT));
    EXPECT_EQ(entries(dir.path()), 0u);
}

// A folder that exists but takes no new file (/proc, whose ENOENT alone would say that the
// folder is missing; /sys, which refuses even root): the message names the folder.
TEST(SafeWrite, FolderThatTakesNoFileIsNamed) {
    for (const char* folder : {"/proc", "/sys"}) {
        if (!fs::is_directory(folder)) continue;
        const fs::path p = fs::path(folder) / "zarvel-out.tsv";
        const WriteResult r = writeFileWhole(p, "x");
        ASSERT_FALSE(r) << folder;
        EXPECT_EQ(r.error.rfind("cannot write " + p.string() + ": the folder " + folder +
                                    " takes no new file (",
                                0),
                  0u)
            << r.error;
    }
}

// A folder in the way: the rename fails, the temporary file goes, the folder stays.
TEST(SafeWrite, FolderAtThePathIsLeftAloneAndNoTemporaryRemains) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "taken");
    dir.write("taken/inside", "kept");
    const WriteResult r = writeFileWhole(dir.path() / "taken", "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(std::strerror(EISDIR)), std::string::npos) << r.error;
    EXPECT_EQ(entries(dir.path()), 1u);
    EXPECT_EQ(contents(dir.path() / "taken" / "inside"), "kept");
}

}  // namespace
}  // namespace zarvel
