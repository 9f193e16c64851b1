// Whole-or-nothing writes: a new file, a replaced one, failures that leave nothing, and what
// stands at the path (a link, a device, a FIFO, a socket) kept as it is.
#include "export/safewrite.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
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

struct stat statOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
}

// A file of one name is replaced by a new one, never rewritten in place, its permissions
// carried over; a file of two names (a hard link) is written in place, so that both names
// show the new text, as '>' leaves them.
TEST(SafeWrite, ReplacesAFileOfOneNameWholeAndWritesHardLinksInPlace) {
    test::TempDir dir;
    const fs::path p = dir.write("out.cif", "old text that is longer than the new one\n");
    ::chmod(p.c_str(), 0640);
    const ino_t before = statOf(p).st_ino;
    ASSERT_TRUE(writeFileWhole(p, "new\n"));
    EXPECT_EQ(contents(p), "new\n");
    EXPECT_NE(statOf(p).st_ino, before);
    EXPECT_EQ(statOf(p).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir.path()), 1u);

    fs::create_hard_link(p, dir.path() / "link");
    const ino_t linked = statOf(p).st_ino;
    ASSERT_TRUE(writeFileWhole(p, "newer, and longer than before\n"));
    EXPECT_EQ(contents(dir.path() / "link"), "newer, and longer than before\n");
    ASSERT_TRUE(writeFileWhole(dir.path() / "link", "x\n"));
    EXPECT_EQ(contents(p), "x\n");
    EXPECT_EQ(statOf(p).st_ino, linked);
    EXPECT_EQ(statOf(p).st_nlink, 2u);
    EXPECT_EQ(statOf(p).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(dir.path()), 2u);

    // Streamed: nothing reaches the file until a piece is full, so an abandoned write of
    // less leaves it as it was.
    {
        WholeFileWriter abandoned(p);
        ASSERT_TRUE(abandoned.status()) << abandoned.status().error;
        std::ostream(&abandoned) << "never written";
    }
    EXPECT_EQ(contents(dir.path() / "link"), "x\n");
}

// Runs `write` in a child process as an unprivileged user (nobody when the tests run as
// root, else the tests' own user) and returns what it reports.
std::string asUnprivileged(uid_t user, gid_t group, const std::function<std::string()>& write) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string report;
        if (::geteuid() != user &&
            (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0))
            report = std::string("cannot become the user: ") + std::strerror(errno);
        else
            report = write();
        if (::write(pipeFds[1], report.data(), report.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return report;
}

// As '>' would: a file its user may not write is refused with the system's reason and left
// as it is; a file the user may write in a folder that takes no new file is written in
// place. Run as an unprivileged user, for whom the modes hold (root writes any of them, as
// its '>' does: see the next test).
TEST(SafeWrite, RefusesWhatTheShellRefusesForTheSameUser) {
    test::TempDir dir;
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    ::chmod(dir.path().c_str(), 0755);
    fs::create_directory(dir.path() / "shut");
    const fs::path readOnly = dir.write("read-only.tsv", "old\n");
    const fs::path inShut = dir.write("shut/open.tsv", "old\n");
    for (const fs::path& p : {dir.path(), dir.path() / "shut", readOnly, inShut})
        ASSERT_EQ(::chown(p.c_str(), user, group), 0);
    ::chmod(readOnly.c_str(), 0444);
    ::chmod(inShut.c_str(), 0644);
    ::chmod((dir.path() / "shut").c_str(), 0555);
    const std::string report = asUnprivileged(user, group, [&] {
        std::string r;
        const WriteResult refused = writeFileWhole(readOnly, "new\n");
        if (refused ||
            refused.error != "cannot write " + readOnly.string() + ": " + std::strerror(EACCES))
            r += "read-only file: '" + refused.error + "'; ";
        if (const WriteResult w = writeFileWhole(inShut, "new\n"); !w) r += w.error + "; ";
        return r;
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(contents(readOnly), "old\n");
    EXPECT_EQ(contents(inShut), "new\n");
    EXPECT_EQ(statOf(inShut).st_uid, user);
    EXPECT_EQ(entries(dir.path()), 2u);
    EXPECT_EQ(entries(dir.path() / "shut"), 1u);
}

// Run by root, a file of another user keeps its owner, group and mode (the temporary file
// is given them), and a read-only file is written, as root's '>' writes it.
TEST(SafeWrite, KeepsTheOwnerGroupAndModeOfAnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to make";
    test::TempDir dir;
    const fs::path theirs = dir.write("theirs.tsv", "old\n");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ::chmod(theirs.c_str(), 0640);
    ASSERT_TRUE(writeFileWhole(theirs, "new\n"));
    EXPECT_EQ(contents(theirs), "new\n");
    const struct stat st = statOf(theirs);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const fs::path readOnly = dir.write("read-only.tsv", "old\n");
    ::chmod(readOnly.c_str(), 0444);
    ASSERT_TRUE(writeFileWhole(readOnly, "new\n"));
    EXPECT_EQ(contents(readOnly), "new\n");
    EXPECT_EQ(statOf(readOnly).st_mode & 07777, 0444u);
    EXPECT_EQ(entries(dir.path()), 2u);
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

// A FIFO is opened at once, as '>' opens it before the command runs: an abandoned write
// still gives its reader the end of the file (nothing written, as less than a piece came),
// and a committed one streams its text through it.
TEST(WholeFileWriter, FifoIsOpenedAtOnceAndStreamed) {
    test::TempDir dir;
    const fs::path fifo = dir.path() / "pipe";
    {
        test::FifoReader reader(fifo);
        {
            WholeFileWriter abandoned(fifo);
            ASSERT_TRUE(abandoned.status());
            std::ostream(&abandoned) << "never sent";
        }
        EXPECT_EQ(reader.text(), "");
    }
    fs::remove(fifo);
    {
        test::FifoReader reader(fifo);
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
