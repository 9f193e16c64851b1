// The main window's File, Edit and View menus, driven through the real window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPushButton>

#include "app/exportdialog.h"
#include "app/realplotdialog.h"
#include "common/nodekinds.h"
#include "common/tempdir.h"
#include "curves/range.h"
#include "curves/ui/curvescharts.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/legendview.h"
#include "curves/ui/plotview.h"
#include "element/atomdata.h"
#include "export/laue.h"
#include "export/refinementformats.h"
#include "export/tableformats.h"
#include "platform/qt/plotcanvas.h"
#include "window/fieldtext.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using test::TempDir;
using test::WindowTest;

std::string fileText(const std::filesystem::path& p) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<none>");
}

class Menus : public WindowTest {
  protected:
    /// Fe and Cu at Cu Kα, Fe current.
    void feAndCuAtCuKa() {
        add(26);
        add(29);
        w->clickControl(curveButtonId(0));
        w->clickControl(kaButtonId(5));
    }
    /// The rows of Fe and Cu at the window's wavelength, from elements of our own.
    std::vector<DispersionRow> expectedRows(bool totalMu = false) {
        const DataFiles files = DataFiles::inFolder(ZARVEL_DATA_DIR);
        m_fe = NewElement(26, files);
        m_cu = NewElement(29, files);
        TElement* els[] = {m_fe.get(), m_cu.get()};
        const double wave[] = {w->state().Wave};
        return dispersionRows(els, wave, {}, totalMu);
    }
    DataSource source() const { return readDataSource(ZARVEL_DATA_DIR); }
    void key(Qt::Key k) {
        w->setControlFocus(cm_KylNew);
        QTest::keyClick(w.get(), k, Qt::ControlModifier);
    }
    QString clipboard() const { return QApplication::clipboard()->text(); }
    /// Opens Export (Ctrl+S) and lets `drive` act on the dialog.
    void exportWith(std::function<void(ExportDialog&)> drive) {
        rec.onQtDialog([drive](QDialog& d) {
            auto* e = qobject_cast<ExportDialog*>(&d);
            ASSERT_NE(e, nullptr);
            drive(*e);
        });
        key(Qt::Key_S);
    }
    TempDir dir;

  private:
    std::unique_ptr<TElement> m_fe, m_cu;
};

TEST_F(Menus, ItemsThatActOnCurvesWaitForTheFirst) {
    const int onCurves[] = {cm_FileExport, cm_FileSaveImage, cm_EditCopyValues, cm_EditCopyDisp,
                            cm_EditCopyCif};
    for (int id : onCurves) EXPECT_FALSE(w->menuAction(id)->isEnabled()) << id;
    EXPECT_TRUE(w->menuAction(cm_ViewCurves)->isEnabled());
    EXPECT_TRUE(w->menuAction(cm_FileExit)->isEnabled());
    add(26);
    for (int id : onCurves) EXPECT_TRUE(w->menuAction(id)->isEnabled()) << id;
    rec.onDialog([](ModalDialog& d) { d.clickControl(deleteButtonId(0)); });
    w->clickControl(cm_KylDelE);
    for (int id : onCurves) EXPECT_FALSE(w->menuAction(id)->isEnabled()) << id;
    w->menuAction(cm_FileExit)->trigger();
    EXPECT_TRUE(w->hasEnded());
}

TEST_F(Menus, CtrlCCopiesTheValuesAsTsvColumns) {
    feAndCuAtCuKa();
    const QString fpp = text(cm_KylFPP);
    QApplication::clipboard()->clear();
    key(Qt::Key_C);
    EXPECT_EQ(clipboard().toStdString(), writeTsv(expectedRows()));
    const QStringList lines = clipboard().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn");
    EXPECT_TRUE(lines[1].startsWith("26\tFe\t1.54051\t8.04826\t")) << lines[1].toStdString();
    EXPECT_EQ(lines[2].split('\t').size(), 7);
    // From an entry field: its selection when it has one, else the values.
    w->setControlFocus(cm_KylLam);
    w->edit(cm_KylLam)->selectAll();
    QTest::keyClick(w->edit(cm_KylLam), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "1.54051");
    w->edit(cm_KylLam)->deselect();
    QTest::keyClick(w->edit(cm_KylLam), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard().toStdString(), writeTsv(expectedRows()));
    // The window's own values stay those of its current curve, Fe.
    EXPECT_EQ(text(cm_KylElem), "Fe");
    EXPECT_EQ(text(cm_KylFPP), fpp);
    EXPECT_EQ(formatField(w->state().Elem->TheElem().FPP, 3), fpp.toStdString());
}

TEST_F(Menus, CopyDispAndCifLoopPutExportsText) {
    feAndCuAtCuKa();
    w->menuAction(cm_EditCopyDisp)->trigger();
    EXPECT_EQ(clipboard().toStdString(), writeShelxlDisp(expectedRows(true), source()));
    EXPECT_TRUE(clipboard().contains("\nDISP $Fe ") && clipboard().contains("\nDISP $Cu "));
    w->menuAction(cm_EditCopyCif)->trigger();
    EXPECT_EQ(clipboard().toStdString(), writeCifLoop(expectedRows(), source()));
    EXPECT_TRUE(clipboard().contains("loop_"));
}

// A typed wavelength reaches the CIF as typed; one that follows from a typed energy or a
// scroll bar is written to six digits, not as the seventeen digits of the double.
TEST_F(Menus, TheWavelengthAsTheUserGaveIt) {
    add(26);
    auto cifWavelength = [&] {
        QString text;
        exportWith([&](ExportDialog& d) {
            d.setFormat(ExportFormat::Cif);
            text = d.previewText();
        });
        return text.section('\n', 1, 1);
    };
    type(cm_KylLam, "1.7433");  // the window keeps five decimals of a typed wavelength
    EXPECT_EQ(cifWavelength(), "_diffrn_radiation_wavelength 1.7433");
    type(cm_KylKV, "8.0477");
    EXPECT_EQ(cifWavelength(), "_diffrn_radiation_wavelength 1.54062");
    scroll(cm_KylSKV, ScrollAction::LineRight);
    EXPECT_EQ(cifWavelength(),
              "_diffrn_radiation_wavelength " + QString::number(w->state().Wave, 'g', 6));
    w->clickControl(kaButtonId(7));
    EXPECT_EQ(cifWavelength(), "_diffrn_radiation_wavelength 0.70926");
}

TEST_F(Menus, ExportWritesThePreviewedBytes) {
    feAndCuAtCuKa();
    const auto path = dir.path() / "fe-cu.cif";
    rec.onSaveFile(QString::fromStdString(path.string()));
    QString preview;
    exportWith([&](ExportDialog& d) {
        d.setFormat(ExportFormat::Cif);
        preview = d.previewText();
        d.saveButton()->click();
    });
    EXPECT_EQ(rec.dialogs().back(), "EXPORT");
    ASSERT_EQ(rec.saveRequests().size(), 1u);
    EXPECT_EQ(rec.saveRequests()[0].suggestedName, "Fe-Cu-1.5405A.cif");
    EXPECT_TRUE(rec.saveRequests()[0].filters[0].endsWith("(*.cif)"));
    EXPECT_EQ(fileText(path), writeCif(expectedRows(), source()));
    EXPECT_EQ(QString::fromStdString(fileText(path)), preview);
    EXPECT_TRUE(rec.boxes().empty());

    // The curves: a header and 541 lines for each element; LAUE takes a range only.
    const auto curves = dir.path() / "curves.tsv";
    rec.onSaveFile(QString::fromStdString(curves.string()));
    exportWith([&](ExportDialog& d) {
        d.setFormat(ExportFormat::Laue);
        EXPECT_EQ(d.request().scope, ExportScope::LaueRange);
        d.setFormat(ExportFormat::Tsv);
        d.setScope(ExportScope::Curves);
        d.saveButton()->click();
    });
    const std::string tsv = fileText(curves);
    EXPECT_EQ(std::count(tsv.begin(), tsv.end(), '\n'), 1 + 2 * kGridPoints);
    EXPECT_NE(tsv.find("\n26\tFe\t0.16\t"), std::string::npos);
    EXPECT_NE(tsv.find("\n29\tCu\t3\t"), std::string::npos);
}

// The LAUE boxes hold what a LAUE range may hold, as zarvel-calc checks it, and the message
// of a range refused names the boxes' ends.
TEST_F(Menus, LaueBoxesTakeTheRangeZarvelCalcTakes) {
    add(26);
    exportWith([&](ExportDialog& d) {
        d.setFormat(ExportFormat::Laue);
        QDoubleSpinBox* from = d.rangeBox(0);
        QDoubleSpinBox* to = d.rangeBox(1);
        QDoubleSpinBox* step = d.rangeBox(2);
        EXPECT_EQ(from->minimum(), laueMinWavelength());
        EXPECT_EQ(to->maximum(), kLaueMaxWavelength);
        EXPECT_EQ(step->minimum(), kLaueResolution);
        step->setValue(10);
        to->setFocus();
        to->selectAll();
        QTest::keyClicks(to, "900");
        QTest::keyClick(to, Qt::Key_Return);
        EXPECT_EQ(to->value(), 900) << "not 90.000";
        EXPECT_TRUE(d.saveButton()->isEnabled()) << d.previewText().toStdString();
        from->setValue(0.001);
        EXPECT_EQ(from->value(), laueMinWavelength()) << "held at the shortest one taken";
        EXPECT_EQ(laueRangeRefusal(d.request().range), "");
        EXPECT_TRUE(d.saveButton()->isEnabled()) << d.previewText().toStdString();
        from->setValue(950);
        EXPECT_FALSE(d.saveButton()->isEnabled());
        const QString ends =
            from->textFromValue(from->minimum()) + " to " + to->textFromValue(to->maximum());
        EXPECT_TRUE(d.previewText().contains(ends))
            << d.previewText().toStdString() << " | " << ends.toStdString();
    });
}

// The chooser opens where a file was last written: a failed write into /proc, or one to
// /dev/null, leaves it where it was (a file dialog in /proc blocks reading /proc/kmsg).
TEST_F(Menus, TheChooserOpensWhereAFileWasWrittenNeverInProc) {
    add(26);
    const auto save = [](ExportDialog& d) { d.saveButton()->click(); };
    const QString folder = QString::fromStdString(dir.path().string());
    rec.onSaveFile(folder + "/a.tsv");
    exportWith(save);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "a.tsv"));
    rec.onSaveFile(QStringLiteral("/proc/zarvel-export.tsv"));
    exportWith(save);
    ASSERT_EQ(rec.boxes().size(), 1u) << "the write into /proc failed";
    rec.onSaveFile(QStringLiteral("/dev/null"));  // exists: replaced after the question
    exportWith(save);
    exportWith(save);  // cancelled
    const auto& asked = rec.saveRequests();
    ASSERT_EQ(asked.size(), 4u);
    for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i].startFolder, folder) << i;
}

TEST_F(Menus, ExportAsksBeforeReplacingAndSaysWhyAWriteFailed) {
    add(26);
    const auto path = dir.write("old.tsv", "old\n");
    const QString name = QString::fromStdString(path.string());
    bool accepted = true;
    auto save = [&](ExportDialog& d) {
        d.saveButton()->click();
        accepted = d.result() == QDialog::Accepted && !d.isVisible();
    };

    rec.onSaveFile(name);
    rec.answerNextBox(kIdCancel);  // No: keep the file
    exportWith(save);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_TRUE(rec.boxes()[0].question);
    EXPECT_TRUE(rec.boxes()[0].text.startsWith("old.tsv already exists."));
    EXPECT_EQ(fileText(path), "old\n");
    EXPECT_FALSE(accepted);

    rec.onSaveFile(name);  // Yes: replaced
    exportWith(save);
    EXPECT_EQ(rec.boxes().size(), 2u);
    EXPECT_EQ(fileText(path).substr(0, 2), "Z\t");
    EXPECT_TRUE(accepted);

    rec.onSaveFile(QString::fromStdString((dir.path() / "no-such-folder" / "a.tsv").string()));
    exportWith(save);
    ASSERT_EQ(rec.boxes().size(), 3u);
    EXPECT_TRUE(rec.boxes()[2].text.contains("No such file or directory"))
        << rec.boxes()[2].text.toStdString();
    EXPECT_EQ(rec.boxes()[2].icon, MessageIcon::Stop);
    EXPECT_FALSE(accepted);
}

// What stands at the chosen path stays: a link is written through, a FIFO and a device in
// place (devices made in the test's folder), and the device's error is shown.
TEST_F(Menus, ExportAndPlotImageKeepLinksFifosAndDevices) {
    feAndCuAtCuKa();
    auto exportTo = [&](const std::filesystem::path& p) {
        rec.onSaveFile(QString::fromStdString(p.string()));
        exportWith([](ExportDialog& d) { d.saveButton()->click(); });
    };
    const auto target = dir.write("values.tsv", "old\n");
    std::filesystem::create_symlink("values.tsv", dir.path() / "link.tsv");
    exportTo(dir.path() / "link.tsv");
    EXPECT_EQ(test::fileKind(dir.path() / "link.tsv"), S_IFLNK);
    EXPECT_EQ(fileText(target), writeTsv(expectedRows()));

    {
        test::FifoReader reader(dir.path() / "pipe.png");
        rec.onSaveFile(QString::fromStdString((dir.path() / "pipe.png").string()));
        w->menuAction(cm_FileSaveImage)->trigger();
        EXPECT_EQ(reader.text().substr(1, 3), "PNG");
        EXPECT_EQ(test::fileKind(dir.path() / "pipe.png"), S_IFIFO);
    }
    EXPECT_EQ(rec.boxes().size(), 2u);  // the two "already exists" questions
    for (const auto& b : rec.boxes()) EXPECT_TRUE(b.question) << b.text.toStdString();

    const auto full = dir.path() / "full";
    if (const std::string why = test::makeDevice(full, 1, 7); !why.empty()) GTEST_SKIP() << why;
    exportTo(full);
    ASSERT_EQ(rec.boxes().size(), 4u);
    EXPECT_TRUE(rec.boxes()[3].text.contains("No space left on device"))
        << rec.boxes()[3].text.toStdString();
    EXPECT_EQ(rec.boxes()[3].icon, MessageIcon::Stop);
    rec.onSaveFile(QString::fromStdString(full.string()));
    w->menuAction(cm_FileSaveImage)->trigger();
    ASSERT_EQ(rec.boxes().size(), 6u);
    EXPECT_TRUE(rec.boxes()[5].text.contains("No space left on device"));
    EXPECT_EQ(test::fileKind(full), S_IFCHR);
}

int pixelsOf(const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

TEST_F(Menus, SavePlotImageWritesThePixelsAsShownAndAnSvg) {
    feAndCuAtCuKa();
    w->plotCanvas()->repaint();
    const auto png = dir.path() / "plot.png";
    rec.onSaveFile(QString::fromStdString(png.string()));
    w->menuAction(cm_FileSaveImage)->trigger();
    EXPECT_EQ(rec.saveRequests().back().filters,
              QStringList({"PNG image (*.png)", "SVG image (*.svg)"}));
    const QImage img(QString::fromStdString(png.string()));
    ASSERT_EQ(img.size(), QSize(538, 260));
    EXPECT_EQ(img.convertToFormat(QImage::Format_RGB32),
              w->plotCanvas()->buffer().convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(pixelsOf(img, test::kDarkRed), 500);    // Fe's f' and f''
    EXPECT_GT(pixelsOf(img, test::kDarkGreen), 500);  // Cu's

    const auto svg = dir.path() / "plot.svg";
    rec.onSaveFile(QString::fromStdString(svg.string()));
    const short marker = w->state().OWx;
    w->menuAction(cm_FileSaveImage)->trigger();
    const std::string doc = fileText(svg);
    EXPECT_NE(doc.find("<svg"), std::string::npos);
    EXPECT_NE(doc.find("#800000"), std::string::npos);
    EXPECT_NE(doc.find("#008000"), std::string::npos);
    EXPECT_EQ(w->state().OWx, marker) << "the window's next paint still erases its marker";
    EXPECT_TRUE(rec.boxes().empty());
}

TEST_F(Menus, RealPartPlotSavesItsImageFromItsContextMenu) {
    feAndCuAtCuKa();
    const auto png = dir.path() / "real.png";
    rec.onSaveFile(QString::fromStdString(png.string()));
    w->clickControl(cm_KylPlotF);
    ASSERT_NE(w->realPlot(), nullptr);
    TScatFac& plot = *w->realPlot();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&plot));
    plot.canvas()->repaint();
    const QSize shown = plot.canvas()->buffer().size();
    ASSERT_EQ(plot.canvas()->contextMenuPolicy(), Qt::ActionsContextMenu);
    ASSERT_EQ(plot.canvas()->actions().size(), 1);
    plot.canvas()->actions()[0]->trigger();
    plot.clickControl(kIdOk);
    const QImage img(QString::fromStdString(png.string()));
    EXPECT_EQ(img.size(), shown);
    EXPECT_GT(pixelsOf(img, test::kDarkRed), 200);
}

TEST_F(Menus, CurvesWindowListsTheCurvesAndAClickSetsTheWavelength) {
    add(26);
    key(Qt::Key_K);
    CurvesWindow* c = w->curvesWindow();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->windowTitle(), "Zarvel – Curves");
    add(29);  // the window follows the main window's curves
    QApplication::processEvents();
    QStringList names;
    for (const auto& e : c->fpLegend()->entries())
        if (!e.text.contains(':')) names << e.text;
    EXPECT_EQ(names, QStringList({"Fe f′", "Fe f″", "Cu f′", "Cu f″"}));

    // A click at 8.04778 keV shows its wavelength as if typed; one at 1 keV clamps to 3 Å.
    emit c->fpView()->clicked(8.04778);
    const double wave = wavelengthOfKeV(8.04778);
    EXPECT_DOUBLE_EQ(w->state().Wave, wave);
    EXPECT_EQ(text(cm_KylLam), QString::number(wave, 'f', 5));
    EXPECT_EQ(text(cm_KylKV).trimmed(), "8.0478");
    EXPECT_EQ(pos(cm_KylSLam), std::lround(wave * WScRes));
    EXPECT_EQ(text(cm_KylElem), "Cu");
    // The Curves window marks the main window's wavelength wherever it moves.
    ASSERT_NE(c->charts().markedWavelengthLine(), nullptr);
    EXPECT_TRUE(c->charts().markedWavelengthLine()->isVisible());
    EXPECT_NEAR(c->charts().markedWavelengthLine()->at(0).x(), keVOfWavelength(w->state().Wave),
                1e-9);
    w->clickControl(kaButtonId(7));  // Mo Kα
    EXPECT_NEAR(c->charts().markedWavelengthLine()->at(0).x(), keVOfWavelength(0.70926), 1e-9);
    emit c->fpView()->clicked(1.0);
    EXPECT_EQ(text(cm_KylLam), "3.00000");
    EXPECT_DOUBLE_EQ(w->state().Wave, 3.0);

    // One instance: closing hides it, Ctrl+K shows it again.
    c->close();
    EXPECT_FALSE(c->isVisible());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    key(Qt::Key_K);
    EXPECT_EQ(w->curvesWindow(), c);
    EXPECT_TRUE(c->isVisible());
    // Done ends the program: the Curves window, a window of its own, closes with it.
    w->clickControl(kIdCancel);
    EXPECT_FALSE(c->isVisible());
}

}  // namespace
}  // namespace zarvel
