// Loading every element Li to Cf (Z 3-98): through the data index, and by NewElement each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "element/atomdata.h"
#include "element/dataindex.h"

namespace {

using namespace zarvel;

constexpr int kFirstZ = 3;
constexpr int kLastZ = 98;

// The data files of the working directory (make bench runs in data/), else the source tree's.
DataFiles realDataFiles() {
    if (std::filesystem::exists("ATOMDATA.ASC") && std::filesystem::exists("XSECT.DAT"))
        return DataFiles{};
    return DataFiles::inFolder(ZARVEL_DATA_DIR);
}

void BM_LoadAll_NewElement(benchmark::State& state) {
    const DataFiles files = realDataFiles();
    for (auto _ : state) {
        for (int z = kFirstZ; z <= kLastZ; ++z) {
            auto el = NewElement(z, files);
            benchmark::DoNotOptimize(el.get());
        }
    }
    state.counters["elements"] = kLastZ - kFirstZ + 1;
}
BENCHMARK(BM_LoadAll_NewElement)->Unit(benchmark::kMillisecond);

// The index is built inside the loop: one run reads each file once and loads all 96.
void BM_LoadAll_DataIndex(benchmark::State& state) {
    const DataFiles files = realDataFiles();
    for (auto _ : state) {
        const DataIndex index(files);
        for (int z = kFirstZ; z <= kLastZ; ++z) {
            auto found = index.load(z);
            benchmark::DoNotOptimize(found.element.get());
        }
    }
    state.counters["elements"] = kLastZ - kFirstZ + 1;
}
BENCHMARK(BM_LoadAll_DataIndex)->Unit(benchmark::kMillisecond);

// Reading both files and the one pass over each, without loading.
void BM_DataIndex_Build(benchmark::State& state) {
    const DataFiles files = realDataFiles();
    for (auto _ : state) {
        const DataIndex index(files);
        benchmark::DoNotOptimize(&index);
    }
}
BENCHMARK(BM_DataIndex_Build)->Unit(benchmark::kMicrosecond);

}  // namespace
