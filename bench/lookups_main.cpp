// zarvel-lookups: zarvel-calc's tsv table made from xraylib's C look-ups (Fi, Fii for f' and
// f'', CSb_Total for mu), for make bench to set Zarvel's figures beside a well-known library's
// tabulated values. One thread, as the library is called; the same columns and formatter.
//
//   zarvel-lookups (--grid | --energy-range FROM:TO:STEP) ELEMENT...
//
// --threads is taken and ignored, so that the bench passes both programs the same arguments.
#include <xraylib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/numberformat.h"
#include "element/symbols.h"
#include "tablerequest.h"

namespace {

using namespace zarvel;

constexpr int kPrecision = 6;

// xraylib's value, or NaN where it reports an error (printed as zarvel-calc prints NaN).
double checked(double (*f)(int, double, xrl_error**), int z, double kev) {
    xrl_error* error = nullptr;
    const double v = f(z, kev, &error);
    if (error) {
        xrl_error_free(error);
        return std::nan("");
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    const auto request = bench::parseTableRequest(argc, argv);
    if (!request) {
        std::fputs("usage: zarvel-lookups (--grid | --energy-range FROM:TO:STEP) ELEMENT...\n",
                   stderr);
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    std::fputs(bench::kTableHeader.c_str(), stdout);
    char row[256];
    for (const int z : request->atomicNumbers) {
        const std::string_view symbol = elementSymbol(z);
        for (std::size_t i = 0; i < request->points.count; ++i) {
            double wl, kev;
            request->points.point(i, wl, kev);
            char* w = row + std::snprintf(row, 16, "%d\t%.*s\t", z, static_cast<int>(symbol.size()),
                                          symbol.data());
            for (const double v : {wl, kev, checked(Fi, z, kev), -checked(Fii, z, kev),
                                   checked(CSb_Total, z, kev)}) {
                w = formatG(w, v, kPrecision);
                *w++ = '\t';
            }
            w[-1] = '\n';
            std::fwrite(row, 1, static_cast<std::size_t>(w - row), stdout);
        }
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zarvel-lookups: cannot write output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
