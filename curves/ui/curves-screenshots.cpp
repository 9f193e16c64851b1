// Takes the documentation's screenshots of the Curves window: the Se K edge zoomed with its
// peak and inflection marked, U from 1 to 100 keV with its edges labelled, and a measured Se
// scan overlaid with the planning panel's experimental values, Se and Fe with their emission
// lines marked and the fluorescence note of a Se-Met protein, and the edge and line finder.
// Usage: zarvel-curves-screenshots DATA_DIR OUT_DIR SCAN_FILE (run under Xvfb with
// QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QValueAxis>
#include <cstdio>

#include "curves/plotmapping.h"
#include "curves/ui/curveswindow.h"
#include "curves/ui/linefinderdialog.h"
#include "curves/ui/planningpanel.h"
#include "curves/ui/plotview.h"
#include "element/atomdata.h"

using namespace zarvel;

namespace {

// The main window's curve colours: palette entries 1 to 6 (dark red, green, olive, ...).
constexpr std::uint32_t kColours[] = {0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080};

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Moves the mouse over the f′/f″ plot to axis value `v`, so the status line reads there.
void hoverAt(CurvesWindow& w, double v) {
    settle();
    PlotView* view = w.fpView();
    const QRectF area = view->chart()->plotArea();
    const auto* x = qobject_cast<const QValueAxis*>(view->chart()->axes(Qt::Horizontal).first());
    const QPointF chartPos(pixelOfValue(v, area.left(), area.width(), x->min(), x->max()),
                           area.center().y());
    const QPoint pos = view->mapFromScene(view->chart()->mapToScene(chartPos));
    QMouseEvent move(QEvent::MouseMove, pos, view->viewport()->mapToGlobal(pos), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
}

bool shoot(CurvesWindow& w, const QString& path) {
    settle();
    if (w.grab().save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: zarvel-curves-screenshots DATA_DIR OUT_DIR SCAN_FILE\n");
        return 2;
    }
    const DataFiles files = DataFiles::inFolder(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    auto se = NewElement(34, files);
    auto fe = NewElement(26, files);
    auto u = NewElement(92, files);
    if (!se || !fe || !u) return 1;

    CurvesWindow w;
    w.resize(1280, 800);
    w.show();
    settle();

    // Se beside Fe, as after adding them in the main window; Se current, its K edge zoomed.
    w.setCurves({{se.get(), kColours[0], "Se"}, {fe.get(), kColours[1], "Fe"}});
    w.setRange({12.56, 12.81});
    hoverAt(w, 12.70);
    bool ok = shoot(w, out + "/curves-se-k-edge.png");

    // The emission lines of Se and Fe over 5.5-13.5 keV, Se K planned and the fluorescence
    // of a Se-Met protein with Fe and Zn noted.
    w.resize(1280, 980);
    w.planningPanel()->setDataFiles(files);
    w.setLinesShown(true);
    w.setRange({5.5, 13.5});
    w.planningPanel()->chooseEdge("K");
    w.planningPanel()->formulaField()->setText("C1500H2400N400O450S12Se8FeZn2");
    emit w.planningPanel()->formulaField()->editingFinished();
    w.setRange({5.5, 13.5});
    hoverAt(w, 11.222);
    ok = shoot(w, out + "/curves-lines.png") && ok;

    // The finder near the Se K edge.
    w.showFinder();
    LineFinderDialog* finder = w.finder();
    finder->resize(720, 460);
    finder->energyField()->setText("12.658");
    finder->withinField()->setText("20");
    finder->find();
    settle();
    if (!finder->grab().save(out + "/curves-finder.png")) ok = false;
    finder->hide();
    w.setLinesShown(false);
    w.planningPanel()->formulaField()->clear();
    emit w.planningPanel()->formulaField()->editingFinished();
    w.resize(1280, 800);

    w.setCurves({{u.get(), kColours[0], "U"}});
    w.setRange({1, 100});
    QComboBox* edge = w.planningPanel()->edgeBox();
    edge->setCurrentIndex(edge->findText("L3", Qt::MatchStartsWith));
    hoverAt(w, 30.0);
    ok = shoot(w, out + "/curves-u-1-100kev.png") && ok;

    // A measured Se K scan over Se, its peak, inflection and remote in the panel, tall enough
    // for the panel's ratios.
    w.resize(1280, 980);
    w.setCurves({{se.get(), kColours[0], "Se"}});
    w.setRange(mainWindowRange());
    if (!w.openScan(QString::fromLocal8Bit(argv[3]))) return 1;
    w.setRange({12.62, 12.72});
    hoverAt(w, 12.6585);
    ok = shoot(w, out + "/curves-se-scan.png") && ok;
    return ok ? 0 : 1;
}
