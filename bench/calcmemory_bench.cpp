// Peak memory of zarvel-calc for Fe at 10^7 energies in each streaming format, to standard
// output and with --output to a file, the null device and a FIFO, and of 150 000 element
// arguments, held to its bound: a run above it fails the benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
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

// Drains a FIFO made at `path` on a thread of its own, as a reader of --output would.
class FifoDrain {
  public:
    explicit FifoDrain(const std::filesystem::path& path) : m_path(path) {
        ::mkfifo(path.c_str(), 0600);
        m_thread = std::thread([path] {
            const int fd = ::open(path.c_str(), O_RDONLY);
            if (fd < 0) return;
            static char buf[1 << 16];
            while (::read(fd, buf, sizeof buf) > 0) {
            }
            ::close(fd);
        });
    }
    ~FifoDrain() {
        m_thread.join();
        std::filesystem::remove(m_path);
    }
    FifoDrain(const FifoDrain&) = delete;
    FifoDrain& operator=(const FifoDrain&) = delete;

  private:
    std::filesystem::path m_path;
    std::thread m_thread;
};

void report(benchmark::State& state, double peak, const std::string& label) {
    state.SetLabel(label);
    state.counters["peak_MiB"] = peak;
    state.counters["bound_MiB"] = kPeakBoundMiB;
    if (peak < 0)
        state.SkipWithError("zarvel-calc failed");
    else if (peak > kPeakBoundMiB)
        state.SkipWithError(("peak " + std::to_string(peak) + " MiB above the bound").c_str());
}

// Arguments: the format (0 tsv, 1 csv, 2 json) and where the text goes: 0 standard output,
// 1 --output to a file, 2 --output /dev/null, 3 --output to a FIFO that is read.
void BM_CalcPeakMemoryFe1e7(benchmark::State& state) {
    const char* const formats[] = {"tsv", "csv", "json"};
    const char* const destinations[] = {" stdout", " --output", " --output /dev/null",
                                        " --output FIFO"};
    const std::string format = formats[state.range(0)];
    const int destination = static_cast<int>(state.range(1));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zarvel-bench-peak" + std::string(destination == 3 ? "-fifo." : ".") + format);
    std::vector<std::string> args = {"--format", format, "--energy-range", "1:100.9999999:0.00001",
                                     "Fe"};
    if (destination == 1 || destination == 3) args.insert(args.end(), {"--output", file.string()});
    if (destination == 2) args.insert(args.end(), {"--output", "/dev/null"});
    double peak = 0;
    for (auto _ : state) {
        if (destination == 3) {
            const FifoDrain drain(file);
            peak = peakMiB(args);
        } else {
            peak = peakMiB(args);
        }
    }
    if (destination == 1) std::filesystem::remove(file);
    report(state, peak, format + destinations[destination]);
}
BENCHMARK(BM_CalcPeakMemoryFe1e7)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// 150 000 element arguments, each Fe, at one energy: the element is loaded once, not once for
// each argument.
void BM_CalcPeakMemoryRepeatedElements(benchmark::State& state) {
    std::vector<std::string> args = {"--energy", "8"};
    args.insert(args.end(), 150000, "Fe");
    double peak = 0;
    for (auto _ : state) peak = peakMiB(args);
    report(state, peak, "150000 x Fe");
}
BENCHMARK(BM_CalcPeakMemoryRepeatedElements)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
