// Core-hole levels of the orbitals and their natural widths, xraylib's, from a built-in table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvel {

/// An atomic level as xraylib numbers it: the edge label ("K", "L3", "M5") and xraylib's
/// shell index (K_SHELL = 0, L1_SHELL = 1, … M1_SHELL = 4, … N1_SHELL = 9, … Q3_SHELL = 30).
struct AtomicLevel {
    std::string label;
    int shell = 0;
};

/// The level of an orbital name as in XSECT.DAT ("1s1/2" → K, 0; "2p3/2" → L3, 3; "3d5/2" →
/// M5, 8): the shell letter of n and the subshell's place in the order s1/2, p1/2, p3/2,
/// d3/2, d5/2, f5/2, f7/2. Nothing for a name not of that form.
std::optional<AtomicLevel> atomicLevel(std::string_view orbName);

/// Natural width Γ (FWHM) of level `shell` of element `z`, eV, as xraylib tabulates it
/// (AtomicLevelWidth, kept in data/COREHOLE.TSV and built in: the same double as xraylib's
/// times 1000); nothing where its table has none (Z < 10, Z > 92 and the outer levels of many
/// elements).
std::optional<double> coreHoleWidthEv(int z, int shell);

/// Where the widths come from: "Campbell & Papp, At. Data Nucl. Data Tables 77, 1 (2001),
/// through xraylib 4.0.0" (the table's source line).
std::string coreHoleWidthSource();

}  // namespace zarvel
