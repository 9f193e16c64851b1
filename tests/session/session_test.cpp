// A long seeded random session on the main window: its invariants hold after every action.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/tempdir.h"
#include "common/workingdir.h"
#include "randomsession.h"

namespace zarvel {
namespace {

constexpr unsigned kDefaultSeed = 20261222u;

unsigned sessionSeed() {
    if (const char* s = std::getenv("ZARVEL_SESSION_SEED")) {
        if (std::string(s) == "time")
            return static_cast<unsigned>(
                std::chrono::steady_clock::now().time_since_epoch().count());
        return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    }
    return kDefaultSeed;
}

int sessionActions(int fallback) {
    const char* s = std::getenv("ZARVEL_SESSION_ACTIONS");
    return s ? std::atoi(s) : fallback;
}

TEST(RandomSession, InvariantsHoldAfterEveryAction) {
    const test::WorkingDirectory inData(ZARVEL_DATA_DIR);  // restored on every way out
    const unsigned seed = sessionSeed();
    const int actions = sessionActions(20000);
    RecordProperty("seed", std::to_string(seed));
    {
        ModalRecorder rec;
        TZarvel w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        test::RandomSession session(w, rec, seed);
        for (int i = 0; i < actions; ++i) {
            const std::string what = session.step();
            const std::string broken = session.checkInvariants();
            ASSERT_TRUE(broken.empty())
                << "seed " << seed << " (replay with ZARVEL_SESSION_SEED=" << seed << "), action "
                << i << " (" << what << "): " << broken;
            ASSERT_TRUE(rec.fatalStops().empty()) << "seed " << seed << ", action " << i;
            ASSERT_TRUE(w.isVisible()) << "seed " << seed << ", action " << i;
            if (rec.boxes().size() > 1000) rec.clear();
        }
        // The fixed seed's session is known to reach six curves and to delete them all;
        // other seeds need not.
        if (seed == kDefaultSeed && actions >= 20000) {
            EXPECT_EQ(session.maxCurves, 6u) << "seed " << seed;
            EXPECT_GT(session.emptied, 0) << "seed " << seed;
        }
    }
}

// Every window: Export, Save plot image, Copy, the Curves window and the Crystal dialog join
// the main window's actions, saving into a scratch folder. Fewer actions, as each of these
// costs a chart's redraw or a file.
TEST(RandomSession, EveryWindowKeepsItsInvariants) {
    const test::WorkingDirectory inData(ZARVEL_DATA_DIR);
    const unsigned seed = sessionSeed();
    const int actions = sessionActions(1500);
    RecordProperty("seed", std::to_string(seed));
    {
        const test::TempDir scratch;
        ModalRecorder rec;
        TZarvel w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        test::RandomSession session(w, rec, seed, /*allWindows=*/true, scratch.path());
        for (int i = 0; i < actions; ++i) {
            const std::string what = session.step();
            const std::string broken = session.checkInvariants();
            ASSERT_TRUE(broken.empty())
                << "seed " << seed << " (replay with ZARVEL_SESSION_SEED=" << seed << "), action "
                << i << " (" << what << "): " << broken;
            ASSERT_TRUE(rec.fatalStops().empty()) << "seed " << seed << ", action " << i;
            ASSERT_TRUE(w.isVisible()) << "seed " << seed << ", action " << i;
            if (rec.boxes().size() > 1000) rec.clear();
        }
        // The fixed seed's session saves files and shows crystal results; other seeds may not.
        if (seed == kDefaultSeed && actions >= 1500) {
            EXPECT_GT(session.saved, 50) << "seed " << seed;
            EXPECT_GT(session.crystalShown, 5) << "seed " << seed;
            EXPECT_GE(session.maxCurves, 4u) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace zarvel
