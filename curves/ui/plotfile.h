// Writing a widget's picture to a PNG or SVG file.
#pragma once

#include <QString>

class QWidget;

namespace zarvel {

/// Writes what `w` shows to `path`: SVG (QSvgGenerator) if the name ends in ".svg", PNG
/// otherwise, at the widget's size in device pixels (SVG at the screen's resolution, so that
/// text keeps its on-screen size). Returns false with the reason in `error` (a folder that
/// does not exist, a folder that takes no file, no permission, a full disk); an existing
/// file is replaced only once the new one is complete (writeFileWhole).
bool savePicture(QWidget& w, const QString& path, QString& error);

}  // namespace zarvel
