// Save plot image of the main window's and the real-part dialog's plots.
#include "app/plotimage.h"

#include <QFile>

#include "export/datasource.h"
#include "platform/qt/filedialogs.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/plotcanvas.h"

namespace zarvel {

bool savePlotImage(QWidget* owner, const PlotCanvas& canvas, const PaintRoutine& paintFresh,
                   const QString& suggestedBaseName, const QString& title) {
    SaveFileRequest ask;
    ask.owner = owner;
    ask.caption = QStringLiteral("Save plot image");
    ask.suggestedName = suggestedBaseName + QStringLiteral(".png");
    ask.filters = {QStringLiteral("PNG image (*.png)"), QStringLiteral("SVG image (*.svg)")};
    const std::optional<QString> path = chooseSaveFile(ask);
    if (!path) return false;
    const std::filesystem::path file(QFile::encodeName(*path).toStdString());
    const WriteResult written = path->endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)
                                    ? saveSvg(paintFresh, canvas.buffer().size(), file,
                                              title.toStdString(), "Zarvel " + zarvelVersion())
                                    : savePng(canvas.buffer(), file);
    if (!written) {
        messageBox(owner, QString::fromStdString(written.error),
                   QStringLiteral("Save plot image failed"), MessageIcon::Stop);
        return false;
    }
    rememberSavedFile(*path);
    return true;
}

}  // namespace zarvel
