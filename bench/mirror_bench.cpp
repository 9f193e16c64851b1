// Speed of the mirror reflectivity: a 100-period W/B4C multilayer over 10^5 grazing angles at
// one energy, and a monochromator crystal's figures (its FWHM, peak and integral) at one
// energy, one thread each.
#include <benchmark/benchmark.h>

#include <vector>

#include "optics/crystals.h"
#include "optics/mirrortext.h"

namespace {

using namespace zarvel;

ElementCache& cache() {
    static ElementCache c(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return c;
}

void BM_Multilayer100PeriodsOver1e5Angles(benchmark::State& state) {
    const MirrorReflectivity m(parseMultilayer("W:B4C@2.52:2.5:0.5:100", "Si", "", 3), cache());
    std::vector<double> mrad(100'000), r(mrad.size());
    for (std::size_t i = 0; i < mrad.size(); ++i) mrad[i] = 0.5e-3 * static_cast<double>(i);
    for (auto _ : state) {
        m.overAngle(10, mrad, Polarization::S, r);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mrad.size()));
}
BENCHMARK(BM_Multilayer100PeriodsOver1e5Angles)->Unit(benchmark::kMillisecond);

void BM_MonochromatorSi111(benchmark::State& state) {
    const ReflectionName n = parseReflection("Si111");
    const MonochromatorCrystal c(*n.crystal, n.h, n.k, n.l, cache());
    double kev = 8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.at(kev, Polarization::S, kRoomTemperatureK));
        kev = kev > 20 ? 8 : kev + 0.01;
    }
}
BENCHMARK(BM_MonochromatorSi111)->Unit(benchmark::kMicrosecond);

}  // namespace
