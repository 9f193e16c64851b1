// Adding and deleting elements: the checks and their messages, buttons, colours, failures.
#include <QImage>
#include <QPushButton>

#include "app/realplotdialog.h"
#include "platform/qt/plotcanvas.h"

#include "common/tempdir.h"
#include "windowfixture.h"

namespace zarvel {
namespace {

using test::kDarkGreen;
using test::kDarkRed;
using test::kDarkYellow;
using test::WindowTest;

// Drives the main window as a user would and checks curve list, control texts, colours and
// recorded message boxes together. Elements are added through the periodic table and removed
// through the delete dialog. A dialog's answer is registered with rec before the click that opens
// it. The later fixtures start the same window on other data folders, to separate an element that
// is merely absent, which gives a message, from a malformed number, which is a fatal stop.
class ElementsTest : public WindowTest {
  protected:
    /// Delete, then a click on the delete dialog's button `id` (deleteButtonId(position), or
    /// kIdCancel).
    void remove(int id) {
        // The handler has to be in place before the click below, which opens the dialog it
        // answers. It captures id by value.
        rec.onDialog([id](ModalDialog& d) { d.clickControl(id); });
        w->clickControl(cm_KylDelE);
    }
    // Without a recorded box this gives an empty text, so a missing message fails the comparison
    // instead of calling back() on an empty list.
    QString lastBox() const { return rec.boxes().empty() ? "" : rec.boxes().back().text; }
    QColor buttonColour(int id) const {
        return w->button(id)->palette().color(QPalette::ButtonText);
    }
};

TEST_F(ElementsTest, SixCurvesAtMost) {
    for (int z : {26, 29, 42, 47, 79, 92}) add(z);
    ASSERT_EQ(w->state().Elems.count(), 6u);
    // The low byte of Color is the position plus one: 1 for the first curve, 6 for the curve at
    // position 5.
    EXPECT_EQ(w->state().Elems.at(5)->Color, 0x01000006u);  // dark cyan
    // Taken after the six adds, because each of them opens the periodic table and is recorded as a
    // dialog too.
    const auto dialogsBefore = rec.dialogs().size();
    w->clickControl(cm_KylNew);
    EXPECT_EQ(lastBox(), "No more than 6 dispersion curves are allowed");
    EXPECT_EQ(rec.boxes().back().caption, "Too many elements");
    EXPECT_EQ(rec.boxes().back().owner, w.get());
    EXPECT_EQ(rec.dialogs().size(), dialogsBefore);  // the periodic table was not opened
    EXPECT_EQ(w->state().Elems.count(), 6u);
}

TEST_F(ElementsTest, RefusedChoicesChangeNothing) {
    add(26);
    add(29);
    w->clickControl(curveButtonId(0));  // Fe current
    add(29);
    EXPECT_EQ(lastBox(), "Element already selected");
    EXPECT_EQ(rec.boxes().back().caption, "Not New Element");
    EXPECT_EQ(text(cm_KylElem), "Fe");
    // H and He are refused in the periodic table, which stays open for another choice.
    rec.onDialog([this](ModalDialog& d) {
        for (int z : {1, 2}) {
            d.clickControl(elementButtonId(z));
            EXPECT_FALSE(d.hasEnded()) << z;
            EXPECT_TRUE(d.isVisible()) << z;
            EXPECT_EQ(lastBox(), "No calculation possible for H or He");
            EXPECT_EQ(rec.boxes().back().caption, "Choose Another Element");
            EXPECT_EQ(rec.boxes().back().owner, &d);
        }
        d.clickControl(elementButtonId(42));
    });
    w->clickControl(cm_KylNew);
    EXPECT_EQ(w->state().Elems.count(), 3u);
    EXPECT_EQ(text(cm_KylElem), "Mo");
}

TEST_F(ElementsTest, PeriodicTableOffersOnlyLithiumToCalifornium) {
    rec.onDialog([](ModalDialog& d) {
        for (int z = 99; z <= 104; ++z) EXPECT_FALSE(d.clickControl(elementButtonId(z))) << z;
        EXPECT_TRUE(d.isControlShown(elementButtonId(98)));
        // Picked last, after the checks on the buttons that must not respond.
        d.clickControl(elementButtonId(98));
    });
    w->clickControl(cm_KylNew);
    EXPECT_EQ(text(cm_KylElem), "Cf");
}

// Each element button is in its curve's colour, whichever is current; a deletion makes the
// last current and recolours no other curve, and the next element takes the colour freed.
TEST_F(ElementsTest, ButtonsShowTheirCurvesColourAndDeletingKeepsTheOthers) {
    add(26);
    add(29);
    add(42);
    EXPECT_EQ(textColour(cm_KylFP), kDarkYellow);
    w->clickControl(curveButtonId(0));  // select Fe
    EXPECT_EQ(textColour(cm_KylFP), kDarkRed);
    EXPECT_EQ(buttonColour(curveButtonId(0)), kDarkRed);
    EXPECT_EQ(buttonColour(curveButtonId(1)), kDarkGreen);
    EXPECT_EQ(buttonColour(curveButtonId(2)), kDarkYellow);
    remove(deleteButtonId(1));  // Cu
    ASSERT_EQ(w->state().Elems.count(), 2u);
    EXPECT_EQ(text(curveButtonId(0)), "Fe");
    EXPECT_EQ(text(curveButtonId(1)), "Mo");
    EXPECT_FALSE(w->isControlShown(curveButtonId(2)));
    EXPECT_EQ(w->state().Elems.at(0)->Color, 0x01000001u);
    EXPECT_EQ(w->state().Elems.at(1)->Color, 0x01000003u) << "Mo keeps its dark yellow";
    EXPECT_EQ(buttonColour(curveButtonId(1)), kDarkYellow);
    EXPECT_EQ(text(cm_KylElem), "Mo");
    EXPECT_EQ(textColour(cm_KylFP), kDarkYellow);
    add(79);  // Au takes Cu's dark green
    EXPECT_EQ(buttonColour(curveButtonId(2)), kDarkGreen);
    EXPECT_EQ(textColour(cm_KylFP), kDarkGreen);
}

TEST_F(ElementsTest, CancelRemovesNothingAndKeepsTheCurrentElement) {
    add(26);
    add(29);
    // With Fe current instead of the last curve, a cancel that still made the last curve current
    // would be noticed.
    w->clickControl(curveButtonId(0));
    remove(kIdCancel);
    EXPECT_EQ(w->state().Elems.count(), 2u);
    EXPECT_EQ(text(cm_KylElem), "Fe");
    EXPECT_EQ(textColour(cm_KylFP), kDarkRed);
    EXPECT_EQ(rec.dialogs().back(), "DELELEM");
}

TEST_F(ElementsTest, DeletingTheOnlyCurveBlanksTheWindow) {
    add(26);
    // Moves the wavelength off its starting 1.0, so that the add at the end can show it outlived
    // the deletion.
    w->clickControl(kaButtonId(5));
    remove(deleteButtonId(0));
    EXPECT_TRUE(w->state().Elems.empty());
    EXPECT_EQ(w->state().Elem, nullptr);
    for (int id : {cm_KylLam, cm_KylKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        EXPECT_EQ(text(id), " ") << id;
    for (int id : {curveButtonId(0), cm_KylDelE, cm_KylPlotF})
        EXPECT_FALSE(w->isControlShown(id)) << id;
    // The bars keep their range and do nothing until the next New.
    scroll(cm_KylSLam, ScrollAction::LineRight);
    // Cu Kα had put the bar at 12324. The line step moves the thumb by one, but Wave stays as it
    // was.
    EXPECT_EQ(pos(cm_KylSLam), 12325);
    EXPECT_DOUBLE_EQ(w->state().Wave, 1.54051);
    EXPECT_EQ(text(cm_KylLam), " ");
    // This is false although the list is empty, whereas it is true at start-up: it does not simply
    // mirror Elems.empty().
    EXPECT_FALSE(w->IfNoElem());

    add(29);  // after all were deleted, New works as before
    EXPECT_EQ(w->state().Elems.at(0)->Color, 0x01000001u);
    EXPECT_EQ(text(cm_KylLam), "1.54051");
    EXPECT_EQ(textColour(cm_KylFP), kDarkRed);
}

TEST_F(ElementsTest, PlotsFollowTheWindow) {
    add(26);
    w->plotCanvas()->repaint();
    const QImage& px = w->plotCanvas()->buffer();
    EXPECT_EQ(px.pixelColor(159, 100), QColor(Qt::black));  // the marker at 1.0 Å
    w->clickControl(kaButtonId(5));                         // Cu Kα
    w->plotCanvas()->repaint();
    EXPECT_EQ(px.pixelColor(262, 100), QColor(Qt::black));
    EXPECT_NE(px.pixelColor(159, 100), QColor(Qt::black));
    // Some pixel of the area is in the curve's dark red.
    bool red = false;
    for (int x = 0; x < px.width() && !red; ++x)
        for (int y = 0; y < px.height() && !red; ++y) red = px.pixelColor(x, y) == kDarkRed;
    EXPECT_TRUE(red);

    w->clickControl(cm_KylPlotF);
    ASSERT_NE(w->realPlot(), nullptr);
    EXPECT_TRUE(w->realPlot()->isVisible());
}

class MissingDataTest : public WindowTest {
  protected:
    MissingDataTest() : WindowTest(ZARVEL_TEST_DATA_DIR "/example") {}
};

TEST_F(MissingDataTest, ElementWithoutRecordGivesAMessageAndNoCurve) {
    add(29);  // the example files hold only Fe
    EXPECT_EQ(rec.boxes().back().text, "No data for Cu (Z = 29) in ATOMDATA.ASC");
    EXPECT_TRUE(w->state().Elems.empty());
    EXPECT_FALSE(w->isControlShown(cm_KylDelE));
}

// The fixture's atom data file has a record of iron; its cross-section file has a block of
// cobalt only.
class NoBlockTest : public WindowTest {
  protected:
    NoBlockTest() : WindowTest(ZARVEL_TEST_DATA_DIR "/no-xsect-block") {}
};

// Here the atom record is found and the lookup fails one step later, so the message names
// XSECT.DAT, not ATOMDATA.ASC as in MissingDataTest. It remains an ordinary message without a
// fatal stop.
TEST_F(NoBlockTest, RecordWithoutBlocksGivesAMessageAndNoCurve) {
    add(26);
    ASSERT_FALSE(rec.boxes().empty());
    EXPECT_EQ(rec.boxes().back().text, "No data for Fe (Z = 26) in XSECT.DAT");
    EXPECT_EQ(rec.boxes().back().caption, "Element Not Found");
    EXPECT_TRUE(rec.fatalStops().empty());
    EXPECT_TRUE(w->state().Elems.empty());
    EXPECT_FALSE(w->isControlShown(9230));
}

class BrokenDataTest : public WindowTest {
  protected:
    // Static, because the folder is needed while the WindowTest base is being constructed, before
    // any member of this class exists. It then stays until the program ends.
    static std::filesystem::path brokenDir() {
        static test::TempDir dir;
        dir.write("ATOMDATA.ASC", "26 4\r\n   FE\r\n   FE_1\r\n   FE_2\r\n   FE_3\r\n");
        // The comma in 2,7E+03 is the malformed number. It stands on the file's first line, which
        // the message has to name.
        dir.write("XSECT.DAT", "Fe 26   1s1/2 0   7.112   7.2 3.5E+03 8.0 2,7E+03\r\n");
        return dir.path();
    }
    BrokenDataTest() : WindowTest(brokenDir()) {}
};

TEST_F(BrokenDataTest, MalformedNumberIsTheFatalStop) {
    ::testing::internal::CaptureStderr();
    add(26);
    // Fetched before the first assertion, so that an ASSERT leaving the test early cannot leave
    // the capture running.
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(rec.fatalStops().size(), 1u);
    EXPECT_NE(rec.fatalStops()[0], 0);
    const auto& box = rec.boxes().back();
    EXPECT_TRUE(box.text.startsWith("Runtime error 106 at 0000:0000.")) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains("XSECT.DAT, line 1")) << box.text.toStdString();
    EXPECT_TRUE(box.systemModal);
    EXPECT_EQ(box.icon, MessageIcon::Stop);
    EXPECT_EQ(err, box.text.toStdString() + "\n") << "the same text on standard error";
    EXPECT_TRUE(w->state().Elems.empty());
}

}  // namespace
}  // namespace zarvel
