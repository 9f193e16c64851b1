// A whole session in a folder holding only the two data files creates and changes nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/tempdir.h"
#include "common/workingdir.h"
#include "randomsession.h"
#include "resources/controlids.h"

namespace zarvel {
namespace {

namespace fs = std::filesystem;

// Every file below `dir` with its contents.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[fs::relative(e.path(), dir).string()] = s.str();
    }
    return files;
}

TEST(NoWrite, SessionLeavesItsFolderUntouched) {
    test::TempDir dir;
    fs::copy_file(fs::path(ZARVEL_DATA_DIR) / "ATOMDATA.ASC", dir.path() / "ATOMDATA.ASC");
    fs::copy_file(fs::path(ZARVEL_DATA_DIR) / "XSECT.DAT", dir.path() / "XSECT.DAT");
    const auto before = snapshot(dir.path());
    {
        const test::WorkingDirectory inDir(dir.path());  // restored on every way out
        ModalRecorder rec;
        TZarvel w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const test::TempDir scratch;  // where Export and the image saves go
        test::RandomSession session(w, rec, 7u, /*allWindows=*/true, scratch.path());
        for (int i = 0; i < 500; ++i) session.step();
        w.clickControl(kIdCancel);  // Done
    }
    EXPECT_EQ(snapshot(dir.path()), before);
}

}  // namespace
}  // namespace zarvel
