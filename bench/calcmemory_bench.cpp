// Peak memory of zarvel-calc for Fe at 10^7 energies in each streaming format, to standard
// output and with --output, held to its bound: a run above it fails the benchmark.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The bound --help states.
constexpr double kPeakBoundMiB = 64;

// Peak resident memory (MiB) of zarvel-calc run with `args`, its output to /dev/null; a
// negative value when it did not run to success.
double peakMiB(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(127);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ZARVEL_CALC_EXE));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(ZARVEL_CALC_EXE, argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024;  // ru_maxrss is in KiB
}

// Arguments: the format (0 tsv, 1 csv, 2 json) and whether to write with --output.
void BM_CalcPeakMemoryFe1e7(benchmark::State& state) {
    const char* const formats[] = {"tsv", "csv", "json"};
    const std::string format = formats[state.range(0)];
    const bool toFile = state.range(1) != 0;
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("zarvel-bench-peak." + format);
    std::vector<std::string> args = {"--format", format, "--energy-range", "1:100.9999999:0.00001",
                                     "Fe"};
    if (toFile) args.insert(args.end(), {"--output", file.string()});
    double peak = 0;
    for (auto _ : state) peak = peakMiB(args);
    std::filesystem::remove(file);
    state.SetLabel(format + (toFile ? " --output" : " stdout"));
    state.counters["peak_MiB"] = peak;
    state.counters["bound_MiB"] = kPeakBoundMiB;
    if (peak < 0)
        state.SkipWithError("zarvel-calc failed");
    else if (peak > kPeakBoundMiB)
        state.SkipWithError(("peak " + std::to_string(peak) + " MiB above the bound").c_str());
}
BENCHMARK(BM_CalcPeakMemoryFe1e7)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
