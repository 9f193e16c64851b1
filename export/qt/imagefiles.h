// Saving plot images: PNG from a pixel buffer, SVG from a paint routine through a vector
// painter. Both are written whole or not at all.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <filesystem>
#include <functional>
#include <string>

#include "export/safewrite.h"
#include "platform/base/devicecontext.h"

namespace zarvel {

/// A routine that draws a plot on any device context.
using PaintRoutine = std::function<void(DeviceContext&)>;

/// `image` as PNG, pixel for pixel, at `path`. Fails with the reason when the image cannot be
/// encoded or the file not written.
WriteResult savePng(const QImage& image, const std::filesystem::path& path);

/// The SVG document of what `paint` draws on a `size` (device pixels) canvas, through a
/// QPainter on a QSvgGenerator; `title` and `description` (for example the program, version
/// and data set) go into the document's title and desc elements.
QByteArray renderSvg(const PaintRoutine& paint, QSize size, const std::string& title = {},
                     const std::string& description = {});

/// renderSvg written to `path`.
WriteResult saveSvg(const PaintRoutine& paint, QSize size, const std::filesystem::path& path,
                    const std::string& title = {}, const std::string& description = {});

}  // namespace zarvel
