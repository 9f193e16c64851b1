// Orbital names to xraylib's levels, and xraylib's level widths.
#include "broaden/corehole.h"

#include <xraylib.h>

namespace zarvel {

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<AtomicLevel> atomicLevel(std::string_view orbName) {
    const std::string_view name = trimmed(orbName);
    constexpr std::string_view kShells = "KLMNOPQ";
    constexpr std::string_view kOrbitals = "spdfg";
    // xraylib's index of the first level of each shell K..Q: K has 1 level, L 3, M 5, N 7,
    // O 7, P 5, Q 3 in its numbering.
    constexpr int kFirstShell[] = {0, 1, 4, 9, 16, 23, 28};
    constexpr int kLevels[] = {1, 3, 5, 7, 7, 5, 3};
    if (name.size() != 5 || name[0] < '1' || name[0] > '7' || name[3] != '/' || name[4] != '2')
        return std::nullopt;
    const int n = name[0] - '0';
    const std::size_t lPos = kOrbitals.find(name[1]);
    if (lPos == std::string_view::npos) return std::nullopt;
    const int l = static_cast<int>(lPos);
    const int twoJ = name[2] - '0';
    if (l >= n || (twoJ != 2 * l + 1 && twoJ != 2 * l - 1)) return std::nullopt;
    // s1/2 is 1; then each l gives 2l (j = l − ½) and 2l + 1 (j = l + ½).
    const int index = l == 0 ? 1 : 2 * l + (twoJ > 2 * l ? 1 : 0);
    if (index > kLevels[n - 1]) return std::nullopt;
    std::string label(1, kShells[n - 1]);
    if (n > 1) label += std::to_string(index);
    return AtomicLevel{label, kFirstShell[n - 1] + index - 1};
}

std::optional<double> coreHoleWidthEv(int z, int shell) {
    xrl_error* error = nullptr;
    const double keV = AtomicLevelWidth(z, shell, &error);
    if (error) {
        xrl_error_free(error);
        return std::nullopt;
    }
    if (!(keV > 0)) return std::nullopt;
    return keV * 1000;
}

std::string coreHoleWidthSource() {
    return "Campbell & Papp, At. Data Nucl. Data Tables 77, 1 (2001), through "
           "xraylib " ZARVEL_XRAYLIB_VERSION;
}

}  // namespace zarvel
