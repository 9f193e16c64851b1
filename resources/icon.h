// The program's icon ZARVEL_ICON: 32 x 32 pixels, 16-colour palette.
#pragma once

#include <QIcon>

namespace zarvel {

/// f' and f'' curves across an absorption edge with the wavelength marker.
QIcon zarvelIcon();
/// The same picture as an image (32 x 32).
QImage zarvelIconImage();

}  // namespace zarvel
