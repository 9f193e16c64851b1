// Speed of the core: loading an element, f'/f''/mu at one energy, a 541-point curve table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/atomdata.h"
#include "synthetic_data.h"

namespace {

using namespace zarvel;

// The real data files in the working directory, or synthetic ones of the same layout.
const DataFiles& dataFiles() {
    static const DataFiles files = [] {
        if (std::filesystem::exists("ATOMDATA.ASC") && std::filesystem::exists("XSECT.DAT"))
            return DataFiles{};
        auto dir = std::filesystem::temp_directory_path() / "zarvel-bench-data";
        std::filesystem::create_directories(dir);
        bench::writeSyntheticDataFiles(dir);
        return DataFiles::inFolder(dir);
    }();
    return files;
}

void BM_NewElement(benchmark::State& state) {
    const int z = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto el = NewElement(z, dataFiles());
        benchmark::DoNotOptimize(el.get());
    }
}
BENCHMARK(BM_NewElement)->Arg(26)->Arg(92)->Unit(benchmark::kMicrosecond);

void BM_FPCalc(benchmark::State& state) {
    auto el = NewElement(static_cast<int>(state.range(0)), dataFiles());
    const double kev = xkev / 1.54051;
    for (auto _ : state) {
        FPCalc(*el, kev);
        benchmark::DoNotOptimize(el->FP);
    }
    state.counters["orbitals"] = static_cast<double>(el->Orbitals.count());
}
BENCHMARK(BM_FPCalc)->Arg(26)->Arg(92)->Unit(benchmark::kNanosecond);

void BM_CurveTable541(benchmark::State& state) {
    auto el = NewElement(static_cast<int>(state.range(0)), dataFiles());
    TRPoint table[541];
    for (auto _ : state) {
        for (int i = 0; i <= 540; ++i) {
            FPCalc(*el, xkev / (0.16 + i * (2.84 / 540)));
            table[i] = {el->FP, el->FPP};
        }
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_CurveTable541)->Arg(26)->Arg(92)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
