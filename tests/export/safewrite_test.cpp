// Whole-or-nothing writes: a new file, a replaced one, failures that leave nothing, and what
// stands at the path (a link, a device, a FIFO, a socket) kept as it is.
#include "export/safewrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/nodekinds.h"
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

// A link is written through: the target is replaced (its temporary file in the target's
// folder), the link stays a link, the link's folder gets nothing else.
TEST(SafeWrite, SymbolicLinksAreFollowedToTheTargetWhichIsReplaced) {
    test::TempDir dir;
    fs::create_directory(dir.path() / "links");
    fs::create_directory(dir.path() / "data");
    const fs::path target = dir.write("data/out.tsv", "old\n");
    ::chmod(target.c_str(), 0640);
    fs::create_symlink("../data/out.tsv", dir.path() / "links" / "first");
    fs::create_symlink("first", dir.path() / "links" / "second");  // a chain, relative
    ASSERT_TRUE(writeFileWhole(dir.path() / "links" / "second", "new\n"));
    EXPECT_EQ(contents(target), "new\n");
    EXPECT_EQ(test::fileKind(dir.path() / "links" / "first"), S_IFLNK);
    EXPECT_EQ(test::fileKind(dir.path() / "links" / "second"), S_IFLNK);
    EXPECT_EQ(entries(dir.path() / "links"), 2u);
    EXPECT_EQ(entries(dir.path() / "data"), 1u);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A dangling link creates its target, as '>' does.
    fs::create_symlink(dir.path() / "data" / "new.cif", dir.path() / "links" / "dangling");
    ASSERT_TRUE(writeFileWhole(dir.path() / "links" / "dangling", "x"));
    EXPECT_EQ(contents(dir.path() / "data" / "new.cif"), "x");
    EXPECT_EQ(test::fileKind(dir.path() / "links" / "dangling"), S_IFLNK);

    // A loop of links is refused and changes nothing.
    fs::create_symlink("loop-b", dir.path() / "loop-a");
    fs::create_symlink("loop-a", dir.path() / "loop-b");
    const WriteResult r = writeFileWhole(dir.path() / "loop-a", "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(std::strerror(ELOOP)), std::string::npos) << r.error;
    EXPECT_EQ(test::fileKind(dir.path() / "loop-a"), S_IFLNK);
    EXPECT_EQ(entries(dir.path()), 4u);
}

TEST(SafeWrite, FifoIsWrittenInPlaceAndStaysAFifo) {
    test::TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    test::FifoReader reader(fifo);
    const std::string text(200000, 'x');  // more than a pipe holds at once
    ASSERT_TRUE(writeFileWhole(fifo, text));
    EXPECT_EQ(reader.text(), text);
    EXPECT_EQ(test::fileKind(fifo), S_IFIFO);
    EXPECT_EQ(entries(dir.path()), 1u);
}

// A reader that goes away is a write error, not the end of the program (SIGPIPE).
TEST(SafeWrite, FifoWhoseReaderLeavesIsABrokenPipe) {
    test::TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    test::FifoReader reader(fifo, /*readNothing=*/true);
    const WriteResult r = writeFileWhole(fifo, std::string(1 << 20, 'x'));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "cannot write " + fifo.string() + ": " + std::strerror(EPIPE));
    EXPECT_EQ(test::fileKind(fifo), S_IFIFO);
}

TEST(SafeWrite, SocketIsOpenedAsTheShellWouldAndKept) {
    test::TempDir dir;
    const fs::path p = dir.path() / "socket";
    test::BoundSocket socket(p);
    ASSERT_TRUE(socket.bound());
    const WriteResult r = writeFileWhole(p, "x");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "cannot write " + p.string() + ": " + std::strerror(ENXIO));
    EXPECT_EQ(test::fileKind(p), S_IFSOCK);
    EXPECT_EQ(entries(dir.path()), 1u);
}

// The null and the full device made in the test's folder (never those of /dev): written in
// place, the full one's error reported, both still devices afterwards.
TEST(SafeWrite, DevicesAreWrittenInPlaceWithTheirErrors) {
    test::TempDir dir;
    const fs::path null = dir.path() / "null", full = dir.path() / "full";
    if (const std::string why = test::makeDevice(null, 1, 3); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(test::makeDevice(full, 1, 7), "");
    EXPECT_TRUE(writeFileWhole(null, "Z\tsymbol\n"));
    const WriteResult r = writeFileWhole(full, "Z\tsymbol\n");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, "cannot write " + full.string() + ": " + std::strerror(ENOSPC));
    EXPECT_EQ(test::fileKind(null), S_IFCHR);
    EXPECT_EQ(test::fileKind(full), S_IFCHR);
    // Through a link too.
    fs::create_symlink("full", dir.path() / "link");
    EXPECT_FALSE(writeFileWhole(dir.path() / "link", "x"));
    EXPECT_EQ(test::fileKind(full), S_IFCHR);
    EXPECT_EQ(entries(dir.path()), 3u);
}

std::vector<std::string> g_announced;
std::vector<bool> g_existed;
void recordTemporary(const char* path) {
    g_announced.push_back(path ? path : "");
    g_existed.push_back(path && fs::exists(path));
}

// The hook hears of the temporary file while it exists, and of its end.
TEST(SafeWrite, TemporaryFileIsAnnouncedAndItsEndToo) {
    test::TempDir dir;
    g_announced.clear();
    g_existed.clear();
    const TemporaryFileHook before = setTemporaryFileHook(recordTemporary);
    ASSERT_TRUE(writeFileWhole(dir.path() / "out.tsv", "x"));
    EXPECT_FALSE(writeFileWhole(dir.path() / "no-such-folder" / "out.tsv", "x"));
    setTemporaryFileHook(before);
    ASSERT_EQ(g_announced.size(), 2u);
    EXPECT_EQ(fs::path(g_announced[0]).parent_path(), dir.path());
    EXPECT_EQ(fs::path(g_announced[0]).filename().string().substr(0, 9), ".out.tsv.");
    EXPECT_TRUE(g_existed[0]);
    EXPECT_EQ(g_announced[1], "");
}

// A streamed file: pieces of every size (below, at and above its buffer) reach the temporary
// file, not the path, until commit; the old file stays whole meanwhile and after an
// abandoned write, which leaves no temporary file behind.
TEST(WholeFileWriter, StreamsIntoTheTemporaryFileAndRenamesItOnCommit) {
    test::TempDir dir;
    const fs::path p = dir.write("out.tsv", "old\n");
    std::string expected;
    {
        WholeFileWriter file(p);
        ASSERT_TRUE(file.status()) << file.status().error;
        std::ostream out(&file);
        for (std::size_t size : {std::size_t{1}, std::size_t{100}, std::size_t{1} << 16,
                                 std::size_t{3} << 16, std::size_t{7}}) {
            const std::string piece(size, static_cast<char>('a' + size % 26));
            out << piece;
            expected += piece;
        }
        out.put('\n');
        expected += '\n';
        ASSERT_TRUE(out.flush());
        EXPECT_EQ(contents(p), "old\n");
        EXPECT_EQ(entries(dir.path()), 2u);  // the temporary file beside it
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(contents(p), expected);
    EXPECT_EQ(entries(dir.path()), 1u);

    // Abandoned: the hook (which removes the file on a signal) hears of its start and end.
    g_announced.clear();
    g_existed.clear();
    const TemporaryFileHook before = setTemporaryFileHook(recordTemporary);
    {
        WholeFileWriter abandoned(p);
        std::ostream(&abandoned) << std::string(200000, 'x');
    }
    setTemporaryFileHook(before);
    ASSERT_EQ(g_announced.size(), 2u);
    EXPECT_TRUE(g_existed[0]);
    EXPECT_EQ(g_announced[1], "");
    EXPECT_EQ(contents(p), expected);
    EXPECT_EQ(entries(dir.path()), 1u);

    WholeFileWriter missing(dir.path() / "no-such-folder" / "out.tsv");
    EXPECT_FALSE(missing.status());
    std::ostream toMissing(&missing);
    toMissing << "x";
    EXPECT_TRUE(toMissing.fail() || !toMissing.flush());
    EXPECT_FALSE(missing.commit());
}

// A FIFO's text is held until commit, and gets nothing from a write that is abandoned.
TEST(WholeFileWriter, FifoGetsTheTextOnlyOnCommit) {
    test::TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    {
        test::FifoReader reader(fifo);
        {
            WholeFileWriter abandoned(fifo);
            std::ostream(&abandoned) << "never sent";
        }
        WholeFileWriter file(fifo);
        std::ostream(&file) << std::string(200000, 'y');
        ASSERT_TRUE(file.commit());
        EXPECT_EQ(reader.text(), std::string(200000, 'y'));
    }
    EXPECT_EQ(test::fileKind(fifo), S_IFIFO);
    EXPECT_EQ(entries(dir.path()), 1u);
}

}  // namespace
}  // namespace zarvel
