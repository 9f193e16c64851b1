// The Crystal dialog's wiring: typing, the main window's wavelength, the copy buttons and the
// errors beside the fields; its numbers against crystal's own functions.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/crystaldialog.h"
#include "crystal/formats.h"
#include "crystal/properties.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/planningpanel.h"
#include "dispersion/constants.h"
#include "export/datasource.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using Field = CrystalDialog::Field;
using Output = CrystalDialog::Output;

class CrystalDialogTest : public test::WindowTest {
  protected:
    CrystalDialog& open() {
        w->menuAction(cm_ToolsCrystal)->trigger();
        EXPECT_NE(w->crystalDialog(), nullptr);
        return *w->crystalDialog();
    }
    void typeInto(CrystalDialog& d, Field f, const QString& text) {
        d.field(f)->setFocus();
        QTest::keyClicks(d.field(f), text);
    }
    // NaCl, Z = 4, V = 179.4 Å³, 0.2 mm, at `wavelength`, computed by crystal directly from the
    // data files of the working directory.
    static CrystalResult rockSalt(double wavelength) {
        CrystalInput in;
        in.formula = parseFormula("NaCl");
        in.z = 4;
        in.cellVolume = 179.4;
        in.thicknessMm = 0.2;
        in.kev = xkev / wavelength;
        in.wavelength = wavelength;
        ElementCache elements{DataFiles{}};
        return computeCrystal(in, elements);
    }
    static QString text(const CrystalResult& r, CrystalFormat format) {
        return QString::fromStdString(crystalText(r, format, readDataSource({})));
    }
    // The dialog's CIF block is for pasting into a CIF: no data_ line.
    static QString cifBlock(const CrystalResult& r) {
        return QString::fromStdString(cifText(r, readDataSource({}), CifForm::Paste));
    }
    void enterRockSalt(CrystalDialog& d) {
        typeInto(d, Field::Formula, "NaCl");
        typeInto(d, Field::Z, "4");
        typeInto(d, Field::CellVolume, "179.4");
        typeInto(d, Field::Thickness, "0.2");
    }
    // The number at the start of a result such as "1.2345 mm⁻¹".
    static double leadingNumber(const QLabel* l) { return l->text().section(' ', 0, 0).toDouble(); }
};

TEST_F(CrystalDialogTest, TypingGivesCrystalsNumbersAtTheMainWindowsWavelength) {
    CrystalDialog& d = open();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.wavelength(), 1.0) << "the main window's start-up wavelength";
    EXPECT_FALSE(d.messageLabel()->text().isEmpty()) << "asks for the formula and the cell";
    EXPECT_FALSE(d.copyShelxlButton()->isEnabled());

    typeInto(d, Field::Formula, "NaCl");
    EXPECT_TRUE(d.messageLabel()->text().contains("cell volume")) << "no cell yet";
    EXPECT_TRUE(d.resultLabel(Output::Mu)->text().isEmpty());
    typeInto(d, Field::Z, "4");
    typeInto(d, Field::CellVolume, "179.4");
    EXPECT_FALSE(d.resultLabel(Output::Mu)->text().isEmpty()) << "as soon as the cell is there";
    EXPECT_TRUE(d.resultLabel(Output::Transmission)->text().isEmpty());
    typeInto(d, Field::Thickness, "0.2");

    const CrystalResult r = rockSalt(1.0);
    EXPECT_NEAR(leadingNumber(d.resultLabel(Output::Mu)), r.mu, 5e-5);
    EXPECT_NEAR(leadingNumber(d.resultLabel(Output::F000)), *r.f000, 5e-3);
    EXPECT_NEAR(leadingNumber(d.resultLabel(Output::Transmission)), *r.transmission, 5e-5);
    EXPECT_EQ(d.resultLabel(Output::F000NoDispersion)->text(), "112.00") << "4 (11 + 17)";
    EXPECT_EQ(d.shelxlView()->toPlainText(), text(r, CrystalFormat::Shelxl));
    EXPECT_EQ(d.cifView()->toPlainText(), cifBlock(r));
    EXPECT_TRUE(d.messageLabel()->isHidden());
}

// Whatever moves the main window's wavelength moves the dialog's: a Kα button (also before
// any element), a typed wavelength (clamped as the main window clamps it).
// "1854,2" and "0,2" as a user with a decimal comma types them: read as the main window reads
// its fields, and the results are those of the points.
TEST_F(CrystalDialogTest, DecimalCommasReadAsPoints) {
    CrystalDialog& d = open();
    typeInto(d, Field::Formula, "NaCl");
    typeInto(d, Field::Z, "4");
    typeInto(d, Field::CellVolume, "179,4");
    typeInto(d, Field::Thickness, "0,2");
    EXPECT_TRUE(d.messageLabel()->isHidden()) << d.messageLabel()->text().toStdString();
    const CrystalResult r = rockSalt(1.0);
    EXPECT_NEAR(leadingNumber(d.resultLabel(Output::Mu)), r.mu, 5e-5);
    EXPECT_NEAR(leadingNumber(d.resultLabel(Output::Transmission)), *r.transmission, 5e-5);
}

// The crystal's CIF carries the main window's wavelength as typed there; one derived from a
// typed energy is written to six digits.
TEST_F(CrystalDialogTest, WavelengthAsTheMainWindowWasGivenIt) {
    add(26);
    CrystalDialog& d = open();
    enterRockSalt(d);
    type(cm_KylLam, "1.7433");
    EXPECT_TRUE(d.cifView()->toPlainText().contains("_diffrn_radiation_wavelength      1.7433\n"))
        << d.cifView()->toPlainText().toStdString();
    type(cm_KylKV, "8.0477");
    EXPECT_TRUE(d.cifView()->toPlainText().contains("_diffrn_radiation_wavelength      1.54062\n"))
        << d.cifView()->toPlainText().toStdString();
    EXPECT_TRUE(d.shelxlView()->toPlainText().contains(", 1.54062 A (8.0477 keV)"))
        << d.shelxlView()->toPlainText().toStdString();
}

TEST_F(CrystalDialogTest, FollowsTheMainWindowsWavelength) {
    CrystalDialog& d = open();
    enterRockSalt(d);
    w->clickControl(kaButtonId(7));  // Mo Kα, no element yet
    EXPECT_EQ(d.wavelength(), w->state().Wave);
    EXPECT_EQ(d.shelxlView()->toPlainText(),
              text(rockSalt(w->state().Wave), CrystalFormat::Shelxl));
    add(26);
    type(cm_KylLam, "1.54056");
    EXPECT_EQ(d.wavelength(), 1.54056);
    EXPECT_EQ(d.cifView()->toPlainText(), cifBlock(rockSalt(1.54056)));
    type(cm_KylLam, "5");
    EXPECT_EQ(d.wavelength(), 3.0);
    // Opened again, it is the same dialog, still at the main window's wavelength.
    d.close();
    EXPECT_EQ(&open(), &d);
    EXPECT_EQ(d.field(Field::Formula)->text(), "NaCl");
}

TEST_F(CrystalDialogTest, CopyButtonsPutCrystalsTextOnTheClipboard) {
    CrystalDialog& d = open();
    enterRockSalt(d);
    const CrystalResult r = rockSalt(1.0);
    QApplication::clipboard()->clear();
    ASSERT_TRUE(d.copyShelxlButton()->isEnabled());
    d.copyShelxlButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), text(r, CrystalFormat::Shelxl));
    d.copyCifButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), cifBlock(r));
}

// A fault is shown in the line of its field, to the right of it; results and copies wait.
// The Curves window's planning panel takes the dialog's formula for its fluorescence note,
// whichever opens first, and keeps a formula typed in it.
TEST_F(CrystalDialogTest, TheCurvesPanelTakesTheFormula) {
    CrystalDialog& d = open();
    typeInto(d, Field::Formula, "C1500H2400N400O450S12Se8FeZn2");
    w->menuAction(cm_ViewCurves)->trigger();
    ASSERT_NE(w->curvesWindow(), nullptr);
    QLineEdit* panelFormula = w->curvesWindow()->planningPanel()->formulaField();
    EXPECT_EQ(panelFormula->text(), "C1500H2400N400O450S12Se8FeZn2");
    typeInto(d, Field::Formula, "Cl");  // follows while not typed over
    EXPECT_EQ(panelFormula->text(), "C1500H2400N400O450S12Se8FeZn2Cl");
    panelFormula->setText("SeMet");
    typeInto(d, Field::Formula, "2");
    EXPECT_EQ(panelFormula->text(), "SeMet");
}

TEST_F(CrystalDialogTest, ABadFormulaShowsTheErrorBesideTheField) {
    CrystalDialog& d = open();
    enterRockSalt(d);
    for (const QString& bad : {QString("NaCl)"), QString("Xx2"), QString("nacl")}) {
        d.field(Field::Formula)->clear();
        typeInto(d, Field::Formula, bad);
        SCOPED_TRACE(bad.toStdString());
        const QLabel* error = d.errorLabel(Field::Formula);
        EXPECT_EQ(error->text().toStdString(), d.model().error(Field::Formula));
        EXPECT_FALSE(error->text().isEmpty());
        EXPECT_TRUE(d.resultLabel(Output::Mu)->text().isEmpty());
        EXPECT_TRUE(d.shelxlView()->toPlainText().isEmpty());
        EXPECT_FALSE(d.copyCifButton()->isEnabled());
        QApplication::processEvents();
        const QRect field = d.field(Field::Formula)->geometry();
        const QRect beside = error->geometry();
        EXPECT_GE(beside.left(), field.right());
        EXPECT_TRUE(beside.top() <= field.center().y() && field.center().y() <= beside.bottom());
    }
    typeInto(d, Field::Z, "x");
    EXPECT_FALSE(d.errorLabel(Field::Z)->text().isEmpty());
    d.field(Field::Formula)->setText("NaCl");
    d.field(Field::Z)->setText("4");
    EXPECT_TRUE(d.errorLabel(Field::Formula)->text().isEmpty());
    EXPECT_TRUE(d.errorLabel(Field::Z)->text().isEmpty());
    EXPECT_FALSE(d.resultLabel(Output::Mu)->text().isEmpty());
}

// Elements come from the window's data folder: the example set holds iron only.
class CrystalOnExampleData : public test::WindowTest {
  protected:
    CrystalOnExampleData() : WindowTest(ZARVEL_TEST_DATA_DIR "/example") {}
};

TEST_F(CrystalOnExampleData, AnElementOutsideTheDataIsAnErrorOfTheFormula) {
    w->menuAction(cm_ToolsCrystal)->trigger();
    CrystalDialog& d = *w->crystalDialog();
    d.field(Field::Density)->setText("7.87");
    d.field(Field::Formula)->setText("Fe");
    EXPECT_FALSE(d.resultLabel(Output::Mu)->text().isEmpty());
    d.field(Field::Formula)->setText("FeCu");
    EXPECT_TRUE(d.errorLabel(Field::Formula)->text().contains("Cu"))
        << d.errorLabel(Field::Formula)->text().toStdString();
    EXPECT_TRUE(d.resultLabel(Output::Mu)->text().isEmpty());
}

}  // namespace
}  // namespace zarvel
