// Writing the curves as a table of tab-separated columns.
#include "curves/tsv.h"

#include <cstdio>

#include "curves/range.h"

namespace zarvel {

namespace {

// Builds the whole table in one string: a header row, then one row per energy with three values
// for each curve. Rows are matched by index alone, so point i of a curve has to belong to energy
// i. Each number is formatted into a small stack buffer and then appended.
void put(std::string& out, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    out += buf;
}

// The energy to 0.01 eV, then the wavelength to as many significant digits.
void putPoint(std::string& out, double keV) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.5f", keV);
    int digits = 0;
    // Counts digits without the decimal point: 12.65800 gives 7, 7.11200 gives 6.
    for (int i = 0; i < n; ++i) digits += buf[i] >= '0' && buf[i] <= '9';
    out += buf;
    std::snprintf(buf, sizeof buf, "\t%.*g", digits, wavelengthOfKeV(keV));
    out += buf;
}

}  // namespace

std::string curvesTsv(const std::vector<double>& energiesKeV, const std::vector<TsvCurve>& curves) {
    std::string out = "energy_keV\twavelength_A";
    for (const TsvCurve& c : curves)
        for (const char* q : {"_fp", "_fpp", "_mu_barn"}) out += "\t" + c.symbol + q;
    out += '\n';
    for (std::size_t i = 0; i < energiesKeV.size(); ++i) {
        putPoint(out, energiesKeV[i]);
        for (const TsvCurve& c : curves) {
            // at() throws std::out_of_range for a curve with fewer points than energies; `points`
            // must not be null.
            const CurvePoint& p = c.points->at(i);
            for (double v : {p.fp, p.fpp, p.mu}) {
                out += '\t';
                put(out, v);
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace zarvel
