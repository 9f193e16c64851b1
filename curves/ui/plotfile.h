// Writing a widget's picture to a PNG or SVG file.
#pragma once

#include <QString>

class QWidget;

namespace zarvel {

/// Writes what `w` shows to `path`: SVG (QSvgGenerator) if the name ends in ".svg", PNG
/// otherwise, at the widget's size in device pixels. Returns false with the system's reason
/// in `error` (a folder that does not exist, no permission, a full disk); an existing file
/// is replaced only once the new one is complete.
bool savePicture(QWidget& w, const QString& path, QString& error);

}  // namespace zarvel
