// The warnings of values below the trusted energy and at an edge.
#include "references/trust.h"

#include <algorithm>
#include <cstdio>

namespace zarvel {

namespace {

std::string kevText(double kev) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", kev);
    return buf;
}

// The count includes the energy already named in the message: 1 adds nothing, 2 gives "(and 1 more
// energy)", 3 gives "(and 2 more energies)".
std::string moreText(std::size_t count) {
    if (count < 2) return "";
    return " (and " + std::to_string(count - 1) +
           (count == 2 ? " more energy)" : " more energies)");
}

}  // namespace

// Leaving m_edges empty is what switches the edge check off; energies below kTrustedMinKev are
// still counted.
PointChecker::PointChecker(const TElement& el, bool broadened) : m_symbol(el.symbol()) {
    if (broadened) return;
    m_edges = elementEdges(el);
    // The binary searches in addBlock() need ascending energies.
    std::sort(m_edges.begin(), m_edges.end(),
              [](const Edge& a, const Edge& b) { return a.keV < b.keV; });
}

void PointChecker::add(std::span<const double> kev) {
    // In blocks, so that the ends of each tell for most of them.
    constexpr std::size_t kBlock = 4096;
    for (std::size_t i = 0; i < kev.size(); i += kBlock)
        addBlock(kev.subspan(i, std::min(kBlock, kev.size() - i)));
}

void PointChecker::addBlock(std::span<const double> kev) {
    if (kev.empty()) return;
    // Most chunks (a range's energies come in order) hold no edge and nothing below the
    // trusted energy: their ends tell, without a search per energy.
    double lo = kev[0], hi = kev[0];
    for (double e : kev) {
        lo = std::min(lo, e);
        hi = std::max(hi, e);
    }
    // The first edge that could touch the block. If even this one lies more than kAtEdgeKev above
    // hi, no energy in the block is at an edge.
    const auto edge = std::lower_bound(m_edges.begin(), m_edges.end(), lo - kAtEdgeKev,
                                       [](const Edge& a, double v) { return a.keV < v; });
    if (lo >= kTrustedMinKev && (edge == m_edges.end() || edge->keV > hi + kAtEdgeKev)) return;
    for (double e : kev) {
        if (e < kTrustedMinKev) {
            // While m_below is still 0, m_lowest holds only its initial 0, which would win every
            // minimum, so the first energy is taken as it is.
            m_lowest = m_below ? std::min(m_lowest, e) : e;
            ++m_below;
        }
        if (m_edges.empty()) continue;
        // Only the neighbours on either side of e can be nearest: the first edge not below it and
        // the one before that.
        const auto above = std::lower_bound(m_edges.begin(), m_edges.end(), e,
                                            [](const Edge& a, double v) { return a.keV < v; });
        const Edge* hit = nullptr;
        if (above != m_edges.end() && above->keV - e <= kAtEdgeKev) hit = &*above;
        // Tested second, so the lower edge wins when both are in reach: for edges at 7.112 and
        // 7.11215 keV, an energy of 7.11208 is reported at 7.112.
        if (above != m_edges.begin() && e - std::prev(above)->keV <= kAtEdgeKev)
            hit = &*std::prev(above);
        if (!hit) continue;
        if (!m_atEdge) {
            // Points into m_edges, which must therefore not change after the constructor.
            m_firstEdge = hit;
            m_firstAt = e;
        }
        ++m_atEdge;
    }
}

// Reads the totals without resetting them, so a later call covers every energy added so far.
// m_firstEdge is set whenever m_atEdge is not 0.
std::vector<std::string> PointChecker::warnings(std::string_view remedy) const {
    std::vector<std::string> out;
    if (m_below)
        out.push_back(m_symbol + " at " + kevText(m_lowest) + " keV" + moreText(m_below) +
                      ": below " + kevText(kTrustedMinKev) +
                      " keV the free-atom values may be far from the published tables "
                      "(docs/accuracy.md)");
    if (m_atEdge)
        out.push_back(m_symbol + " at " + kevText(m_firstAt) + " keV" + moreText(m_atEdge) +
                      ": at the " + m_firstEdge->label + " edge (" + kevText(m_firstEdge->keV) +
                      " keV) the free atom's f' has its logarithmic singularity; for values as "
                      "measured use " +
                      std::string(remedy));
    return out;
}

}  // namespace zarvel
