// PNG and SVG output of the Curves plots.
#include "curves/ui/plotfile.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

#include "export/safewrite.h"

namespace zarvel {

bool savePicture(QWidget& w, const QString& path, QString& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(w.size());
        svg.setViewBox(QRect(QPoint(0, 0), w.size()));
        svg.setTitle("Zarvel – Curves");
        QPainter p(&svg);
        w.render(&p);
    } else if (!w.grab().save(&buffer, "PNG")) {
        error = "The PNG image could not be written";
        return false;
    }
    // The same rules as every other save: a link followed, a device written in place.
    const WriteResult written =
        writeFileWhole(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written) {
        error = QString::fromStdString(written.error);
        return false;
    }
    return true;
}

}  // namespace zarvel
