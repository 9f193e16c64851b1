// Saving plot images as PNG and SVG.
#include "export/qt/imagefiles.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include "export/qt/vectordc.h"

namespace zarvel {

WriteResult savePng(const QImage& image, const std::filesystem::path& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {false, "cannot write " + path.string() + ": the image could not be encoded as PNG"};
    return writeFileWhole(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QByteArray renderSvg(const PaintRoutine& paint, QSize size, const std::string& title,
                     const std::string& description) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);  // one device pixel is one CSS pixel
    svg.setTitle(QString::fromStdString(title));
    svg.setDescription(QString::fromStdString(description));
    {
        QPainter painter(&svg);
        VectorDC dc(painter);
        paint(dc);
    }
    return bytes;
}

WriteResult saveSvg(const PaintRoutine& paint, QSize size, const std::filesystem::path& path,
                    const std::string& title, const std::string& description) {
    const QByteArray bytes = renderSvg(paint, size, title, description);
    return writeFileWhole(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace zarvel
