// Takes the documentation's screenshots: the main window with Fe, Cu and Mo at 1.0 Å and at
// Cu Kα, the real-part plot dialog, the About box and the Crystal dialog. Run in the data
// folder; writes PNG files to argv[1].
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include "app/crystaldialog.h"
#include "app/zarvel.h"
#include "platform/modalhook.h"
#include "resources/controlids.h"

using namespace zarvel;

namespace {

// Answers the periodic table with one element and grabs the real-part dialog.
class Driver : public ModalHook {
  public:
    int next = 0;
    QString dir;
    int messageBox(const MessageBoxRequest&) override { return 1; }
    void modalDialog(ModalDialog& d) override {
        QApplication::processEvents();
        const std::string& name = d.dialogTemplate().name;
        if (name == "FREALPLOT") {
            d.grab().save(dir + "/realplot.png");
            d.clickControl(kIdOk);
        } else if (name == "ELEMENTS") {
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
    w.clickControl(cm_KylPlotF);  // Plot
    w.clickControl(cm_KylDelE);   // Delete, cancelled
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
    return 0;
}
