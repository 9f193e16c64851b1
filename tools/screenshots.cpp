// Takes the documentation's screenshots: the main window with Fe, Cu and Mo at 1.0 Å and at
// Cu Kα, the real-part plot dialog, the About box, the Crystal dialog, and with Fe, Cu and Se
// at Cu Kα every menu opened from the menu bar and the Export dialog. Run in the data folder
// under a real display (xcb); writes PNG files to argv[1].
#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <vector>

#include "app/crystaldialog.h"
#include "app/realplotdialog.h"
#include "app/zarvel.h"
#include "optics/ui/beampathwindow.h"
#include "platform/qt/modalhook.h"
#include "resources/controlids.h"

using namespace zarvel;

namespace {

// Answers the periodic table with one element and grabs the real-part dialog.
class Driver : public ModalHook {
  public:
    int next = 0;
    QString dir;
    int messageBox(const MessageBoxRequest&) override { return 1; }
    void qtDialog(QDialog& d) override {
        QApplication::processEvents();
        if (d.objectName() == "EXPORT") d.grab().save(dir + "/export-dialog.png");
        d.reject();
    }
    void modalDialog(ModalDialog& d) override {
        QApplication::processEvents();
        const std::string& name = d.dialogTemplate().name;
        if (name == "ELEMENTS") {
            if (next == 42) d.grab().save(dir + "/elements.png");
            d.clickControl(elementButtonId(next));
        } else if (name == "DELELEM") {
            d.grab().save(dir + "/delete.png");
            d.clickControl(kIdCancel);
        } else {
            d.grab().save(dir + "/about.png");
            d.clickControl(kIdOk);
        }
    }
};

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The menu bars of `w`: its own and the corner bar that holds Help.
std::vector<QMenuBar*> menuBars(const TZarvel& w) {
    std::vector<QMenuBar*> bars{w.menuBar()};
    if (auto* corner = qobject_cast<QMenuBar*>(w.menuBar()->cornerWidget(Qt::TopRightCorner)))
        bars.push_back(corner);
    return bars;
}

// Opens every menu of the bar in turn, as a click on its title would, and stacks the top of the
// window with the open menu painted where it popped up: one strip a menu, one picture.
QImage menuStrips(TZarvel& w) {
    std::vector<QImage> strips;
    const QPoint origin = w.mapToGlobal(QPoint(0, 0));
    for (QMenuBar* bar : menuBars(w)) {
        for (QAction* title : bar->actions()) {
            QMenu* menu = title->menu();
            if (!menu) continue;
            bar->setActiveAction(title);
            settle();
            const QImage window = w.grab().toImage();
            const QPoint at = menu->mapToGlobal(QPoint(0, 0)) - origin;
            // A menu at the right edge (Help) pops out past the window: the strip widens.
            QImage strip(std::max(window.width(), at.x() + menu->width()),
                         std::min(window.height(), at.y() + menu->height() + 12),
                         QImage::Format_RGB32);
            strip.fill(Qt::white);
            {
                QPainter p(&strip);
                p.drawImage(0, 0, window);
                p.drawPixmap(at, menu->grab());
            }
            strips.push_back(strip);
            menu->hide();
            bar->setActiveAction(nullptr);
            settle();
        }
    }
    int height = 0;
    int width = 0;
    for (const QImage& s : strips) {
        height += s.height();
        width = std::max(width, s.width());
    }
    QImage all(width, height, QImage::Format_RGB32);
    all.fill(Qt::white);
    QPainter p(&all);
    int y = 0;
    for (const QImage& s : strips) {
        p.drawImage(0, y, s);
        y += s.height();
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    Driver driver;
    driver.dir = dir;
    setModalHook(&driver);
    TZarvel w;
    w.show();
    QApplication::processEvents();
    w.grab().save(dir + "/main-start.png");
    for (int z : {26, 29, 42}) {
        driver.next = z;
        w.clickControl(cm_KylNew);
        QApplication::processEvents();
    }
    w.grab().save(dir + "/main-1.0A.png");
    w.clickControl(kaButtonId(5));  // Cu Kα
    QApplication::processEvents();
    w.grab().save(dir + "/main-CuKa.png");
    w.clickControl(cm_KylPlotF);  // Plot: the real-part plot, beside the main window
    settle();
    w.realPlot()->grab().save(dir + "/realplot.png");
    w.realPlot()->clickControl(kIdOk);
    w.clickControl(cm_KylDelE);  // Delete, cancelled
    w.menuAction(cm_KYLAbout)->trigger();
    setModalHook(nullptr);

    // The Crystal dialog at Mo Kα for the example of docs/crystal.md.
    w.clickControl(kaButtonId(7));
    w.menuAction(cm_ToolsCrystal)->trigger();
    CrystalDialog& crystal = *w.crystalDialog();
    crystal.move(w.geometry().topRight() + QPoint(16, 0));
    const std::pair<CrystalDialog::Field, const char*> fields[] = {
        {CrystalDialog::Field::Formula, "C12H10FeN2O4"},
        {CrystalDialog::Field::Z, "4"},
        {CrystalDialog::Field::CellVolume, "1854.2"},
        {CrystalDialog::Field::Thickness, "0.2"}};
    for (const auto& [field, text] : fields) crystal.field(field)->setText(text);
    QApplication::processEvents();
    crystal.grab().save(dir + "/crystal-dialog.png");
    crystal.close();

    // The Beam path window at Cu Kα with the layers it starts with (Kapton, air, a silicon
    // sensor) and an aluminium filter added.
    w.clickControl(kaButtonId(5));
    w.menuAction(cm_ToolsBeamPath)->trigger();
    BeamPathWindow& beam = *w.beamPathWindow();
    beam.layerTable()->insertRow(2);
    beam.layerTable()->setItem(2, 0, new QTableWidgetItem(QStringLiteral("Al")));
    beam.layerTable()->setItem(2, 1, new QTableWidgetItem(QStringLiteral("25 \u00b5m")));
    settle();
    beam.grab().save(dir + "/beam-path.png");
    beam.close();
    w.hide();

    // Fe, Cu and Se at Cu Kα: each menu from the menu bar, then File → Export… with TSV.
    setModalHook(&driver);
    TZarvel m;
    m.show();
    for (int z : {26, 29, 34}) {
        driver.next = z;
        m.clickControl(cm_KylNew);
        QApplication::processEvents();
    }
    m.clickControl(kaButtonId(5));
    settle();
    menuStrips(m).save(dir + "/menus.png");
    m.menuAction(cm_FileExport)->trigger();
    setModalHook(nullptr);
    return 0;
}
