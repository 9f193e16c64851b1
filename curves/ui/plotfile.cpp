// PNG and SVG output of the Curves plots.
#include "curves/ui/plotfile.h"

#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWidget>

namespace zarvel {

bool savePicture(QWidget& w, const QString& path, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(w.size());
        svg.setViewBox(QRect(QPoint(0, 0), w.size()));
        // The screen's resolution, so that text keeps its on-screen size in pixels (at the
        // generator's default 72 dpi a 9 pt font would shrink from 12 px to 9).
        svg.setResolution(w.logicalDpiX());
        svg.setTitle("Zarvel – Curves");
        QPainter p(&svg);
        w.render(&p);
    } else if (!w.grab().save(&file, "PNG")) {
        error = "The PNG image could not be written";
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace zarvel
