// Reading a reference table and interpolating it by its source's rule.
#include "references/referencetable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "detmath/detmath.h"
#include "element/datafileerror.h"
#include "element/tablelines.h"

namespace zarvel {

namespace {

// Stands for an f′ the table leaves empty; value() tests for it before interpolating.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kMaxTableZ = 120;  // a guard against absurd atomic numbers in the text

double between(double a, double b, double t) {
    return a + t * (b - a);
}

}  // namespace

// Works as a small state machine: the first table line must be the source, the second the rule,
// the third the header, and from then on each line is either a Z line or a row of the current
// element.
ReferenceTable ReferenceTable::read(std::string_view text, const std::string& fileName) {
    ReferenceTable t;
    bool haveRule = false, haveHeader = false;
    Element* current = nullptr;
    // Always throws, so the code after a check may rely on what was checked.
    auto fail = [&](int lineNo, std::string_view line, const std::string& reason) {
        throw DataFileError(kInvalidNumeric, fileName, lineNo, std::string(line), reason);
    };
    const int lines = forEachTableLine(text, [&](std::string_view line, int lineNo) {
        const auto fields = tabFields(line);
        if (t.m_source.empty()) {
            if (fields.size() != 2 || fields[0] != "source" || fields[1].empty())
                fail(lineNo, line, "expected \"source\", a tab and where the numbers come from");
            t.m_source = fields[1];
        } else if (!haveRule) {
            if (fields.size() != 2 || fields[0] != "rule" ||
                (fields[1] != "loglog" && fields[1] != "linear"))
                fail(lineNo, line, "expected \"rule\", a tab and loglog or linear");
            t.m_rule = fields[1] == "loglog" ? ReferenceRule::LogLog : ReferenceRule::Linear;
            haveRule = true;
        } else if (!haveHeader) {
            if (fields.size() != 3 || fields[0] != "eV" || fields[1] != "fp" || fields[2] != "fpp")
                fail(lineNo, line, "expected the column names eV, fp, fpp");
            haveHeader = true;
        } else if (fields[0] == "Z") {
            // Read as a double, then required to be whole and within 1 to kMaxTableZ before the
            // cast; 26.5 fails against its floor.
            double z = 0, base = 0;
            const bool withBase = t.m_rule == ReferenceRule::LogLog;
            if (fields.size() != (withBase ? 3u : 2u) || !readTableNumber(fields[1], z) ||
                z != std::floor(z) || z < 1 || z > kMaxTableZ ||
                (withBase && !readTableNumber(fields[2], base)))
                fail(lineNo, line,
                     withBase ? "expected Z, the atomic number and the base of f1"
                              : "expected Z and the atomic number");
            const auto zi = static_cast<std::size_t>(z);
            // Grows only, so elements may come in any order: a first Z of 26 makes 27 places, and
            // those skipped stay without rows. Resizing can move the elements, hence current is
            // set again right after it.
            if (t.m_elements.size() <= zi) t.m_elements.resize(zi + 1);
            current = &t.m_elements[zi];
            if (!current->lnKeV.empty()) fail(lineNo, line, "element given twice");
            current->base = base;
        } else {
            if (!current) fail(lineNo, line, "a row before the first element");
            if (fields.size() != 3) fail(lineNo, line, "wrong number of columns");
            // An empty f′ field leaves the NaN in place, while an empty energy or f″ goes through
            // the number check.
            double ev = 0, fp = kNaN, fpp = 0;
            if (!readTableNumber(fields[0], ev) || !(ev > 0))
                fail(lineNo, line, "not a positive energy: " + std::string(fields[0]));
            if (!fields[1].empty() && !readTableNumber(fields[1], fp))
                fail(lineNo, line, "not a number: " + std::string(fields[1]));
            if (!readTableNumber(fields[2], fpp))
                fail(lineNo, line, "not a number: " + std::string(fields[2]));
            // Converted from eV to keV and kept as a logarithm, the scale both rules interpolate
            // on: 8048 eV is stored as ln 8.048, about 2.0854.
            const double x = detmath::log(ev / 1000.0);
            // Equal energies pass, since an edge is given as two rows, one for each side of the
            // jump.
            if (!current->lnKeV.empty() && x < current->lnKeV.back())
                fail(lineNo, line, "energies must not descend");
            current->lnKeV.push_back(x);
            current->fp.push_back(fp);
            current->fpp.push_back(fpp);
        }
    });
    if (!haveHeader) fail(lines, "", "no column names");
    for (const Element& e : t.m_elements)
        if (e.lnKeV.size() == 1) fail(lines, "", "an element with one energy only");
    return t;
}

// Gives nullptr both for a z outside the vector and for a place without rows, so callers may use
// front() and back() unchecked.
const ReferenceTable::Element* ReferenceTable::element(int z) const {
    if (z < 0 || static_cast<std::size_t>(z) >= m_elements.size()) return nullptr;
    const Element& e = m_elements[static_cast<std::size_t>(z)];
    return e.lnKeV.empty() ? nullptr : &e;
}

std::optional<double> ReferenceTable::minKeV(int z) const {
    const Element* e = element(z);
    if (!e) return std::nullopt;
    return detmath::exp(e->lnKeV.front());
}

std::optional<double> ReferenceTable::maxKeV(int z) const {
    const Element* e = element(z);
    if (!e) return std::nullopt;
    return detmath::exp(e->lnKeV.back());
}

std::optional<double> ReferenceTable::value(int z, double kev, bool real) const {
    const Element* e = element(z);
    // The negated test turns away NaN as well as zero and negative energies before the logarithm.
    if (!e || !(kev > 0)) return std::nullopt;
    const std::vector<double>& lnE = e->lnKeV;
    const double x = detmath::log(kev);
    // The end rows hold exactly the table's limits, which the logarithm may miss by an ulp.
    constexpr double kEnds = 1e-12;
    if (x < lnE.front() - kEnds || x > lnE.back() + kEnds) return std::nullopt;
    // Finds the first row strictly above x, so an energy exactly on an edge takes the upper side:
    // with rows at 7, 7.112, 7.112 and 7.2 keV, 7.112 gives i = 3, and t = 0 returns the second
    // 7.112 row.
    const auto above = std::upper_bound(lnE.begin(), lnE.end(), x);
    // Keeps both i - 1 and i inside the rows when x lies at either end of the table.
    const std::size_t i =
        std::clamp<std::size_t>(std::size_t(above - lnE.begin()), 1, lnE.size() - 1);
    const std::vector<double>& v = real ? e->fp : e->fpp;
    const double v0 = v[i - 1], v1 = v[i];
    // Both ends must have a value, even when x falls exactly on one of them.
    if (std::isnan(v0) || std::isnan(v1)) return std::nullopt;
    const double width = lnE[i] - lnE[i - 1];
    // The width is zero only where the clamped end interval repeats one energy; t = 1 then picks
    // its second row. Clamping t absorbs the kEnds tolerance.
    const double t = width > 0 ? std::clamp((x - lnE[i - 1]) / width, 0.0, 1.0) : 1.0;
    // At a row the stored number is returned as it is, without the rounding of a logarithm and its
    // inverse.
    if (t == 0) return v0;
    if (t == 1) return v1;
    if (m_rule == ReferenceRule::LogLog) {
        // f′ may be negative, so the base lifts it to the total f1 for the logarithm and is taken
        // off afterwards. With base 26, values of -2 and -6 at t = 0.5 become 24 and 20, whose
        // geometric mean 21.91 gives -4.09.
        const double base = real ? e->base : 0.0;
        const double y0 = v0 + base, y1 = v1 + base;
        if (y0 > 0 && y1 > 0)
            return detmath::exp(between(detmath::log(y0), detmath::log(y1), t)) - base;
    }
    return between(v0, v1, t);
}

std::optional<double> ReferenceTable::fp(int z, double kev) const {
    return value(z, kev, true);
}

std::optional<double> ReferenceTable::fpp(int z, double kev) const {
    return value(z, kev, false);
}

ReferenceTable::Rows ReferenceTable::rows(int z) const {
    Rows r;
    if (const Element* e = element(z)) {
        // Energies come back through exp, so they may differ from the file's in the last digits.
        for (double x : e->lnKeV) r.kev.push_back(detmath::exp(x));
        r.fp = e->fp;
        r.fpp = e->fpp;
    }
    return r;
}

}  // namespace zarvel
