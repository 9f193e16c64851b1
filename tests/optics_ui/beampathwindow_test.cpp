// The Beam path window's wiring: edits reach the model, its results reach the plot and the
// values table, Copy and Save write the model's TSV.
#include "optics/ui/beampathwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTableWidget>

#include "common/tempdir.h"

namespace zarvel {
namespace {

TEST(BeamPathWindow, EditsRecomputeThePlotAndTheValues) {
    BeamPathWindow w(DataFiles::inFolder(ZARVEL_DATA_DIR));
    w.setEnergy(8.04778);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Zarvel \u2013 Beam path"));
    EXPECT_EQ(w.transmissionSeries()->count(), BeamPathModel::kCurvePoints);
    EXPECT_EQ(w.absorbedSeries()->count(), BeamPathModel::kCurvePoints);
    EXPECT_EQ(w.valueTable()->rowCount(), 4);
    // A thicker Kapton layer lets less through.
    const double before = w.model().values()[2].fraction;
    w.layerTable()->item(0, 1)->setText(QStringLiteral("500 um"));
    EXPECT_LT(w.model().values()[2].fraction, before);
    EXPECT_EQ(w.model().layers()[0].thickness, "500 um");
    // The detector off: no absorbed curve, one row fewer.
    w.detectorBox()->setChecked(false);
    EXPECT_EQ(w.absorbedSeries()->count(), 0);
    EXPECT_EQ(w.valueTable()->rowCount(), 3);
    // A fault is said and the curves go.
    w.layerTable()->item(1, 1)->setText(QStringLiteral("30 xm"));
    EXPECT_EQ(w.messageLabel()->text().toStdString(),
              "layer 2: unknown unit 'xm' of the thickness '30 xm' (nm, um, mm, cm)");
    EXPECT_EQ(w.transmissionSeries()->count(), 0);
    EXPECT_EQ(w.valueTable()->rowCount(), 0);
}

// The monochromator and mirror rows, off at first, add their curves and values when on, and
// their faults are said as the layers' are.
TEST(BeamPathWindow, MonochromatorAndMirrorRows) {
    BeamPathWindow w(DataFiles::inFolder(ZARVEL_DATA_DIR));
    w.setEnergy(10);
    EXPECT_FALSE(w.monochromatorBox()->isChecked());
    EXPECT_FALSE(w.mirrorBox()->isChecked());
    EXPECT_EQ(w.throughSeries()->count(), 0);
    w.monochromatorBox()->setChecked(true);
    w.mirrorBox()->setChecked(true);
    ASSERT_EQ(w.model().monochromator(), std::optional<std::string>("Si111"));
    ASSERT_EQ(w.model().mirror(), std::optional<MirrorRow>(MirrorRow{"Rh", "3"}));
    EXPECT_EQ(w.throughSeries()->count(), BeamPathModel::kCurvePoints);
    EXPECT_EQ(w.valueTable()->rowCount(), 7);
    EXPECT_EQ(w.valueTable()->item(6, 0)->text().toStdString(), "through all");
    w.mirrorAngle()->setText(QStringLiteral("x"));
    emit w.mirrorAngle()->editingFinished();
    EXPECT_EQ(w.messageLabel()->text().toStdString(),
              "mirror: the angle must be from 0 to 1570.8 mrad: 'x'");
    EXPECT_EQ(w.throughSeries()->count(), 0);
}

TEST(BeamPathWindow, CopyAndSaveWriteTheModelsTsv) {
    BeamPathWindow w(DataFiles::inFolder(ZARVEL_DATA_DIR));
    w.copyData();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              w.model().valuesTsv() + w.model().curvesTsv());
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "curves.tsv").string());
    QString error;
    ASSERT_TRUE(w.saveCurves(path, error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), w.model().curvesTsv());
    EXPECT_FALSE(
        w.saveCurves(QString::fromStdString((dir.path() / "no/such/dir/x.tsv").string()), error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace zarvel
