// Reading the scattering table and interpolating it.
#include "attenuation/scatteringtable.h"

#include <algorithm>
#include <cmath>

#include "detmath/detmath.h"
#include "element/datafileerror.h"
#include "element/symbols.h"
#include "element/tablelines.h"

namespace zarvel {

extern const std::string_view kScatteringTableText;  // scatteringtext.cpp, made by CMake

namespace {

constexpr std::string_view kKindNames[] = {"coherent", "incoherent", "photo"};

std::size_t slot(int z, CrossSection kind) {
    return 3 * static_cast<std::size_t>(z) + static_cast<std::size_t>(kind);
}

}  // namespace

ScatteringTable ScatteringTable::read(std::string_view text, const std::string& fileName) {
    ScatteringTable t;
    std::vector<std::size_t> slots;  // of each column after keV
    auto fail = [&](int lineNo, std::string_view line, const std::string& reason) {
        throw DataFileError(kInvalidNumeric, fileName, lineNo, std::string(line), reason);
    };
    const int lines = forEachTableLine(text, [&](std::string_view line, int lineNo) {
        const auto fields = tabFields(line);
        if (t.m_source.empty()) {
            if (fields.size() != 2 || fields[0] != "source" || fields[1].empty())
                fail(lineNo, line, "expected \"source\", a tab and the library");
            t.m_source = fields[1];
        } else if (slots.empty()) {
            if (fields.size() < 2 || fields[0] != "keV")
                fail(lineNo, line, "expected the column names");
            for (std::size_t i = 1; i < fields.size(); ++i) {
                const std::string_view name = fields[i];
                const std::size_t bar = name.find('_');
                const int z = atomicNumberOf(name.substr(0, bar));
                const auto kind =
                    std::find(std::begin(kKindNames), std::end(kKindNames), name.substr(bar + 1));
                if (bar == std::string_view::npos || z == 0 || kind == std::end(kKindNames))
                    fail(lineNo, line, "unknown column " + std::string(name));
                slots.push_back(slot(z, CrossSection(kind - std::begin(kKindNames))));
                if (std::count(slots.begin(), slots.end(), slots.back()) > 1)
                    fail(lineNo, line, "column " + std::string(name) + " twice");
            }
            t.m_lnBarns.resize(*std::max_element(slots.begin(), slots.end()) + 1);
        } else {
            if (fields.size() != slots.size() + 1) fail(lineNo, line, "wrong number of columns");
            for (std::size_t i = 0; i < fields.size(); ++i) {
                double v = 0;
                if (!readTableNumber(fields[i], v) || v <= 0)
                    fail(lineNo, line, "not a positive number: " + std::string(fields[i]));
                if (i == 0) {
                    if (!t.m_lnKeV.empty() && detmath::log(v) <= t.m_lnKeV.back())
                        fail(lineNo, line, "energies must ascend");
                    t.m_lnKeV.push_back(detmath::log(v));
                } else {
                    t.m_lnBarns[slots[i - 1]].push_back(detmath::log(v));
                }
            }
        }
    });
    if (t.m_lnKeV.size() < 2) fail(lines, "", "fewer than two energies");
    return t;
}

double ScatteringTable::minKeV() const {
    return detmath::exp(m_lnKeV.front());
}

double ScatteringTable::maxKeV() const {
    return detmath::exp(m_lnKeV.back());
}

ScatteringTable::Point ScatteringTable::point(double kev) const {
    if (!(kev > 0)) return {};
    const double x = detmath::log(kev);
    // The end rows hold exactly the table's limits, which the logarithm may miss by an ulp.
    if (x < m_lnKeV.front() - 1e-12 || x > m_lnKeV.back() + 1e-12) return {};
    const auto above = std::upper_bound(m_lnKeV.begin(), m_lnKeV.end(), x);
    const std::size_t i =
        std::clamp<std::size_t>(std::size_t(above - m_lnKeV.begin()), 1, m_lnKeV.size() - 1);
    return {i, (x - m_lnKeV[i - 1]) / (m_lnKeV[i] - m_lnKeV[i - 1]), true};
}

std::optional<double> ScatteringTable::barns(int z, CrossSection kind, const Point& p) const {
    if (z < 0 || slot(z, kind) >= m_lnBarns.size() || m_lnBarns[slot(z, kind)].empty() || !p.inside)
        return std::nullopt;
    const std::vector<double>& ln = m_lnBarns[slot(z, kind)];
    const std::size_t i = p.row;
    return detmath::exp(ln[i - 1] + p.t * (ln[i] - ln[i - 1]));
}

bool ScatteringTable::barns(int z, CrossSection kind, std::span<const Point> points,
                            std::span<double> out) const {
    if (z < 0 || slot(z, kind) >= m_lnBarns.size() || m_lnBarns[slot(z, kind)].empty() ||
        out.size() != points.size())
        return false;
    const std::vector<double>& ln = m_lnBarns[slot(z, kind)];
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Point& p = points[k];
        if (!p.inside) return false;
        out[k] = ln[p.row - 1] + p.t * (ln[p.row] - ln[p.row - 1]);
    }
    detmath::exp(out.data(), out.data(), out.size());
    return true;
}

std::optional<double> ScatteringTable::barns(int z, CrossSection kind, double kev) const {
    return barns(z, kind, point(kev));
}

const ScatteringTable& builtInScatteringTable() {
    static const ScatteringTable table =
        ScatteringTable::read(kScatteringTableText, "SCATTERING.TSV");
    return table;
}

}  // namespace zarvel
