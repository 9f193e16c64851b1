// zarvel-calc: f', f'' and mu on the command line.
#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "calc/calcrun.h"
#include "calc/interrupt.h"

namespace {

// Where an installed zarvel-calc keeps the data files: share/zarvel beside its bin folder.
// A zarvel-calc of the build tree, with nothing installed beside it, uses the source tree's
// data folder instead.
std::filesystem::path installedDataDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto installed = exe.parent_path().parent_path() / "share" / "zarvel";
#ifdef ZARVEL_SOURCE_DATA_DIR
    if (!std::filesystem::exists(installed / "ATOMDATA.ASC", ec)) return ZARVEL_SOURCE_DATA_DIR;
#endif
    return installed;
}

}  // namespace

int main(int argc, char** argv) {
    // The data files and the large output buffers are served from the heap instead of fresh
    // mappings: they then cost no page faults, which contend in the kernel over many threads.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    zarvel::removeTemporaryFileOnInterrupt();
    std::vector<std::string> args(argv + 1, argv + argc);
    return zarvel::calcMain(args, std::cout, std::cerr, installedDataDir());
}
