// Saving plot images as PNG and SVG.
#include "export/qt/imagefiles.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cstring>
#include <utility>

#include "export/qt/vectordc.h"

namespace zarvel {

namespace {

// QSvgGenerator states the canvas in millimetres, which readers turn into pixels at their
// own resolution (Qt's at 90 dpi); the plot's size in pixels says exactly what it is.
void setPixelSize(QByteArray& svg, QSize size) {
    const qsizetype start = svg.indexOf("<svg");
    const qsizetype end = start < 0 ? -1 : svg.indexOf('>', start);
    for (auto [name, value] : {std::pair{"width=\"", size.width()}, {"height=\"", size.height()}}) {
        const qsizetype at = end < 0 ? -1 : svg.indexOf(name, start);
        if (at < 0 || at > end) continue;
        const qsizetype from = at + qsizetype(std::strlen(name));
        const qsizetype to = svg.indexOf('"', from);
        if (to < 0 || to > end) continue;
        svg.replace(from, to - from, QByteArray::number(value));
    }
}

}  // namespace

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
    setPixelSize(bytes, size);
    return bytes;
}

WriteResult saveSvg(const PaintRoutine& paint, QSize size, const std::filesystem::path& path,
                    const std::string& title, const std::string& description) {
    const QByteArray bytes = renderSvg(paint, size, title, description);
    return writeFileWhole(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

}  // namespace zarvel
