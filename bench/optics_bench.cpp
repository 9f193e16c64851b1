// Speed of the beam path: a stack of four layers over 10^6 energies beside the element
// table of the same distinct elements (f', f'', μ by the batch path), one thread each.
#include <benchmark/benchmark.h>

#include <vector>

#include "dispersion/fpbatch.h"
#include "element/symbols.h"
#include "optics/stack.h"

namespace {

using namespace zarvel;

constexpr std::size_t kEnergies = 1'000'000;
constexpr std::size_t kChunk = 4096;  // as zarvel.transmission's tasks

// Four layers of 3 to 5 elements: C H N O, Cd Zn Te, N O Ar C, Y Al O (10 distinct).
const char* const kLayers = "kapton:50um,CdZnTe:10um,air:300mm,YAG:20um";

std::vector<double> energies() {
    std::vector<double> kev(kEnergies);
    for (std::size_t i = 0; i < kEnergies; ++i) kev[i] = 5 + 55.0 * i / kEnergies;
    return kev;
}

ElementCache& cache() {
    static ElementCache c(DataFiles::inFolder(ZARVEL_DATA_DIR));
    return c;
}

void BM_StackTransmission(benchmark::State& state) {
    const StackOptics stack(parseLayers(kLayers), std::nullopt, cache());
    const std::vector<double> kev = energies();
    std::vector<double> t(kev.size());
    for (auto _ : state) {
        for (std::size_t first = 0; first < kev.size(); first += kChunk) {
            const std::size_t n = std::min(kChunk, kev.size() - first);
            stack.compute(std::span(kev).subspan(first, n), std::span(t).subspan(first, n), {});
        }
        benchmark::DoNotOptimize(t.data());
    }
    state.counters["ns_per_energy"] = benchmark::Counter(
        static_cast<double>(kEnergies),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StackTransmission)->Unit(benchmark::kMillisecond);

// The element table of the stack's distinct elements that the data files hold (H's values
// come from the scattering table in both).
void BM_ElementTableOfTheStack(benchmark::State& state) {
    std::vector<int> zs;
    for (const Layer& l : parseLayers(kLayers))
        for (const ElementCount& e : l.material.formula.elements)
            if (computableZ(e.z) && std::find(zs.begin(), zs.end(), e.z) == zs.end())
                zs.push_back(e.z);
    std::vector<TElement*> elements;
    for (int z : zs) elements.push_back(cache().get(z));
    const std::vector<double> kev = energies();
    std::vector<double> fp(kChunk), fpp(kChunk), mu(kChunk);
    for (auto _ : state) {
        for (TElement* el : elements)
            for (std::size_t first = 0; first < kev.size(); first += kChunk) {
                const std::size_t n = std::min(kChunk, kev.size() - first);
                fpCalcBatch(*el, std::span(kev).subspan(first, n), std::span(fp).first(n),
                            std::span(fpp).first(n), std::span(mu).first(n));
            }
        benchmark::DoNotOptimize(mu.data());
    }
    state.counters["elements"] = static_cast<double>(zs.size());
}
BENCHMARK(BM_ElementTableOfTheStack)->Unit(benchmark::kMillisecond);

}  // namespace
