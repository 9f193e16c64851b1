// Speed of the Curves window's broadened curves: a range about an edge computed afresh and
// again from the cache, the main window's range with six curves, and a plan, beside the free
// atom's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "curves/curvesmodel.h"
#include "curves/measured/broadenedcomputer.h"
#include "dispersion/fpbatch.h"
#include "dispersion/workerpool.h"
#include "element/atomdata.h"

namespace {

using namespace zarvel;

// Se beside Fe, or the main window's six test elements, from the project's data files.
std::vector<std::unique_ptr<TElement>> elements(std::initializer_list<int> zs) {
    std::vector<std::unique_ptr<TElement>> out;
    for (int z : zs) out.push_back(NewElement(z, DataFiles::inFolder(ZARVEL_DATA_DIR)));
    return out;
}

std::vector<CurveSpec> specs(const std::vector<std::unique_ptr<TElement>>& els) {
    std::vector<CurveSpec> out;
    for (const auto& e : els) out.push_back({e.get(), 0, std::string(e->symbol())});
    return out;
}

constexpr EnergyRange kSeKRange{12.56, 12.81};  // the preset around Se K, ±1 %

// Zooming to an edge for the first time: every point near it computed (state 1: broadened,
// 0: the free atom).
void BM_CurvesEdgeRangeFirstTime(benchmark::State& state) {
    const auto els = elements({34, 26});
    CurvesModel m;
    m.setCurves(specs(els));
    for (auto _ : state) {
        state.PauseTiming();
        m.setRange(mainWindowRange());
        m.setComputerFactory(state.range(0) ? broadenedFactory({}) : CurveComputerFactory{});
        state.ResumeTiming();
        m.setRange(kSeKRange);
        benchmark::DoNotOptimize(m.curves()[0].points.data());
    }
    state.counters["points"] = static_cast<double>(m.energies().size());
}
BENCHMARK(BM_CurvesEdgeRangeFirstTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Panning and zooming near an edge once its grid is cached: only the new ends are computed.
void BM_CurvesEdgeRangeAgain(benchmark::State& state) {
    const auto els = elements({34, 26});
    CurvesModel m;
    m.setCurves(specs(els));
    m.setComputerFactory(broadenedFactory({}));
    m.setRange(kSeKRange);
    m.setRange({12.60, 12.70});
    bool wide = true;
    for (auto _ : state) {
        m.setRange(wide ? kSeKRange : EnergyRange{12.60, 12.70});
        wide = !wide;
    }
}
BENCHMARK(BM_CurvesEdgeRangeAgain)->Unit(benchmark::kMillisecond);

// The main window's range with six curves, broadened, computed afresh.
void BM_CurvesMainRangeSixCurvesBroadened(benchmark::State& state) {
    const auto els = elements({26, 29, 42, 47, 79, 92});
    CurvesModel m;
    m.setCurves(specs(els));
    for (auto _ : state) m.setComputerFactory(broadenedFactory({}));
}
BENCHMARK(BM_CurvesMainRangeSixCurvesBroadened)->Unit(benchmark::kMillisecond);

// The floor of one recompute: the batch kernel alone (fpCalcBatch) at the same energies for
// each element, the curves side by side on the batch pool as the model computes them;
// milliseconds, the median of `runs`.
double floorMs(const std::vector<std::unique_ptr<TElement>>& els, const std::vector<double>& kev,
               int runs) {
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        batchPool().run(els.size(), [&](std::size_t i) {
            const std::size_t n = kev.size();
            std::vector<double> fp(n), fpp(n), mu(n);
            fpCalcBatch(*els[i], kev, fp, fpp, mu);
            benchmark::DoNotOptimize(fp.data());
        });
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The main window's range with six free-atom curves, recomputed (the batch path, the
// curves side by side), beside the floor of the same points.
void BM_CurvesMainRangeSixCurvesFreeAtom(benchmark::State& state) {
    const auto els = elements({26, 29, 42, 47, 79, 92});
    CurvesModel m;
    m.setCurves(specs(els));
    for (auto _ : state) m.setComputerFactory(CurveComputerFactory{});
    const double floor = floorMs(els, m.energies(), 51);
    state.counters["points"] = static_cast<double>(m.energies().size());
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = benchmark::Counter(
        floor / 1e3, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CurvesMainRangeSixCurvesFreeAtom)->Unit(benchmark::kMillisecond)->UseRealTime();

// The Se K plan on a fresh computer (no cached points).
void BM_BroadenedPlanSeK(benchmark::State& state) {
    const auto els = elements({34});
    for (auto _ : state) {
        BroadenedComputer c(*els[0]);
        benchmark::DoNotOptimize(c.plan({"K", 12.6578}, 0.15));
    }
}
BENCHMARK(BM_BroadenedPlanSeK)->Unit(benchmark::kMillisecond);

}  // namespace
