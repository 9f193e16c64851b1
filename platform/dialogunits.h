// Conversion of dialog units to device pixels: two pixels per unit each way.
#pragma once

#include <QRect>

#include "platform/dialogtemplate.h"

namespace zarvel {

inline constexpr int kPixelsPerDialogUnit = 2;

/// Dialog units to pixels, either direction.
constexpr int duToPixels(int du) {
    return du * kPixelsPerDialogUnit;
}

inline QRect duToPixels(const DuRect& r) {
    return QRect(duToPixels(r.x), duToPixels(r.y), duToPixels(r.width), duToPixels(r.height));
}

}  // namespace zarvel
