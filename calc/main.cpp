// zarvel-calc: f', f'' and mu on the command line.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "calc/calcrun.h"

namespace {

// Where an installed zarvel-calc keeps the data files: share/zarvel beside its bin folder.
std::filesystem::path installedDataDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().parent_path() / "share" / "zarvel";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return zarvel::calcMain(args, std::cout, std::cerr, installedDataDir());
}
