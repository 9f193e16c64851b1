// Shown template windows and their pixels for the widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <memory>
#include <ostream>

#include "platform/qt/dialogwindow.h"

namespace zarvel::test {

/// A shown window of template `tmpl`, exposed by the platform.
inline std::unique_ptr<ModelessDialog> showWindow(const DialogTemplate& tmpl) {
    auto w = std::make_unique<ModelessDialog>(tmpl);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

inline const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kDarkRed(128, 0, 0),
    kDarkBlue(0, 0, 128);

inline QColor pixel(const QImage& img, int x, int y) {
    return img.pixelColor(x, y);
}

}  // namespace zarvel::test

// Colours in failure messages as (r, g, b).
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}
