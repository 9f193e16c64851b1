// A long seeded random session on the main window: its invariants hold after every action.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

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

int sessionActions() {
    const char* s = std::getenv("ZARVEL_SESSION_ACTIONS");
    return s ? std::atoi(s) : 20000;
}

TEST(RandomSession, InvariantsHoldAfterEveryAction) {
    const test::WorkingDirectory inData(ZARVEL_DATA_DIR);  // restored on every way out
    const unsigned seed = sessionSeed();
    const int actions = sessionActions();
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

}  // namespace
}  // namespace zarvel
