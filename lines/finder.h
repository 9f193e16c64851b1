// The edges and emission lines near a photon energy, of every element or of those named.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "lines/linetables.h"

namespace zarvel {

/// The window of the finder when none is given, and the widest it takes, eV.
inline constexpr double kDefaultWithinEv = 50;
inline constexpr double kMaxWithinEv = 100000;

/// An edge or a line the finder found: exactly one of `edge` and `line` is set, pointing
/// into the tables searched.
struct NearHit {
    const EdgeRecord* edge = nullptr;
    const LineRecord* line = nullptr;
    int z = 0;
    double keV = 0;         ///< the edge's or the line's energy
    double distanceEv = 0;  ///< keV − the energy asked, in eV rounded to 0.001 eV
    /// The fluorescence yield of the edge, or of the line's initial level.
    std::optional<double> fluorescenceYield;
};

/// The refusal of a window that is not a number above 0 up to kMaxWithinEv eV, quoting
/// `text` as given; empty when `withinEv` is one.
std::string withinRefusal(double withinEv, std::string_view text);

/// Every edge and line of `elements` (of every element of the tables when empty) at most
/// `withinEv` eV from `keV`, nearest first; at equal distance by Z, edges before lines,
/// then in the tables' order.
std::vector<NearHit> findNear(const LineTables& tables, double keV, double withinEv,
                              std::span<const int> elements = {});

}  // namespace zarvel
