// The Curves window's edge and line finder: the typed energy, window and elements, the rows
// zarvel-calc --near lists for them, and what showing a row does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "curves/range.h"
#include "lines/finder.h"

namespace zarvel {

/// What the finder searches: an energy (keV), a window (eV either side) and the elements
/// (empty: Li to Cf).
struct FinderQuery {
    double keV = 0;
    double withinEv = kDefaultWithinEv;
    std::vector<int> elements;
};

/// The query of the typed texts: the energy in keV (a decimal comma reads as a point), the
/// window in eV (empty: kDefaultWithinEv) and the elements as symbols or atomic numbers
/// separated by commas or blanks (empty: all); or the one-line refusal, the same as
/// zarvel-calc's for --near, --within and --elements.
std::variant<FinderQuery, std::string> parseFinderQuery(std::string_view energy,
                                                        std::string_view within,
                                                        std::string_view elements);

/// One row of the finder: the fields of a zarvel-calc --near row.
struct FinderRow {
    int z = 0;
    std::string symbol;
    bool edge = false;  ///< an edge, else a line
    std::string name;   ///< the edge ("L3"), or the line's Siegbahn name, else its IUPAC one
    std::string iupac;  ///< the edge's name again, or the line's IUPAC name
    double keV = 0;
    double distanceEv = 0;       ///< keV − the energy asked, eV to 0.001 eV
    std::optional<double> rate;  ///< the line's; none for an edge
    std::optional<double> fluorescenceYield;
};

/// The rows of `q`, nearest first, as findNear gives them.
std::vector<FinderRow> finderRows(const FinderQuery& q);

/// The table's columns and the cells of a row: element, kind, name, IUPAC name, energy in
/// keV, distance in eV, rate and yield (empty where there is none), each number as its
/// shortest text.
std::vector<std::string> finderColumns();
std::vector<std::string> finderCells(const FinderRow& row);

/// The range that shows a row: rangeAroundEdge of its energy, held within 1–200 keV; none
/// for an energy outside them.
std::optional<EnergyRange> rangeShowingRow(const FinderRow& row);

}  // namespace zarvel
