// Speed of the core and of zarvel-calc: loading, f'/f''/mu at one energy and in batches, and
// whole tables through the calc library.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "calc/calcrun.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "dispersion/fpcalc.h"
#include "dispersion/wavegrid.h"
#include "element/atomdata.h"
#include "synthetic_data.h"
#include "web/model/gridwork.h"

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
    TRPoint table[kGridPoints];
    for (auto _ : state) {
        for (int i = 0; i < kGridPoints; ++i) {
            FPCalc(*el, xkev / gridWavelength(i));
            table[i] = {el->FP, el->FPP};
        }
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_CurveTable541)->Arg(26)->Arg(92)->Unit(benchmark::kMicrosecond);

// The batch path per evaluation: 4096 energies spread over 4-40 keV (state.range(1): 0
// exact, 1 vector exp and log).
void BM_FpCalcBatch(benchmark::State& state) {
    auto el = NewElement(static_cast<int>(state.range(0)), dataFiles());
    const BatchMath math = state.range(1) ? BatchMath::vector : BatchMath::exact;
    const std::size_t n = 4096;
    std::vector<double> kev(n), fp(n), fpp(n), mu(n);
    for (std::size_t i = 0; i < n; ++i) kev[i] = 4 + 36.0 * static_cast<double>(i) / n;
    for (auto _ : state) {
        fpCalcBatch(*el, kev, fp, fpp, mu, math);
        benchmark::DoNotOptimize(fp.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * n));
    state.SetLabel(math == BatchMath::exact ? "exact" : "vector");
}
BENCHMARK(BM_FpCalcBatch)
    ->Args({26, 0})
    ->Args({26, 1})
    ->Args({92, 0})
    ->Args({92, 1})
    ->Unit(benchmark::kMicrosecond);

// An output stream that throws its bytes away.
class NullBuffer : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

// zarvel-calc through its library with `args` after --data and --threads (state.range(0);
// 0: all cores), output discarded; the element loading is included.
void runCalcBench(benchmark::State& state, std::vector<std::string> args) {
    const int threads = state.range(0) ? static_cast<int>(state.range(0))
                                       : static_cast<int>(std::thread::hardware_concurrency());
    std::vector<std::string> all = {"--threads", std::to_string(threads)};
    if (dataFiles().atomData.has_parent_path())
        all.insert(all.end(), {"--data", dataFiles().atomData.parent_path().string()});
    all.insert(all.end(), args.begin(), args.end());
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::ostringstream err;
    for (auto _ : state)
        if (calcMain(all, out, err) != 0) state.SkipWithError(err.str().c_str());
    state.counters["threads"] = threads;
}

// The 96 elements Li-Cf at the 541 wavelengths of --grid.
void BM_CalcGrid96x541(benchmark::State& state) {
    std::vector<std::string> args = {"--grid"};
    for (int z = 3; z <= 98; ++z) args.push_back(std::to_string(z));
    runCalcBench(state, args);
}
BENCHMARK(BM_CalcGrid96x541)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The browser page's benchmark natively: Li-Cf loaded and computed at the 541 grid
// wavelengths on one thread, without the table's text (web/scripts/bench.mjs compares).
void BM_Grid96x541Batch(benchmark::State& state) {
    const auto folder = dataFiles().atomData.parent_path();
    for (auto _ : state) benchmark::DoNotOptimize(computeGrid96x541(folder.empty() ? "." : folder));
}
BENCHMARK(BM_Grid96x541Batch)->Unit(benchmark::kMillisecond);

// Fe at 10^6 energies from a range.
void BM_CalcFeMillionEnergies(benchmark::State& state) {
    runCalcBench(state, {"--energy-range", "1:100.999999:0.0001", "Fe"});
}
BENCHMARK(BM_CalcFeMillionEnergies)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
