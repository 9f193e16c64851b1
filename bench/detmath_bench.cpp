// Speed of detmath's exp and log against glibc's scalar ones, per value.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "detmath/detmath.h"

namespace {

using namespace zarvel;

// 64 arguments in L1 (a batch block): ln σ of the tables for exp, energies for log.
std::vector<double> arguments(bool forExp) {
    std::vector<double> x(64);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double u = static_cast<double>((i * 37) % 64) / 64;
        x[i] = forExp ? -30 + 55 * u : 1e-3 * std::pow(1e7, u);
    }
    return x;
}

// state.range(0): 0 exp, 1 log; state.range(1): 0 glibc scalar, 1 detmath scalar, 2 detmath
// baseline array, 3 detmath AVX2 array.
void BM_ExpLog(benchmark::State& state) {
    const bool isExp = state.range(0) == 0;
    const int form = static_cast<int>(state.range(1));
    const std::vector<double> x = arguments(isExp);
    std::vector<double> y(x.size());
    const detmath::Isa isa = form == 3 ? detmath::Isa::avx2 : detmath::Isa::baseline;
    if (form == 3 && !detmath::supported(isa)) {
        state.SkipWithError("no AVX2");
        return;
    }
    for (auto _ : state) {
        if (form == 0)
            for (std::size_t i = 0; i < x.size(); ++i)
                y[i] = isExp ? std::exp(x[i]) : std::log(x[i]);
        else if (form == 1)
            for (std::size_t i = 0; i < x.size(); ++i)
                y[i] = isExp ? detmath::exp(x[i]) : detmath::log(x[i]);
        else if (isExp)
            detmath::exp(isa, x.data(), y.data(), x.size());
        else
            detmath::log(isa, x.data(), y.data(), x.size());
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * x.size()));
    static const char* const kForms[] = {"glibc scalar", "detmath scalar", "detmath baseline",
                                         "detmath avx2"};
    state.SetLabel(std::string(isExp ? "exp, " : "log, ") + kForms[form]);
}
BENCHMARK(BM_ExpLog)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kNanosecond);

}  // namespace
