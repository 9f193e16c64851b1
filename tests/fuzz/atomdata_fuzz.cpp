// Fuzz target: an arbitrary ATOMDATA.ASC with a fixed valid XSECT.DAT.
#include <cstddef>
#include <cstdint>

#include "fuzzcheck.h"

namespace {

// The two iron orbitals of the cross-section file's worked example (values invented).
constexpr char kXsect[] =
    "Fe 26   1s1/2 0   7.112   7.2 3.50E+03   8.0 2.70E+03   9.0 2.00E+03\r\n"
    "  10.0 1.50E+03  12.0 9.20E+02 151.6 2.10E+00  30.82 1.30E+02\r\n"
    "  14.22 6.00E+02  9.246 1.70E+03  7.462 3.20E+03  7.112 3.80E+03\r\n"
    "Fe 26   2s1/2 1   0.846   0.9 4.10E+04   1.0 3.20E+04   1.2 2.10E+04\r\n"
    "   1.5 1.30E+04   2.0 6.50E+03  18.04 5.00E+00   3.667 2.20E+03\r\n"
    "   1.692 9.00E+03  1.100 2.40E+04  0.8876 3.90E+04  0.0 0.021\r\n";

const zarvel::DataFiles& files() {
    static const zarvel::DataFiles f = [] {
        auto d = zarvel::DataFiles::inFolder(zarvel::fuzz::workDir());
        zarvel::fuzz::writeFile(d.xsect, kXsect);
        return d;
    }();
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvel::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto& f = files();
    writeFile(f.atomData, input);
    loadAll(atomicNumbers(input, 0), f, f.atomData, lineCount(input));
    return 0;
}
