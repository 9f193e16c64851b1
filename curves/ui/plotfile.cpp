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
        // The screen's resolution, so that text keeps its on-screen size in pixels (at the
        // generator's default 72 dpi a 9 pt font would shrink from 12 px to 9).
        svg.setResolution(w.logicalDpiX());
        svg.setTitle("Zarvel – Curves");
        QPainter p(&svg);
        w.render(&p);
    } else if (!w.grab().save(&buffer, "PNG")) {
        error = "The PNG image could not be written";
        return false;
    }
    // The same rules as every other save (whole or not at all, a link followed, a device
    // written in place, a folder that takes no file named); the message box names the file.
    const std::string file = QFile::encodeName(path).toStdString();
    const WriteResult written =
        writeFileWhole(file, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (!written) {
        const std::string prefix = "cannot write " + file + ": ";
        const std::string& e = written.error;
        error = QString::fromStdString(e.starts_with(prefix) ? e.substr(prefix.size()) : e);
        return false;
    }
    return true;
}

}  // namespace zarvel
