// The Curves window's emission lines, its edge and line finder and the planning panel's
// fluorescence note, through the widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include "curves/linefinder.h"
#include "curves/ui/curvescharts.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/linefinderdialog.h"
#include "curves/ui/planningpanel.h"
#include "curves/ui/plotview.h"
#include "element/atomdata.h"

namespace zarvel {
namespace {

class Lines : public ::testing::Test {
  protected:
    void SetUp() override {
        const DataFiles files = DataFiles::inFolder(ZARVEL_DATA_DIR);
        fe = NewElement(26, files);
        se = NewElement(34, files);
        w.resize(1000, 700);
        w.setCurves({{fe.get(), 0x800000, "Fe"}, {se.get(), 0x008000, "Se"}});
        w.planningPanel()->setDataFiles(files);
        w.show();
        QApplication::processEvents();
    }

    std::vector<std::string> markLabels() {
        std::vector<std::string> labels;
        for (const LineMark& m : w.charts().lineMarks()) labels.push_back(m.label);
        return labels;
    }

    // The texts drawn on the f′/f″ chart.
    QStringList chartTexts() {
        QStringList texts;
        for (QGraphicsItem* item : w.fpView()->scene()->items())
            if (auto* t = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item)) texts << t->text();
        return texts;
    }

    // The Tools menu's action named `text`.
    QAction* toolsAction(const QString& text) {
        for (QAction* menu : w.menuBar()->actions())
            if (menu->menu() && menu->text() == "&Tools")
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == text) return a;
        return nullptr;
    }

    void typeAndEnter(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    std::unique_ptr<TElement> fe, se;
    CurvesWindow w;
};

// The switch marks the strong lines of both elements, more of them zoomed in, none when off;
// each mark a thin line on the chart and a label.
TEST_F(Lines, SwitchMarksLinesByZoom) {
    w.setRange({6, 11.2});
    EXPECT_TRUE(w.charts().lineMarks().empty());
    const int seriesBefore = static_cast<int>(w.fpView()->chart()->series().size());
    QTest::mouseClick(w.linesBox(), Qt::LeftButton, {}, QPoint(8, w.linesBox()->height() / 2));
    ASSERT_TRUE(w.linesBox()->isChecked());
    EXPECT_EQ(markLabels(), (std::vector<std::string>{"Fe Kα2", "Fe Kα1", "Fe Kβ1", "Se Kα2"}));
    EXPECT_EQ(static_cast<int>(w.fpView()->chart()->series().size()), seriesBefore + 4);
    EXPECT_TRUE(chartTexts().contains("Fe Kα1"));

    w.setRange({12.4, 12.7});  // 0.3 keV wide: from 1 %, Se Kβ3 too
    EXPECT_EQ(markLabels(), (std::vector<std::string>{"Se Kβ3", "Se Kβ1"}));
    EXPECT_TRUE(chartTexts().contains("Se Kβ3"));

    QAction* mark = toolsAction("Mark emission lines");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isChecked());
    mark->trigger();  // off, as the switch
    EXPECT_FALSE(w.linesBox()->isChecked());
    EXPECT_TRUE(w.charts().lineMarks().empty());
    EXPECT_FALSE(chartTexts().contains("Se Kβ3"));
}

// The finder lists --near's rows; Enter on an edge of a shown element makes it current,
// plans that edge and shows the range around it.
TEST_F(Lines, FinderShowsTheEdgeOfARow) {
    QAction* find = toolsAction("Find edges and lines…");
    ASSERT_TRUE(find);
    EXPECT_EQ(find->shortcut(), QKeySequence(QKeySequence::Find));
    find->trigger();
    LineFinderDialog* f = w.finder();
    ASSERT_TRUE(f->isVisible());
    w.setCurrent(0);  // Fe
    f->withinField()->setText("20");
    typeAndEnter(f->energyField(), "12.658");
    const auto expected = finderRows({12.658, 20, {}});
    ASSERT_EQ(f->table()->rowCount(), static_cast<int>(expected.size()));
    ASSERT_GT(f->table()->rowCount(), 1);
    for (int r = 0; r < f->table()->rowCount(); ++r) {
        const auto cells = finderCells(expected[static_cast<std::size_t>(r)]);
        for (int c = 0; c < f->table()->columnCount(); ++c)
            EXPECT_EQ(f->table()->item(r, c)->text().toStdString(),
                      cells[static_cast<std::size_t>(c)]);
    }
    EXPECT_EQ(f->table()->item(0, 0)->text(), "Se");
    EXPECT_EQ(f->table()->item(0, 2)->text(), "K");

    f->table()->setFocus();
    f->table()->setCurrentCell(0, 0);
    QTest::keyClick(f->table(), Qt::Key_Return);
    EXPECT_EQ(w.model().current(), 1);
    EXPECT_TRUE(w.planningPanel()->edgeBox()->currentText().startsWith("K "));
    ASSERT_TRUE(w.planningPanel()->plan());
    EXPECT_EQ(w.planningPanel()->plan()->edge.label, "K");
    EXPECT_EQ(w.model().range(), rangeAroundEdge(expected[0].keV));
    EXPECT_TRUE(w.statusText().startsWith("Se K edge (1s1/2), 12.6578 keV"))
        << w.statusText().toStdString();
}

// A line's row moves the range only; the current element and its plan stay.
TEST_F(Lines, FinderLineRowMovesTheRangeOnly) {
    w.setCurrent(1);  // Se
    w.planningPanel()->chooseEdge("K");
    w.showFinder();
    LineFinderDialog* f = w.finder();
    f->elementsField()->setText("Fe");
    f->withinField()->setText("5");
    typeAndEnter(f->energyField(), "6.4");
    ASSERT_EQ(f->rows().size(), 1u);
    EXPECT_EQ(f->rows()[0].name, "Kα1");
    emit f->table()->itemActivated(f->table()->item(0, 0));
    EXPECT_EQ(w.model().current(), 1);
    EXPECT_EQ(w.planningPanel()->plan()->edge.label, "K");
    EXPECT_EQ(w.model().range(), rangeAroundEdge(f->rows()[0].keV));
    EXPECT_EQ(w.statusText(), "Fe Kα1 line (K-L3), 6.4039 keV");
}

// A row below the window's 1 keV is said, and the range stays.
TEST_F(Lines, FinderRowOutsideTheWindowIsSaid) {
    w.showFinder();
    LineFinderDialog* f = w.finder();
    f->elementsField()->setText("Li");
    typeAndEnter(f->energyField(), "0.0547");
    ASSERT_FALSE(f->rows().empty());
    const EnergyRange before = w.model().range();
    emit f->table()->itemActivated(f->table()->item(0, 0));
    EXPECT_EQ(w.model().range(), before);
    EXPECT_TRUE(w.statusText().endsWith("lies outside the window's 1–200 keV"))
        << w.statusText().toStdString();
}

TEST_F(Lines, FinderRefusalIsSaid) {
    w.showFinder();
    LineFinderDialog* f = w.finder();
    typeAndEnter(f->energyField(), "12.658");
    ASSERT_GT(f->table()->rowCount(), 0);
    typeAndEnter(f->elementsField(), "Fe,Xx");
    EXPECT_EQ(f->table()->rowCount(), 0);
    EXPECT_EQ(f->messageText(), "unknown element 'Xx'");
}

// A Se-Met protein with Fe and Zn at the Se K plan: Se, Zn and Fe fluoresce at the peak; a
// formula that cannot be read is said in place of the note.
TEST_F(Lines, FluorescenceNoteOfTheCrystal) {
    w.setCurrent(1);
    w.planningPanel()->chooseEdge("K");
    PlanningPanel* p = w.planningPanel();
    EXPECT_TRUE(p->fluorescenceText().isEmpty());
    typeAndEnter(p->formulaField(), "C1500H2400N400O450S12Se8FeZn2");
    const QStringList lines = p->fluorescenceText().split('\n');
    ASSERT_EQ(lines.size(), 3) << p->fluorescenceText().toStdString();
    EXPECT_TRUE(
        lines[0].startsWith(QString::asprintf("Peak, at %.4f keV: Se K (Kα1 11.222 keV), "
                                              "Zn K (Kα1 8.639 keV), Fe K (Kα1 6.404 keV)",
                                              p->plan()->peak.keV)))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Inflection, at ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("Se K (Kα1 11.222 keV)")) << lines[2].toStdString();

    // Another edge replans, and the note follows.
    p->chooseEdge("L3");
    EXPECT_FALSE(p->fluorescenceText().contains("Se K (")) << p->fluorescenceText().toStdString();

    typeAndEnter(p->formulaField(), "C2Xq");
    EXPECT_TRUE(p->fluorescenceText().startsWith("formula 'C2Xq' at position 3"))
        << p->fluorescenceText().toStdString();
}

// The edge choice names edges K, L1 … and gives the orbital in its tooltip.
TEST_F(Lines, EdgeChoiceNamesTheOrbital) {
    w.setCurrent(1);
    QComboBox* edges = w.planningPanel()->edgeBox();
    ASSERT_GT(edges->count(), 0);
    EXPECT_TRUE(edges->itemText(0).startsWith("K "));
    EXPECT_EQ(edges->itemData(0, Qt::ToolTipRole).toString(), "K edge (1s1/2 orbital)");
    const int l3 = edges->findText("L3", Qt::MatchStartsWith);
    ASSERT_GE(l3, 0);
    EXPECT_EQ(edges->itemData(l3, Qt::ToolTipRole).toString(), "L3 edge (2p3/2 orbital)");
}

}  // namespace
}  // namespace zarvel
