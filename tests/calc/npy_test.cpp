// zarvel-calc's --format npy read back by Debian's NumPy (/usr/bin/python3): the TSV's rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "calc/runcalc.h"
#include "common/namedrow.h"
#include "common/tempdir.h"

namespace zarvel {
namespace {

const std::string kData = ZARVEL_DATA_DIR;

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// numpy.load of `npy`, every record printed as the TSV prints it at 17 digits (%.17g is
// correctly rounded in Python as in printf), with the dtype's field names as the header.
std::string numpyAsTsv(const test::TempDir& dir, const std::filesystem::path& npy) {
    const auto script = dir.write("read.py", R"(import sys
import numpy as np
a = np.load(sys.argv[1])
assert a.shape == (len(a),)
print("\t".join(a.dtype.names))
for r in a:
    print("\t".join(str(v) if k in ("Z", "symbol") else "%.17g" % v
                    for k, v in zip(a.dtype.names, r.tolist())))
)");
    const auto out = dir.path() / "numpy.tsv";
    const std::string cmd =
        "/usr/bin/python3 " + script.string() + " " + npy.string() + " >" + out.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << fileText(out);
    return fileText(out);
}

bool haveNumpy() {
    return std::system("/usr/bin/python3 -c 'import numpy' >/dev/null 2>&1") == 0;
}

struct NpyCase {
    const char* name;
    std::vector<std::string> args;
};

class CalcNpy : public ::testing::TestWithParam<NpyCase> {};

// Several elements (the symbols of one and two letters), energies and wavelengths, a range
// of more rows than one piece (several tasks over threads), and sin θ/λ (its three columns,
// a record per row and value).
TEST_P(CalcNpy, NumpyReadsTheTsvRows) {
    if (!haveNumpy()) GTEST_SKIP() << "no numpy for /usr/bin/python3 (Debian python3-numpy)";
    const test::TempDir dir;
    const auto npy = dir.path() / "t.npy";
    std::vector<std::string> args = {"--data", kData, "--threads", "3"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    std::vector<std::string> tsvArgs = args, npyArgs = args;
    tsvArgs.insert(tsvArgs.end(), {"--precision", "17"});
    npyArgs.insert(npyArgs.end(), {"--format", "npy", "--output", npy.string()});
    const test::CalcRun tsv = test::run(tsvArgs), written = test::run(npyArgs);
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string bytes = fileText(npy);  // format 1.0, the records on 64 bytes
    ASSERT_GT(bytes.size(), 10u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x93NUMPY\x01\x00", 8));
    EXPECT_EQ(
        (10 + static_cast<unsigned char>(bytes[8]) + 256 * static_cast<unsigned char>(bytes[9])) %
            64,
        0u);
    EXPECT_EQ(numpyAsTsv(dir, npy), tsv.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcNpy,
    ::testing::Values(NpyCase{"TwoElements",
                              {"--energy", "8,9.5", "--wavelength", "1.54", "Fe", "U"}},
                      NpyCase{"RangeOfManyPieces", {"--energy-range", "5:8:0.001", "Cu", "O"}},
                      NpyCase{"FormFactors", {"--energy", "8", "--sthl", "0,0.25,1", "Fe", "Se"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zarvel
