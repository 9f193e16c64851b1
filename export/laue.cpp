// SHELXL LAUE tables and their wavelength sampler.
#include "export/laue.h"

#include <algorithm>
#include <cmath>

#include "dispersion/constants.h"
#include "dispersion/inputlimits.h"
#include "export/exporterror.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

constexpr std::size_t kShelxlLineWidth = 80;
// Where the tables go in a SHELXL instruction file: said once, before them.
constexpr std::string_view kLauePlace = "LAUE tables go after the atoms, before HKLF 2";

// Index of `x` on the 0.001 Å grid.
long long gridIndex(double x) {
    return std::llround(x / kLaueResolution);
}

// The text of `v` in a Fortran F field of `width` with three decimals; throws when it does
// not fit, as Fortran would read a wider number wrongly.
std::string laueField(double v, int width) {
    std::string s = fixedNumber(v, 3, width);
    if (int(s.size()) > width)
        throw ExportError("LAUE: " + s + " does not fit the F" + std::to_string(width) +
                          ".3 field");
    return s;
}

}  // namespace

double laueMinWavelength() {
    // The shortest wavelength the computation takes, up to the next grid point.
    return double(std::ceil(xkev / kMaxKev / kLaueResolution - 1e-9)) * kLaueResolution;
}

std::string laueLimitsText() {
    return generalNumber(laueMinWavelength(), 6) + " to " + generalNumber(kLaueMaxWavelength, 6);
}

std::string laueRangeRefusal(const WavelengthRange& range) {
    const auto [from, to, step] = range;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) ||
        from < laueMinWavelength() - 1e-12 || to > kLaueMaxWavelength || !(from < to))
        return "the wavelength range must run upwards within " + laueLimitsText() + " Å";
    if (!(step >= kLaueResolution))
        return "the wavelength step must be at least " + generalNumber(kLaueResolution, 6) + " Å";
    if ((to - from) / step > double(kMaxLauePoints))
        return "the wavelength range holds more than " + std::to_string(kMaxLauePoints) + " points";
    return {};
}

std::vector<double> laueWavelengths(const WavelengthRange& range, std::span<const double> edges) {
    const auto [from, to, step] = range;
    if (const std::string why = laueRangeRefusal(range); !why.empty()) throw ExportError(why);

    const long long first = gridIndex(from), last = gridIndex(to);
    std::vector<long long> points;
    const auto n = static_cast<long long>(std::floor((to - from) / step + 1e-9));
    for (long long i = 0; i <= n; ++i) points.push_back(gridIndex(from + double(i) * step));
    points.push_back(last);

    const double fine = std::max(kLaueResolution, step / 10);
    const double window = 2 * step;
    for (double edge : edges) {
        if (!(edge > from && edge < to)) continue;
        points.push_back(static_cast<long long>(std::floor(edge / kLaueResolution)));
        points.push_back(static_cast<long long>(std::ceil(edge / kLaueResolution)));
        for (int j = 1; j * fine <= window * (1 + 1e-9); ++j) {
            points.push_back(gridIndex(edge - j * fine));
            points.push_back(gridIndex(edge + j * fine));
        }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<double> out;
    for (long long p : points)
        if (p >= first && p <= last) out.push_back(double(p) * kLaueResolution);
    if (out.size() > kMaxLauePoints)
        throw ExportError("the wavelength range holds more than " + std::to_string(kMaxLauePoints) +
                          " points");
    return out;
}

std::vector<double> edgeWavelengths(const TElement& el) {
    std::vector<double> edges;
    for (const auto& orb : el.Orbitals)
        if (orb->Orbital.BindEn > 0) edges.push_back(xkev / orb->Orbital.BindEn);
    return edges;
}

std::vector<DispersionRow> laueRows(std::span<TElement* const> elements,
                                    const WavelengthRange& range) {
    std::vector<DispersionRow> rows;
    for (TElement* el : elements) {
        const std::vector<double> lambdas = laueWavelengths(range, edgeWavelengths(*el));
        TElement* one[] = {el};
        auto elementRows = dispersionRows(one, lambdas);
        rows.insert(rows.end(), elementRows.begin(), elementRows.end());
    }
    return rows;
}

std::string writeLaue(std::span<const DispersionRow> rows, const DataSource& source) {
    if (rows.empty()) throw ExportError("LAUE: no elements to export");
    std::vector<int> order;
    for (const DispersionRow& r : rows)
        if (std::find(order.begin(), order.end(), r.z) == order.end()) order.push_back(r.z);

    std::string out = "REM " + std::string(kLauePlace) + "\n";
    for (int z : order) {
        std::vector<const DispersionRow*> table;
        for (const DispersionRow& r : rows)
            if (r.z == z) table.push_back(&r);
        std::stable_sort(table.begin(), table.end(), [](const auto* a, const auto* b) {
            return a->wavelength < b->wavelength;
        });
        const std::string& symbol = table.front()->symbol;
        const std::string note = "f' and f'' (electrons) of " + symbol + " from " +
                                 generalNumber(table.front()->wavelength, 6) + " to " +
                                 generalNumber(table.back()->wavelength, 6) +
                                 " A: " + sourceText(source);
        out += wrappedLines("REM ", asciiText(note), kShelxlLineWidth);
        out += "LAUE $" + symbol + "\n";
        out += " lambda      f'     f''\n";
        std::string previous;
        for (const DispersionRow* r : table) {
            const std::string lambda = laueField(r->wavelength, 7);
            if (lambda == previous) continue;
            if (lambda == laueField(0, 7))
                throw ExportError("LAUE: a wavelength of " + generalNumber(r->wavelength, 6) +
                                  " Å prints as 0.000, which ends the list");
            out += lambda + laueField(r->fp, 8) + laueField(r->fpp, 8) + "\n";
            previous = lambda;
        }
        out += laueField(0, 7) + laueField(0, 8) + laueField(0, 8) + "\n";
    }
    return out;
}

}  // namespace zarvel
