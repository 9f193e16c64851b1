// Speed of the window on the offscreen platform: a scroll step with six curves, the
// real-part plot with six elements, and start-up to the first paint of the main window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "app/realplotdialog.h"
#include "app/zarvel.h"
#include "platform/qt/modalhook.h"
#include "platform/qt/plotcanvas.h"
#include "platform/qt/scrollbarcontrol.h"
#include "resources/controlids.h"

namespace {

using namespace zarvel;

// Chooses elements in the periodic table; paints and closes the real-part plot.
class Driver : public ModalHook {
  public:
    int next = 0;
    int messageBox(const MessageBoxRequest&) override { return 1; }
    void modalDialog(ModalDialog& d) override {
        if (auto* plot = dynamic_cast<TScatFac*>(&d)) {
            plot->canvas()->repaint();
            d.clickControl(kIdOk);
        } else {
            d.clickControl(elementButtonId(next));
        }
    }
};

std::unique_ptr<TZarvel> windowWithSixCurves(Driver& driver) {
    auto w = std::make_unique<TZarvel>();
    w->show();
    for (int z : {26, 29, 42, 47, 79, 92}) {
        driver.next = z;
        w->clickControl(cm_KylNew);
    }
    QApplication::processEvents();
    return w;
}

void BM_ScrollStepSixCurves(benchmark::State& state) {
    Driver driver;
    setModalHook(&driver);
    auto w = windowWithSixCurves(driver);
    ScrollBarControl* bar = w->scrollBar(cm_KylSLam);
    bool right = true;
    for (auto _ : state) {
        bar->perform(right ? ScrollAction::LineRight : ScrollAction::LineLeft);
        w->plotCanvas()->repaint();  // the repaint that the step requested, into the buffer
        right = !right;
    }
    w.reset();
    setModalHook(nullptr);
}
BENCHMARK(BM_ScrollStepSixCurves)->Unit(benchmark::kMicrosecond);

void BM_RealPartPlotSixElements(benchmark::State& state) {
    Driver driver;
    setModalHook(&driver);
    auto w = windowWithSixCurves(driver);
    for (auto _ : state) w->clickControl(cm_KylPlotF);  // open, paint, Done
    w.reset();
    setModalHook(nullptr);
}
BENCHMARK(BM_RealPartPlotSixElements)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        auto w = std::make_unique<TZarvel>();
        w->show();
        w->plotCanvas()->repaint();
        benchmark::DoNotOptimize(w->plotCanvas()->buffer().constBits());
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
