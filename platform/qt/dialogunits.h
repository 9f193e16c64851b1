// Rectangles in dialog units as Qt rectangles of device pixels.
#pragma once

#include <QRect>

#include "platform/base/dialogtemplate.h"

namespace zarvel {

inline QRect duToPixels(const DuRect& r) {
    return QRect(duToPixels(r.x), duToPixels(r.y), duToPixels(r.width), duToPixels(r.height));
}

}  // namespace zarvel
