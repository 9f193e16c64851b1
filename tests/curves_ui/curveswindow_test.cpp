// The Curves window's wiring: click, legend, range fields, saving.
#include "curves/ui/curveswindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <set>

#include "common/nodekinds.h"
#include "common/tempdir.h"
#include "curves/plotmapping.h"
#include "curves/ui/curvescharts.h"
#include "curves/ui/legendview.h"
#include "curves/ui/planningpanel.h"
#include "curves/ui/plotview.h"
#include "element/atomdata.h"
#include "platform/base/dialogtemplate.h"
#include "platform/qt/modalhook.h"

namespace zarvel {
namespace {

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        const DataFiles files = DataFiles::inFolder(ZARVEL_DATA_DIR);
        fe = NewElement(26, files);
        se = NewElement(34, files);
        w.resize(1000, 700);
        w.setCurves({{fe.get(), 0x800000, "Fe"}, {se.get(), 0x008000, "Se"}});
        w.show();
        QApplication::processEvents();
    }

    // The view position of the horizontal axis value `v`, halfway down the plot area.
    QPoint positionOf(double v) {
        PlotView* view = w.fpView();
        const QRectF area = view->chart()->plotArea();
        const auto* x = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Horizontal).first());
        const QPointF p(pixelOfValue(v, area.left(), area.width(), x->min(), x->max()),
                        area.center().y());
        return view->mapFromScene(view->chart()->mapToScene(p));
    }

    std::unique_ptr<TElement> fe, se;
    CurvesWindow w;
};

TEST_F(Window, TitleAndStartRange) {
    EXPECT_EQ(w.windowTitle(), QString("Zarvel – Curves"));
    EXPECT_EQ(w.model().range(), mainWindowRange());
    // The presets' names, written from the grid's and the range's constants.
    ASSERT_GE(w.presetBox()->count(), 3);
    EXPECT_EQ(w.presetBox()->itemText(1), QString("Main window: 0.16–3.0 Å"));
    EXPECT_EQ(w.presetBox()->itemText(2), QString("All: 1–200 keV"));
}

TEST_F(Window, AClickReportsItsEnergyAndWavelength) {
    w.setRange({5, 15});
    QApplication::processEvents();
    double keV = 0, wave = 0;
    int calls = 0;
    w.setClickCallback([&](double e, double l) { keV = e, wave = l, ++calls; });
    QTest::mouseClick(w.fpView()->viewport(), Qt::LeftButton, {}, positionOf(10.0));
    ASSERT_EQ(calls, 1);
    // Within one pixel column of 10 keV, whose wavelength is h·c / 10 Å (h·c = 12.398419843
    // keV·Å, CODATA 2018).
    const double perPixel = 10.0 / w.fpView()->chart()->plotArea().width();
    EXPECT_NEAR(keV, 10.0, perPixel);
    EXPECT_NEAR(wave, 1.2398419843, 1.2398419843 * perPixel / 10);
    EXPECT_DOUBLE_EQ(wave * keV, 12.398419843);
}

TEST_F(Window, ClickOnTheWavelengthAxis) {
    w.setAxis(Axis::Wavelength);
    w.setRange({keVOfWavelength(2.0), keVOfWavelength(1.0)});
    QApplication::processEvents();
    double wave = 0;
    w.setClickCallback([&](double, double l) { wave = l; });
    QTest::mouseClick(w.fpView()->viewport(), Qt::LeftButton, {}, positionOf(1.5418));
    EXPECT_NEAR(wave, 1.5418, 1.0 / w.fpView()->chart()->plotArea().width());
}

TEST_F(Window, LegendNamesEachCurveAndQuantity) {
    QStringList names;
    for (const auto& e : w.fpLegend()->entries()) names << e.text;
    // The plan's marks join the legend when its edge (Fe K, 7.112 keV) is in the range.
    EXPECT_EQ(names,
              QStringList({"Fe f′", "Fe f″", "Se f′", "Se f″", "Fe K: peak, inflection, remote"}));
    const auto series = w.charts().fpChart()->series();
    const auto* fp = qobject_cast<QLineSeries*>(series[0]);
    const auto* fpp = qobject_cast<QLineSeries*>(series[1]);
    EXPECT_EQ(fp->pen().style(), Qt::SolidLine);
    EXPECT_EQ(fpp->pen().style(), Qt::DashLine);
    EXPECT_EQ(fp->pen().color(), QColor(0x80, 0, 0));
    // The μ panel, shown on demand, names each curve's μ.
    EXPECT_FALSE(w.muView()->isVisible());
    w.setMuShown(true);
    EXPECT_TRUE(w.muView()->isVisible());
    QStringList mu;
    for (const auto& e : w.muLegend()->entries()) mu << e.text;
    EXPECT_EQ(mu, QStringList({"Fe μ", "Se μ"}));
}

TEST_F(Window, TypedRangeRecomputes) {
    const int before = w.model().computeCount();
    w.fromField()->setText("6,5");
    w.toField()->setText("8.5");
    QTest::keyClick(w.toField(), Qt::Key_Return);
    EXPECT_EQ(w.model().computeCount(), before + 1);
    EXPECT_EQ(w.model().range(), (EnergyRange{6.5, 8.5}));
    const auto* fp = qobject_cast<QLineSeries*>(w.charts().fpChart()->series()[0]);
    ASSERT_EQ(fp->count(), static_cast<int>(w.model().energies().size()));
    EXPECT_DOUBLE_EQ(fp->at(0).x(), 6.5);
    EXPECT_DOUBLE_EQ(fp->at(fp->count() - 1).x(), 8.5);
    const auto* x = qobject_cast<QValueAxis*>(w.charts().fpChart()->axes(Qt::Horizontal).first());
    EXPECT_DOUBLE_EQ(x->min(), 6.5);
    EXPECT_DOUBLE_EQ(x->max(), 8.5);
}

TEST_F(Window, BadTypedRangeIsSaidAndTheRangeStays) {
    const EnergyRange before = w.model().range();
    w.fromField()->setText("abc");
    QTest::keyClick(w.fromField(), Qt::Key_Return);
    EXPECT_EQ(w.model().range(), before);
    EXPECT_TRUE(w.statusText().contains("not a number")) << w.statusText().toStdString();
    EXPECT_EQ(w.fromField()->text(), QString::number(before.fromKeV, 'g', 6));
}

TEST_F(Window, WheelKeysAndDoubleClick) {
    w.setRange({5, 15});
    QApplication::processEvents();
    const QPoint at = positionOf(10.0);
    QWheelEvent wheel(at, w.fpView()->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.fpView()->viewport(), &wheel);
    const EnergyRange z = w.model().range();
    EXPECT_NEAR(z.toKeV - z.fromKeV, 8.0, 0.05);  // one notch: 0.8 of the width
    EXPECT_NEAR(z.fromKeV, 10 - 0.8 * 5, 0.05);
    QTest::keyClick(w.fpView(), Qt::Key_Right);
    EXPECT_NEAR(w.model().range().fromKeV, z.fromKeV + 0.8, 1e-9);
    QTest::keyClick(w.fpView(), Qt::Key_Home);
    EXPECT_EQ(w.model().range(), mainWindowRange());
    w.setRange({5, 15});
    QTest::mouseDClick(w.fpView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(w.model().range(), mainWindowRange());
}

TEST_F(Window, DraggedRectangleZooms) {
    w.setRange({5, 15});
    QApplication::processEvents();
    const QPoint a = positionOf(7.0), b = positionOf(9.0);
    QTest::mousePress(w.fpView()->viewport(), Qt::LeftButton, {}, a);
    QMouseEvent move(QEvent::MouseMove, b, w.fpView()->viewport()->mapToGlobal(b), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.fpView()->viewport(), &move);
    QTest::mouseRelease(w.fpView()->viewport(), Qt::LeftButton, {}, b);
    const double perPixel = 10.0 / w.fpView()->chart()->plotArea().width();
    EXPECT_NEAR(w.model().range().fromKeV, 7.0, perPixel);
    EXPECT_NEAR(w.model().range().toKeV, 9.0, perPixel);
}

TEST_F(Window, HoverReadsEveryCurve) {
    w.setRange({5, 15});
    QApplication::processEvents();
    const QPoint at = positionOf(10.0);
    QMouseEvent move(QEvent::MouseMove, at, w.fpView()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.fpView()->viewport(), &move);
    EXPECT_TRUE(w.statusText().contains(" keV")) << w.statusText().toStdString();
    EXPECT_TRUE(w.statusText().contains("Fe  f′")) << w.statusText().toStdString();
    EXPECT_TRUE(w.statusText().contains("Se  f′")) << w.statusText().toStdString();
}

TEST_F(Window, PlanningFollowsTheChosenElementAndCounts) {
    PlanningPanel* p = w.planningPanel();
    p->elementBox()->setCurrentIndex(1);  // Se
    EXPECT_EQ(w.model().current(), 1);
    ASSERT_TRUE(p->plan());
    EXPECT_EQ(p->plan()->edge.label, "K");
    EXPECT_DOUBLE_EQ(p->plan()->edge.keV, 12.6578);
    p->remoteOffsetBox()->setValue(200);
    EXPECT_NEAR(p->plan()->remote.keV, 12.8578, 1e-12);
    // 6 sites among 400 atoms: √(6/800)·2f″/6.7 at the plan's own f″.
    p->sitesBox()->setValue(6);
    p->proteinUnitBox()->setCurrentIndex(1);  // atoms
    p->proteinBox()->setValue(400);
    const double peak = std::sqrt(6.0 / 800) * 2 * p->plan()->peak.fpp / 6.7;
    EXPECT_TRUE(p->signalText().contains(QString::asprintf("peak %.2f %%", 100 * peak)))
        << p->signalText().toStdString();
}

// Without a curve the panel says how to get one, not that the element has no edge.
TEST(EmptyWindow, PlanningSaysThereIsNoCurveYet) {
    CurvesWindow empty;
    EXPECT_EQ(empty.planningPanel()->planText(),
              "No curve yet: add an element with New in the main window.");
    EXPECT_FALSE(empty.planningPanel()->plan());
}

TEST_F(Window, SavesAPngOfThePlotsSize) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "plot.png").string());
    QString error;
    ASSERT_TRUE(w.savePlot(path, error)) << error.toStdString();
    QImage img(path);
    ASSERT_FALSE(img.isNull());
    const qreal dpr = w.plotsWidget()->devicePixelRatioF();
    EXPECT_EQ(img.size(), w.plotsWidget()->size() * dpr);
}

// Save plot… asks through the platform's chooser: an existing file only after a Yes, and a
// failed write says why in a box.
TEST_F(Window, SavePlotAsAsksBeforeReplacingAndSaysWhyItFailed) {
    test::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "plot.png").string());
    ModalRecorder rec;
    rec.onSaveFile(path);
    w.savePlotAs();
    EXPECT_FALSE(QImage(path).isNull());
    ASSERT_EQ(rec.saveRequests().size(), 1u);
    EXPECT_EQ(rec.saveRequests()[0].filters.size(), 2);

    const auto before = QFileInfo(path).lastModified();
    rec.onSaveFile(path);
    rec.answerNextBox(kIdCancel);  // "plot.png already exists. Do you want to replace it?"
    w.savePlotAs();
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_TRUE(rec.boxes()[0].text.contains("already exists"));
    EXPECT_EQ(QFileInfo(path).lastModified(), before);

    const QString missing = QString::fromStdString((dir.path() / "no" / "plot.png").string());
    rec.onSaveFile(missing);
    w.savePlotAs();
    ASSERT_EQ(rec.boxes().size(), 2u);
    EXPECT_TRUE(rec.boxes()[1].text.startsWith("Could not save " + missing))
        << rec.boxes()[1].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));

    // /proc is there but takes no file: the message names it, not a missing folder.
    rec.onSaveFile("/proc/plot.png");
    w.savePlotAs();
    ASSERT_EQ(rec.boxes().size(), 3u);
    EXPECT_TRUE(rec.boxes()[2].text.contains("the folder /proc takes no new file"))
        << rec.boxes()[2].text.toStdString();
}

// The SVG's text has the size it has on the screen: each font-size is the pixel size of a
// font the window draws with (at the SVG's one pixel per CSS pixel), not a 72 dpi point size.
TEST_F(Window, SvgTextHasTheOnScreenSize) {
    test::TempDir dir;
    const QString svg = QString::fromStdString((dir.path() / "plot.svg").string());
    QString error;
    ASSERT_TRUE(w.savePlot(svg, error)) << error.toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression size(R"re(font-size="([0-9.]+)")re");
    const int onScreen = QFontInfo(w.charts().fpChart()->font()).pixelSize();
    int sizes = 0;
    bool chartsFont = false;
    for (const auto& m : size.globalMatch(text)) {
        ++sizes;
        chartsFont |= std::abs(m.captured(1).toDouble() - onScreen) < 0.51;
    }
    EXPECT_GT(sizes, 0);
    EXPECT_TRUE(chartsFont) << "no text of " << onScreen << " px";
}

// Save follows a link to its target and writes a FIFO in place, as every save does.
TEST_F(Window, SaveKeepsALinkAndAFifo) {
    test::TempDir dir;
    const auto target = dir.write("plot.png", "old");
    std::filesystem::create_symlink("plot.png", dir.path() / "link.png");
    QString error;
    ASSERT_TRUE(w.savePlot(QString::fromStdString((dir.path() / "link.png").string()), error))
        << error.toStdString();
    EXPECT_EQ(test::fileKind(dir.path() / "link.png"), S_IFLNK);
    EXPECT_FALSE(QImage(QString::fromStdString(target.string())).isNull());

    test::FifoReader reader(dir.path() / "pipe.svg");
    ASSERT_TRUE(w.savePlot(QString::fromStdString((dir.path() / "pipe.svg").string()), error))
        << error.toStdString();
    EXPECT_NE(reader.text().find("<svg"), std::string::npos);
    EXPECT_EQ(test::fileKind(dir.path() / "pipe.svg"), S_IFIFO);
}

TEST_F(Window, SavesSvgAndSaysWhyItCannot) {
    test::TempDir dir;
    const QString svg = QString::fromStdString((dir.path() / "plot.svg").string());
    QString error;
    ASSERT_TRUE(w.savePlot(svg, error)) << error.toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<svg"));
    const QString missing =
        QString::fromStdString((dir.path() / "no-such-folder" / "p.png").string());
    EXPECT_FALSE(w.savePlot(missing, error));
    EXPECT_FALSE(error.isEmpty());
}

// Watches the dynamic ticks of every value axis of the window's charts at each change Qt
// Charts lays out: the most ticks any axis had between two changes of its range or ticks.
class TickWatch {
  public:
    explicit TickWatch(CurvesWindow& w) {
        for (QChart* chart : {w.charts().fpChart(), w.charts().muChart()})
            for (QAbstractAxis* a : chart->axes())
                if (auto* x = qobject_cast<QValueAxis*>(a)) {
                    auto check = [this, x] { see(x); };
                    QObject::connect(x, &QValueAxis::rangeChanged, x, check);
                    QObject::connect(x, &QValueAxis::tickIntervalChanged, x, check);
                    QObject::connect(x, &QValueAxis::tickTypeChanged, x, check);
                    m_axes.push_back(x);
                }
    }
    double most() const { return m_most; }
    void clear() { m_most = 0; }
    // The ticks now on show, per axis.
    double now() const {
        double n = 0;
        for (const QValueAxis* x : m_axes) n = std::max(n, ticks(x));
        return n;
    }

  private:
    static double ticks(const QValueAxis* x) {
        if (x->tickType() != QValueAxis::TicksDynamic) return x->tickCount();
        return (x->max() - x->min()) / x->tickInterval() * (x->minorTickCount() + 1);
    }
    void see(const QValueAxis* x) { m_most = std::max(m_most, ticks(x)); }
    std::vector<QValueAxis*> m_axes;
    double m_most = 0;
};

// After the deepest zoom (10 eV at the Se K edge, with the μ panel) every way back to a wide
// range goes there without an axis ever holding more than a few dozen ticks: Qt Charts lays
// out every tick at each change, and a 200 keV range with a 10 eV range's tick interval was
// 10⁵ ticks, seconds of work and gigabytes for each.
TEST_F(Window, EveryWayBackFromTheDeepestZoomKeepsTheTicksFew) {
    TickWatch watch(w);
    w.setMuShown(true);
    w.planningPanel()->elementBox()->setCurrentIndex(1);  // Se
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"Home", [&] { QTest::keyClick(w.fpView(), Qt::Key_Home); }},
        {"Reset",
         [&] {
             for (QPushButton* b : w.findChildren<QPushButton*>())
                 if (b->text() == "Reset") b->click();
         }},
        {"DoubleClick", [&] { QTest::mouseDClick(w.fpView()->viewport(), Qt::LeftButton); }},
        {"Typed",
         [&] {
             w.fromField()->setText("1");
             w.toField()->setText("200");
             QTest::keyClick(w.toField(), Qt::Key_Return);
         }},
        {"PresetMainWindow", [&] { w.presetBox()->activated(1); }},
        {"PresetAll", [&] { w.presetBox()->activated(2); }},
        {"PresetAroundTheEdge", [&] { w.presetBox()->activated(3); }},
    };
    for (const auto& [name, goBack] : ways) {
        w.setRange(rangeAroundEdge(12.6578));
        // Ten steps give 12.6442–12.6714 keV; twenty more reach the narrowest range.
        for (int i = 0; i < 30; ++i) QTest::keyClick(w.fpView(), Qt::Key_Plus);
        QApplication::processEvents();
        ASSERT_NEAR(w.model().range().toKeV - w.model().range().fromKeV, kRangeMinWidthKeV, 1e-9);
        watch.clear();
        goBack();
        QApplication::processEvents();
        EXPECT_GT(w.model().range().toKeV - w.model().range().fromKeV, 0.05) << name;
        EXPECT_LE(watch.most(), 40) << name;
        EXPECT_LE(watch.now(), 40) << name;
    }
}

// At 900 × 600 the range fields show their whole numbers; at 700 × 450 the planning panel
// keeps its rows at their height and scrolls.
TEST_F(Window, NarrowWindowsKeepTheirTextsWhole) {
    w.setRange({114.446, 116.758});
    for (QSize size : {QSize(900, 600), QSize(700, 450)}) {
        w.resize(size);
        QApplication::processEvents();
        for (QLineEdit* f : {w.fromField(), w.toField()}) {
            const int text = f->fontMetrics().horizontalAdvance(f->text());
            EXPECT_GE(f->width(), text + 8) << f->text().toStdString() << " at " << size.width();
        }
        PlanningPanel* p = w.planningPanel();
        EXPECT_GE(p->height(), p->minimumSizeHint().height()) << size.width();
        auto* area = qobject_cast<QScrollArea*>(p->parentWidget()->parentWidget());
        ASSERT_NE(area, nullptr) << "the panel lies in a scroll area";
        if (size.height() < 500) {
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        }
    }
}

// The window opens within the screen (the offscreen screen is 800 × 600), and Esc, Ctrl+W and
// Close close it.
TEST(CurvesWindowSize, OpensWithinTheScreenAndCloses) {
    CurvesWindow c;
    const QSize room = c.screen()->availableSize();
    EXPECT_LE(c.width(), room.width());
    EXPECT_LE(c.height(), room.height());
    for (int way = 0; way < 3; ++way) {
        c.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
        c.activateWindow();
        QApplication::setActiveWindow(&c);
        if (way == 0) QTest::keyClick(&c, Qt::Key_Escape);
        if (way == 1) QTest::keyClick(&c, Qt::Key_W, Qt::ControlModifier);
        if (way == 2) {
            for (QPushButton* b : c.findChildren<QPushButton*>())
                if (b->text() == "Close") b->click();
        }
        EXPECT_FALSE(c.isVisible()) << way;
    }
}

// U in the main window's range plans at L3 (17.17 keV), the lowest edge on show, not at K
// (115.6 keV), outside it.
TEST(CurvesDefaults, TheDefaultEdgeIsOneOnShow) {
    auto u = NewElement(92, DataFiles::inFolder(ZARVEL_DATA_DIR));
    CurvesWindow c;
    c.setCurves({{u.get(), 0x800000, "U"}});
    ASSERT_TRUE(c.planningPanel()->plan());
    EXPECT_EQ(c.planningPanel()->plan()->edge.label, "L3");
    EXPECT_GT(c.planningPanel()->plan()->edge.keV, c.model().range().fromKeV);
    EXPECT_LT(c.planningPanel()->plan()->edge.keV, c.model().range().toKeV);
}

// Show the edge keeps the remote (150 eV above it) in the range, with its marker and label.
TEST_F(Window, ShowTheEdgeKeepsTheRemote) {
    PlanningPanel* p = w.planningPanel();
    p->elementBox()->setCurrentIndex(1);  // Se
    for (QPushButton* b : p->findChildren<QPushButton*>())
        if (b->text() == "Show the edge") b->click();
    QApplication::processEvents();
    ASSERT_TRUE(p->plan());
    EXPECT_LT(w.model().range().fromKeV, p->plan()->edge.keV);
    EXPECT_GT(w.model().range().toKeV, p->plan()->remote.keV);
    bool remote = false;
    for (QGraphicsItem* item : w.charts().fpChart()->childItems())
        for (QGraphicsItem* child : item->childItems())
            if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(child))
                remote |= t->text().startsWith("remote");
    EXPECT_TRUE(remote);
}

// On the wavelength axis the plan's labels give wavelengths in Å, as the axis does.
TEST_F(Window, PlanLabelsFollowTheAxisUnit) {
    w.planningPanel()->elementBox()->setCurrentIndex(1);  // Se
    w.setRange(rangeAroundEdge(12.6578));
    auto labels = [&] {
        QStringList texts;
        for (QGraphicsItem* item : w.charts().fpChart()->childItems())
            for (QGraphicsItem* child : item->childItems())
                if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(child)) texts << t->text();
        return texts.filter("peak");
    };
    QApplication::processEvents();
    ASSERT_EQ(labels().size(), 1);
    EXPECT_TRUE(labels()[0].endsWith(" keV")) << labels()[0].toStdString();
    w.setAxis(Axis::Wavelength);
    QApplication::processEvents();
    ASSERT_EQ(labels().size(), 1);
    EXPECT_TRUE(labels()[0].endsWith(" Å")) << labels()[0].toStdString();
    EXPECT_TRUE(labels()[0].contains("0.979")) << labels()[0].toStdString();
}

// The main window's wavelength is a vertical line while it is in the range.
TEST_F(Window, MarksTheMainWindowsWavelength) {
    w.setMarkedWavelength(1.54051);
    QLineSeries* line = w.charts().markedWavelengthLine();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    ASSERT_EQ(line->count(), 2);
    EXPECT_NEAR(line->at(0).x(), keVOfWavelength(1.54051), 1e-12);
    w.setRange({10, 20});
    EXPECT_FALSE(w.charts().markedWavelengthLine()->isVisible()) << "8.05 keV is not on show";
    w.setMarkedWavelength(1.0);
    EXPECT_TRUE(w.charts().markedWavelengthLine()->isVisible());
    EXPECT_NEAR(w.charts().markedWavelengthLine()->at(1).x(), keVOfWavelength(1.0), 1e-12);
}

// The readout under the mouse names the curves there are: a deleted one goes at once.
TEST_F(Window, ReadoutForgetsADeletedCurve) {
    w.setRange({5, 15});
    QApplication::processEvents();
    const QPoint at = positionOf(10.0);
    QMouseEvent move(QEvent::MouseMove, at, w.fpView()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.fpView()->viewport(), &move);
    ASSERT_TRUE(w.statusText().contains("Se  f′"));
    w.setCurves({{fe.get(), 0x800000, "Fe"}});
    EXPECT_FALSE(w.statusText().contains("Se")) << w.statusText().toStdString();
    EXPECT_TRUE(w.statusText().contains("Fe  f′")) << w.statusText().toStdString();
}

// Copy data gives each energy to 0.01 eV, so that points around an edge read apart.
TEST_F(Window, CopiedEnergiesReadApartAtAHighEdge) {
    auto u = NewElement(92, DataFiles::inFolder(ZARVEL_DATA_DIR));
    w.setCurves({{u.get(), 0x800000, "U"}});
    w.setBroadened(false);  // the free atom's sharp edge, bracketed 0.1 eV each side
    w.setRange({115.59, 115.615});
    w.copyData();
    QStringList energies;
    for (const QString& line : QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts))
        energies << line.section('\t', 0, 0);
    energies.removeFirst();
    const std::vector<double>& e = w.model().energies();
    ASSERT_EQ(energies.size(), static_cast<int>(e.size()));
    // Rows 0.01 eV or more apart read apart; across the K edge (0.1 eV each side) above all.
    double k = 0;
    for (const Edge& edge : w.model().curves()[0].edges)
        if (edge.label == "K") k = edge.keV;
    ASSERT_GT(k, 115.59);
    int acrossTheEdge = 0;
    for (std::size_t i = 0; i + 1 < e.size(); ++i) {
        if (e[i + 1] - e[i] >= 1e-5) {
            EXPECT_NE(energies[int(i)], energies[int(i) + 1]) << e[i] << " " << e[i + 1];
        }
        acrossTheEdge += e[i] < k && e[i + 1] > k;
    }
    EXPECT_EQ(acrossTheEdge, 1);
}

TEST_F(Window, CopiesTheDataAsTsv) {
    w.setRange({5, 15});
    w.copyData();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("energy_keV\twavelength_A\tFe_fp\tFe_fpp\tFe_mu_barn\tSe_fp"));
    EXPECT_EQ(text.count('\n'), static_cast<int>(w.model().energies().size()) + 1);
}

TEST_F(Window, EdgesOfTheCurrentElementAreLabelled) {
    w.setRange({5, 15});
    QApplication::processEvents();
    // Fe is current: its K edge at 7.112 keV is the one edge in the range; a dash-dot line.
    int edgeLines = 0;
    for (QAbstractSeries* s : w.charts().fpChart()->series())
        if (auto* l = qobject_cast<QLineSeries*>(s); l && l->pen().style() == Qt::DashDotLine) {
            ++edgeLines;
            EXPECT_DOUBLE_EQ(l->at(0).x(), 7.112);
        }
    EXPECT_EQ(edgeLines, 1);
}

// The scans of tests/data/scans.
QString scanFixture(const char* name) {
    return QString(ZARVEL_TEST_DATA_DIR) + "/scans/" + name;
}

QStringList legendNames(const LegendView* legend) {
    QStringList names;
    for (const auto& e : legend->entries()) names << e.text;
    return names;
}

QStringList chartLabels(QChart* chart) {
    QStringList texts;
    for (QGraphicsItem* item : chart->childItems())
        for (QGraphicsItem* child : item->childItems())
            if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(child)) texts << t->text();
    return texts;
}

QAction* fileAction(CurvesWindow& w, const QString& text) {
    for (QAction* menu : w.menuBar()->actions())
        for (QAction* a : menu->menu()->actions())
            if (a->text() == text) return a;
    return nullptr;
}

// Broadened by default, with the widths said; the switch gives the free atom's plan back.
TEST_F(Window, PlansOnBroadenedCurvesUntilSwitchedOff) {
    EXPECT_TRUE(w.broadenedBox()->isChecked());
    PlanningPanel* p = w.planningPanel();
    p->elementBox()->setCurrentIndex(1);  // Se
    ASSERT_TRUE(p->plan());
    EXPECT_TRUE(p->widthsText().startsWith("Broadened: core hole Γ 2."))
        << p->widthsText().toStdString();
    const double apart = (p->plan()->peak.keV - p->plan()->inflection.keV) * 1000;
    EXPECT_GT(apart, 2);
    EXPECT_LT(apart, 8);
    // The readout under the mouse at the table's energies reads the table's values.
    for (const CurvePoint& q : {p->plan()->peak, p->plan()->inflection}) {
        const Readout r = w.measured().readout(q.keV);
        EXPECT_EQ(r.values[1].fp, q.fp);
        EXPECT_TRUE(p->planText().contains(QString::asprintf("%.2f", q.fp)));
    }
    w.broadenedBox()->click();
    EXPECT_FALSE(w.measured().broadened());
    EXPECT_EQ(p->widthsText(), "Free atom: edges not broadened");
    EXPECT_NEAR(p->plan()->peak.keV, p->plan()->edge.keV + kPlanStepKeV, 1e-12);
}

TEST_F(Window, TakesATypedBandwidthOrSaysWhyNot) {
    w.planningPanel()->elementBox()->setCurrentIndex(1);
    w.bandwidthField()->setText("wide");
    QTest::keyClick(w.bandwidthField(), Qt::Key_Return);
    EXPECT_TRUE(w.statusText().contains("wide")) << w.statusText().toStdString();
    EXPECT_EQ(w.bandwidthField()->text(), "1.3e-4");
    w.bandwidthField()->setText("2 eV");
    QTest::keyClick(w.bandwidthField(), Qt::Key_Return);
    EXPECT_TRUE(w.planningPanel()->widthsText().contains("bandwidth 2.00 eV"))
        << w.planningPanel()->widthsText().toStdString();
}

// File > Open scan… overlays the scan's f′ and f″ in the legend, makes its element current
// at its edge, and the panel gives its peak, inflection and remote with their ratios.
TEST_F(Window, OpensAScanOverTheCurves) {
    ModalRecorder rec;
    rec.onQtDialog([](QDialog& d) {
        auto& f = dynamic_cast<QFileDialog&>(d);
        f.selectFile(scanFixture("se-znse.xdi"));
        static_cast<QDialog&>(f).accept();
    });
    QAction* open = fileAction(w, "Open scan…");
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(w.model().current(), 1);
    PlanningPanel* p = w.planningPanel();
    ASSERT_TRUE(p->scanPlan());
    EXPECT_EQ(p->scanPlan()->edge.label, "K");
    const ScanResult& r = *w.measured().scan().result();
    EXPECT_EQ(p->scanPlan()->peak.fpp, r.peak.fpp);
    // The range shows the scan.
    EXPECT_LT(w.model().range().fromKeV, r.curve.front().energyEv / 1000);
    EXPECT_GT(w.model().range().toKeV, r.curve.back().energyEv / 1000);
    QApplication::processEvents();
    const QStringList names = legendNames(w.fpLegend());
    for (const char* n : {"Se f′ scan", "Se f″ scan", "Se K scan: peak, inflection, remote"})
        EXPECT_TRUE(names.contains(n)) << n << " in " << names.join(", ").toStdString();
    for (QAbstractSeries* s : w.charts().fpChart()->series())
        if (s->name() == "Se f″ scan") {
            auto* scatter = qobject_cast<QScatterSeries*>(s);
            ASSERT_NE(scatter, nullptr);
            EXPECT_EQ(scatter->count(), static_cast<int>(r.curve.size()));
            EXPECT_EQ(scatter->markerShape(), QScatterSeries::MarkerShapeTriangle);
        }
    EXPECT_TRUE(chartLabels(w.charts().fpChart()).filter("scan peak").size() == 1);
    EXPECT_TRUE(p->scanText().contains("se-znse.xdi")) << p->scanText().toStdString();
    EXPECT_TRUE(p->scanText().contains(QString::asprintf("%.2f", r.peak.fpp)));
    EXPECT_TRUE(p->signalText().contains("From the scan")) << p->signalText().toStdString();
    p->sitesBox()->setValue(6);
    p->proteinUnitBox()->setCurrentIndex(1);  // atoms
    p->proteinBox()->setValue(400);
    const double peak = std::sqrt(6.0 / 800) * 2 * r.peak.fpp / 6.7;
    EXPECT_TRUE(p->signalText().contains(QString::asprintf("peak %.2f %%", 100 * peak)))
        << p->signalText().toStdString();
    // The readout names the scan's values inside it.
    const QPoint at = positionOf(r.peak.energyEv / 1000);
    QMouseEvent move(QEvent::MouseMove, at, w.fpView()->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.fpView()->viewport(), &move);
    EXPECT_TRUE(w.statusText().contains("Se scan  f′")) << w.statusText().toStdString();

    // Close scan takes it away.
    fileAction(w, "Close scan")->trigger();
    EXPECT_FALSE(p->scanPlan());
    EXPECT_FALSE(legendNames(w.fpLegend()).contains("Se f′ scan"));
}

TEST_F(Window, TypedRegionsNormaliseTheScan) {
    ASSERT_TRUE(w.openScan(scanFixture("se-elemental.xdi")));
    PlanningPanel* p = w.planningPanel();
    EXPECT_EQ(p->regionField(1)->text(), "12642.8");  // the default pre-edge's end
    p->regionField(2)->setText("12720");
    p->applyRegionsButton()->click();
    EXPECT_EQ(w.measured().scan().result()->fit.postEdge.fromEv, 12720);
    EXPECT_EQ(p->regionField(2)->text(), "12720.0");
    p->regionField(0)->setText("");
    p->applyRegionsButton()->click();
    EXPECT_EQ(p->scanMessage(), "the pre-edge region needs both its ends");
    EXPECT_EQ(w.measured().scan().result()->fit.postEdge.fromEv, 12720);
    p->defaultRegionsButton()->click();
    EXPECT_TRUE(p->scanMessage().isEmpty());
    EXPECT_NE(w.measured().scan().result()->fit.postEdge.fromEv, 12720);
}

TEST_F(Window, AScanThatCannotBeUsedIsSaid) {
    test::TempDir dir;
    ModalRecorder rec;
    const auto bad = dir.write("bad.dat", "12600 1\n12601 1\n12602 x\n");
    EXPECT_FALSE(w.openScan(QString::fromStdString(bad.string())));
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_TRUE(rec.boxes()[0].text.contains("bad.dat:3")) << rec.boxes()[0].text.toStdString();
    EXPECT_FALSE(w.measured().scan().isOpen());
    // A scan of an element that is not among the curves is kept and said in the panel.
    w.setCurves({{fe.get(), 0x800000, "Fe"}});
    ASSERT_TRUE(w.openScan(scanFixture("se-znse.xdi")));
    EXPECT_TRUE(w.planningPanel()->scanText().contains("not among the curves"))
        << w.planningPanel()->scanText().toStdString();
    EXPECT_FALSE(w.planningPanel()->scanPlan());
}

// Escape on an open drop-down closes the drop-down only; Escape again closes the window.
TEST_F(Window, EscapeOnADropDownClosesOnlyTheDropDown) {
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    PlanningPanel* p = w.planningPanel();
    for (QComboBox* box :
         {w.presetBox(), p->elementBox(), p->edgeBox(), w.findChildren<QComboBox*>().first()}) {
        box->setFocus();
        box->showPopup();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        // As the window system gives it: to the window that has the keyboard.
        QTest::keyPress(w.windowHandle(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(w.isVisible()) << "press";
        QTest::keyRelease(w.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible()) << box->currentText().toStdString();
    }
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// Six elements and a scan: the legend wraps into rows and every name stays whole and apart,
// in a wide window and a narrow one.
TEST_F(Window, TheLegendOfSixElementsAndAScanStaysReadable) {
    const DataFiles files = DataFiles::inFolder(ZARVEL_DATA_DIR);
    std::vector<std::unique_ptr<TElement>> more;
    for (int z : {29, 42, 79, 92}) more.push_back(NewElement(z, files));
    w.setCurves({{fe.get(), 0x800000, "Fe"},
                 {se.get(), 0x008000, "Se"},
                 {more[0].get(), 0x808000, "Cu"},
                 {more[1].get(), 0x000080, "Mo"},
                 {more[2].get(), 0x800080, "Au"},
                 {more[3].get(), 0x008080, "U"}});
    ASSERT_TRUE(w.openScan(scanFixture("se-znse.xdi")));
    w.setMarkedWavelength(0.98);
    for (const QSize size : {QSize(1200, 760), QSize(760, 560)}) {
        w.resize(size);
        QApplication::processEvents();
        const LegendView* legend = w.fpLegend();
        const auto& entries = legend->entries();
        ASSERT_EQ(entries.size(), 17u) << "12 curves, 2 scan series, 2 plans, the wavelength";
        const QFontMetrics fm(legend->font());
        std::set<int> rows;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            SCOPED_TRACE(e.text.toStdString());
            EXPECT_GE(e.rect.width(), fm.horizontalAdvance(e.text) + 20) << "swatch and name";
            EXPECT_TRUE(legend->rect().contains(e.rect)) << size.width();
            rows.insert(e.rect.top());
            for (std::size_t j = i + 1; j < entries.size(); ++j)
                EXPECT_FALSE(e.rect.intersects(entries[j].rect)) << entries[j].text.toStdString();
        }
        EXPECT_GE(rows.size(), 2u) << "wrapped";
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [](const auto& e) { return e.text == "Se f″ scan"; }));
        EXPECT_GE(w.fpView()->height(), 200) << "the plot keeps its room";
    }
}

// A Cu foil scan opened without Cu among the curves: once Cu is added, the window plans Cu K
// and shows the scan's energies, as if the scan had been opened then.
TEST_F(Window, FollowsAScanOnceItsElementIsAdded) {
    ASSERT_TRUE(w.openScan(scanFixture("cu-foil.xdi")));
    EXPECT_FALSE(w.measured().scan().result());
    const auto cu = NewElement(29, DataFiles::inFolder(ZARVEL_DATA_DIR));
    w.setCurves(
        {{fe.get(), 0x800000, "Fe"}, {se.get(), 0x008000, "Se"}, {cu.get(), 0x808000, "Cu"}});
    ASSERT_TRUE(w.measured().scan().result());
    EXPECT_EQ(w.model().current(), 2);
    ASSERT_TRUE(w.planningPanel()->scanPlan());
    EXPECT_EQ(w.planningPanel()->scanPlan()->edge.label, "K");
    const auto& curve = w.measured().scan().result()->curve;
    EXPECT_LT(w.model().range().fromKeV, curve.front().energyEv / 1000);
    EXPECT_GT(w.model().range().toKeV, curve.back().energyEv / 1000);
    EXPECT_LT(w.model().range().toKeV, 10.0) << "around Cu K at 8.98 keV, not Se K";
    // Later changes of the curves leave the range to the user.
    w.setRange({5, 15});
    w.setCurves({{fe.get(), 0x800000, "Fe"}, {cu.get(), 0x808000, "Cu"}});
    EXPECT_EQ(w.model().range().fromKeV, 5);
}

// A column label of 100,000 characters, one word (the reader cuts it to 60): the planning
// panel elides it to its width, gives it whole in a tooltip, and stays inside the window.
TEST_F(Window, ALongColumnLabelKeepsThePanelInsideTheWindow) {
    test::TempDir dir;
    const std::string label = "mu" + std::string(100000, 'x');
    std::string text = "# energy " + label + "\n";
    for (int e = 12500; e <= 12900; e += 5)
        text += std::to_string(e) + " " + (e < 12658 ? "0.2" : "1.2") + "\n";
    const auto file = dir.write("long.dat", text);
    w.setCurrent(1);  // Se
    ASSERT_TRUE(w.openScan(QString::fromStdString(file.string())));
    QApplication::processEvents();
    PlanningPanel* p = w.planningPanel();
    ASSERT_TRUE(p->scanText().contains("muxxxx"));
    EXPECT_LE(p->width(), PlanningPanel::kWidth);
    EXPECT_LE(p->minimumSizeHint().width(), PlanningPanel::kWidth);
    EXPECT_LE(p->scanLabel()->minimumSizeHint().width(), PlanningPanel::kWidth);
    EXPECT_TRUE(p->scanLabel()->toolTip().contains(QString::fromStdString(label.substr(0, 60))))
        << "the label as the reader gives it";
    auto* area = w.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const QRect inWindow(area->mapTo(&w, QPoint(0, 0)), area->size());
    EXPECT_LE(inWindow.right(), w.width()) << "the panel inside the window";
    EXPECT_LE(w.minimumSizeHint().width(), 1000);
    EXPECT_LE(w.width(), 1000) << "the window did not grow";
}

}  // namespace
}  // namespace zarvel
