// Scan analysis at 10^4 to 10^6 points (its time, and the peak memory of a process doing it),
// and the peak memory of zarvel-calc --scan on a file of 10^6 points and on 63 MB files of
// blank lines and of "1 1" lines, each held to its bound: a run above it fails the benchmark.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "element/atomdata.h"
#include "scan/analysis.h"
#include "scan/scanfile.h"

namespace {

// The bounds docs/scans.md states: the analysis of 10^6 points, and any file of 64 MB.
constexpr double kAnalysisBoundMiB = 200;
constexpr double kFileBoundMiB = 256;
// The Se K edge of the data set, eV (close enough for a synthetic edge).
constexpr double kSeEdgeEv = 12658;

// `n` points from 12500 to 12900 eV across the Se K edge: a smoothed step of one unit on 0.2,
// with a deterministic ripple of 10^-3 standing for the noise.
zarvel::Scan syntheticScan(std::size_t n) {
    std::vector<double> e(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        e[i] = 12500 + 400.0 * static_cast<double>(i) / static_cast<double>(n - 1);
        y[i] = 0.2 + 0.5 + std::atan((e[i] - kSeEdgeEv) / 2) / std::numbers::pi +
               1e-3 * std::sin(static_cast<double>(i) * 1.7);
    }
    return zarvel::scanFromArrays(e, y, zarvel::SignalKind::fluorescence, "synthetic");
}

const zarvel::TElement& selenium() {
    static const auto se = zarvel::NewElement(34, zarvel::DataFiles::inFolder(ZARVEL_DATA_DIR));
    return *se;
}

// Peak resident memory (MiB) of a child process running `work`; negative when it failed.
double childPeakMiB(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
}

// Peak resident memory (MiB) of zarvel-calc --scan `file` --element Se, its output and
// messages to /dev/null; negative when its exit status is not `expected` (0: analysed, 1:
// refused with a message).
double calcPeakMiB(const std::string& file, int expected) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            ::_exit(127);
        ::execl(ZARVEL_CALC_EXE, ZARVEL_CALC_EXE, "--scan", file.c_str(), "--element", "Se",
                "--data", ZARVEL_DATA_DIR, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != expected)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void holdTo(benchmark::State& state, double peak, double bound) {
    state.counters["peak_MiB"] = peak;
    state.counters["bound_MiB"] = bound;
    if (peak < 0)
        state.SkipWithError("the run failed");
    else if (peak > bound)
        state.SkipWithError(("peak " + std::to_string(peak) + " MiB above the bound").c_str());
}

// The analysis of range(0) points, smoothed over range(1) eV: time per analysis.
void BM_ScanAnalysis(benchmark::State& state) {
    const zarvel::Scan scan = syntheticScan(static_cast<std::size_t>(state.range(0)));
    const zarvel::TElement& se = selenium();
    zarvel::ScanOptions options;
    options.smoothingEv = static_cast<double>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(zarvel::analyseScan(scan, se, options));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanAnalysis)
    ->Args({10'000, 0})
    ->Args({100'000, 0})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 2})
    ->Unit(benchmark::kSecond);

// Peak memory of a process that makes the 10^6 points and analyses them.
void BM_ScanAnalysisPeakMemory1e6(benchmark::State& state) {
    selenium();
    double peak = 0;
    for (auto _ : state)
        peak = childPeakMiB([] {
            const zarvel::ScanResult r = zarvel::analyseScan(syntheticScan(1'000'000), selenium());
            return r.curve.size() == 1'000'000;
        });
    holdTo(state, peak, kAnalysisBoundMiB);
}
BENCHMARK(BM_ScanAnalysisPeakMemory1e6)->Iterations(1)->Unit(benchmark::kSecond);

// Peak memory of zarvel-calc --scan on a file: 0, the 10^6 points of syntheticScan (27 MB),
// which it analyses; 1, 63 MB of newlines ("no data lines"); 2, 63 MB of "1 1" lines
// ("more than 10^6 points"). The last two end in an error, as they should.
void BM_CalcScanPeakMemory(benchmark::State& state) {
    const char* const names[] = {"1e6 points", "63 MB of newlines", "63 MB of '1 1' lines"};
    const auto kind = state.range(0);
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zarvel-bench-scan-" + std::to_string(kind) + ".dat");
    {
        std::ofstream out(file, std::ios::binary);
        constexpr std::size_t kBytes = 63u << 20;
        if (kind == 0) {
            const zarvel::Scan scan = syntheticScan(1'000'000);
            char line[64];
            for (std::size_t i = 0; i < scan.energyEv.size(); ++i) {
                const int k = std::snprintf(line, sizeof line, "%.6f %.6f\n", scan.energyEv[i],
                                            scan.signal[i]);
                out.write(line, k);
            }
        } else {
            const std::string block = kind == 1 ? std::string(1 << 20, '\n') : [] {
                std::string s;
                while (s.size() < (1u << 20)) s += "1 1\n";
                return s;
            }();
            for (std::size_t written = 0; written < kBytes; written += block.size())
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    double peak = 0;
    for (auto _ : state) peak = calcPeakMiB(file.string(), kind == 0 ? 0 : 1);
    std::filesystem::remove(file);
    state.SetLabel(names[kind]);
    holdTo(state, peak, kFileBoundMiB);
}
BENCHMARK(BM_CalcScanPeakMemory)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
