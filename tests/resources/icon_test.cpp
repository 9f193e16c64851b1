// The program's icon: its size and its 16-colour palette.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "resources/icon.h"

namespace zarvel {
namespace {

TEST(Icon, Is32By32WithAtMostSixteenColours) {
    const QImage img = zarvelIconImage();
    ASSERT_EQ(img.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) colours.insert(img.pixel(x, y));
    EXPECT_LE(colours.size(), 16u);
    EXPECT_GT(colours.size(), 2u);
    EXPECT_FALSE(zarvelIcon().isNull());
}
}  // namespace
}  // namespace zarvel
