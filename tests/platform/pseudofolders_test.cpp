// The folders where no file dialog opens: the kernel's pseudo file systems.
#include "platform/base/pseudofolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/namedrow.h"
#include "common/tempdir.h"

namespace zarvel {
namespace {

struct FolderCase {
    const char* name;
    const char* path;
    bool pseudo;
};

class PseudoFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PseudoFolders, AreTheKernelsOnly) {
    EXPECT_EQ(onPseudoFileSystem(GetParam().path), GetParam().pseudo) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PseudoFolders,
    ::testing::Values(FolderCase{"Proc", "/proc", true}, FolderCase{"ProcFile", "/proc/kmsg", true},
                      FolderCase{"ProcMissing", "/proc/no-such-file.txt", true},
                      FolderCase{"Sys", "/sys/kernel", true},
                      FolderCase{"DevNull", "/dev/null", true},
                      FolderCase{"DotDotIntoProc", "/tmp/../proc/self", true},
                      FolderCase{"Root", "/", false}, FolderCase{"Tmp", "/tmp", false},
                      FolderCase{"LikeNamed", "/devices/x", false},
                      FolderCase{"ProcBelowAFolder", "/tmp/proc", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A link to /proc leads there; the link itself is removed with its folder, /proc untouched.
TEST(PseudoFolders, ALinkIntoProcIsFollowed) {
    test::TempDir dir;
    std::filesystem::create_directory_symlink("/proc", dir.path() / "kernel");
    EXPECT_TRUE(onPseudoFileSystem(dir.path() / "kernel" / "self"));
    EXPECT_FALSE(onPseudoFileSystem(dir.path()));
}

}  // namespace
}  // namespace zarvel
