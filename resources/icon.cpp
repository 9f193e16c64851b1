// The program's icon, read from its XPM picture.
#include "resources/icon.h"

#include <QImage>
#include <QPixmap>

namespace zarvel {

namespace {
// XPM is C source; the same file can be installed as the desktop icon.
#include "resources/zarvel.xpm"
}  // namespace

QImage zarvelIconImage() {
    return QImage(zarvel_xpm);
}

QIcon zarvelIcon() {
    return QIcon(QPixmap::fromImage(zarvelIconImage()));
}

}  // namespace zarvel
