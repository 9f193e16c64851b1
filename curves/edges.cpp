// Edge labels from orbital names, and the edge list of an element.
#include "curves/edges.h"

#include <algorithm>

namespace zarvel {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::string edgeLabel(std::string_view orbName) {
    const std::string_view name = trimmed(orbName);
    // n, l letter, then 2j as the numerator of "j/2".
    constexpr std::string_view kShells = "KLMNOPQ";
    constexpr std::string_view kOrbitals = "spdfg";
    if (name.size() == 5 && name[0] >= '1' && name[0] <= '7' && name[3] == '/' && name[4] == '2') {
        const int n = name[0] - '0';
        const std::size_t l = kOrbitals.find(name[1]);
        const int twoJ = name[2] - '0';
        if (l != std::string_view::npos && static_cast<int>(l) < n &&
            (twoJ == 2 * static_cast<int>(l) + 1 || twoJ == 2 * static_cast<int>(l) - 1)) {
            std::string label(1, kShells[n - 1]);
            if (n == 1) return label;
            // s1/2 is 1; then each l gives 2l (j = l − ½) and 2l + 1 (j = l + ½).
            const int index = l == 0 ? 1 : 2 * static_cast<int>(l) + (twoJ > 2 * int(l) ? 1 : 0);
            return label + std::to_string(index);
        }
    }
    return std::string(name);
}

std::vector<Edge> elementEdges(const TElement& el) {
    std::vector<Edge> edges;
    for (const auto& orb : el.Orbitals)
        edges.push_back({edgeLabel(orb->Orbital.OrbName.view()), orb->Orbital.BindEn});
    std::stable_sort(edges.begin(), edges.end(),
                     [](const Edge& a, const Edge& b) { return a.keV > b.keV; });
    return edges;
}

std::vector<Edge> edgesWithin(const std::vector<Edge>& edges, double loKeV, double hiKeV) {
    std::vector<Edge> in;
    for (const Edge& e : edges)
        if (e.keV > loKeV && e.keV < hiKeV) in.push_back(e);
    return in;
}

}  // namespace zarvel
