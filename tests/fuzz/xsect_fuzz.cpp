// Fuzz target: an arbitrary XSECT.DAT with a valid ATOMDATA.ASC of fixed records.
#include <cstddef>
#include <cstdint>

#include "element/symbols.h"
#include "fuzzcheck.h"

namespace {

// A record for each atomic number in `zs`, each with the lines of the atom data file's
// worked example (values invented) under the element's own symbol.
std::string atomData(const std::vector<int>& zs) {
    std::string s;
    for (int z : zs) {
        std::string sym(zarvel::elementSymbol(z));
        sym.resize(2, ' ');
        const std::string p = "   " + sym;
        s += std::to_string(z) + " 6\r\n";
        s += p + "        10.500  5.250  7.125  0.375  3.250 14.500  2.125 70.250  1.500\r\n";
        s += p + "+2      10.000  5.000  7.000  0.500  3.000 14.000  2.000 70.000  2.000\r\n";
        s += p + "_54     53.900  4.20\r\n";
        s += p + "_SIZ         1.30     1.20  0.50    3\r\n";
        s += p + "_X1\r\n" + p + "_X2\r\n";
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvel::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static const auto f = zarvel::DataFiles::inFolder(workDir());
    const auto zs = atomicNumbers(input, 2);
    writeFile(f.atomData, atomData(zs));
    writeFile(f.xsect, input);
    loadAll(zs, f, f.xsect, lineCount(input));
    return 0;
}
