// Speed of zarvel-calc's number formatting: formatG against std::to_chars alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "calc/numberformat.h"

namespace {

using namespace zarvel;

// Table-like numbers: f' and f'' of a few electrons either side of zero, μ in barns over
// eight decades.
std::vector<double> tableValues() {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> v(4096);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const double u = unit(rng);
        v[i] = i % 3 == 0 ? 8 * u : i % 3 == 1 ? 4 * (u + 1) : std::pow(10.0, 4 * u + 4);
    }
    return v;
}

// state.range(0): precision; state.range(1): 0 formatG, 1 to_chars.
void BM_FormatG(benchmark::State& state) {
    const std::vector<double> values = tableValues();
    const int precision = static_cast<int>(state.range(0));
    auto* format = state.range(1) ? formatGToChars : formatG;
    char buf[kMaxGChars * 2];
    for (auto _ : state)
        for (double v : values) {
            benchmark::DoNotOptimize(format(buf, v, precision));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
    state.SetLabel(state.range(1) ? "to_chars" : "formatG");
}
BENCHMARK(BM_FormatG)
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({17, 0})
    ->Args({17, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
