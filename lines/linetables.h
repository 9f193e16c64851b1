// The absorption edges, emission lines and Coster–Kronig yields of Li–Cf, xraylib's, from the
// tables built into the program (data/EDGES.TSV, LINES.TSV, COSTERKRONIG.TSV).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

/// The elements the tables hold: Li to Cf, those of the data files.
inline constexpr int kFirstLinesZ = 3;
inline constexpr int kLastLinesZ = 98;

/// One absorption edge of an element.
struct EdgeRecord {
    int z = 0;
    int shell = 0;     ///< xraylib's shell index (edgenames.h), the row of COREHOLE.TSV too
    std::string name;  ///< "K", "L3"
    double keV = 0;    ///< edge energy: the binding energy of the data files' orbital, keV
    std::optional<double> jump;               ///< absorption jump ratio
    std::optional<double> fluorescenceYield;  ///< of a vacancy in the level (K to M5 only)
};

/// One emission line: a vacancy in level `shell` filled from a higher level.
struct LineRecord {
    int z = 0;
    std::string iupac;     ///< "K-L3"; "L3-O4,5", "K-O" for a pair or a shell xraylib merges
    std::string siegbahn;  ///< "Kα1" (UTF-8); empty where xraylib gives none
    int shell = 0;         ///< the initial vacancy's shell index
    double keV = 0;        ///< photon energy, keV
    double rate = 0;       ///< the line's share of the radiative decays of the vacancy, 0 to 1

    /// The name a user looks for: Siegbahn's where there is one, else the IUPAC name.
    const std::string& name() const { return siegbahn.empty() ? iupac : siegbahn; }
};

/// A Coster–Kronig transition: a vacancy moving to a higher level of the same shell.
struct CosterKronigRecord {
    int z = 0;
    std::string transition;  ///< "L1-L3" (xraylib's FL13, the direct one), "M4-M5"
    double probability = 0;
};

/// The three tables, by element.
class LineTables {
  public:
    /// Reads the texts of the three files: '#' comment lines, "source<TAB>library", the header
    /// of column names, then one row per edge (Z, shell, edge, keV, jump, yield; '-' for a
    /// value xraylib lacks), line (Z, line, siegbahn, shell, keV, rate) or transition (Z,
    /// transition, yield), each element's rows together. Throws DataFileError (106) naming
    /// the file, the line and its text for anything else.
    static LineTables read(std::string_view edges, std::string_view lines,
                           std::string_view costerKronig);

    /// "xraylib 4.0.0": where the numbers come from.
    const std::string& source() const { return m_source; }

    /// The edges of element `z` by shell index (empty outside Li–Cf).
    std::span<const EdgeRecord> edges(int z) const;
    /// The lines of `z`, by initial level in xraylib's order of the final level.
    std::span<const LineRecord> lines(int z) const;
    /// The Coster–Kronig transitions of `z` xraylib tabulates.
    std::span<const CosterKronigRecord> costerKronig(int z) const;

    /// Edge `shell` of `z`; null where the element has no such edge.
    const EdgeRecord* edge(int z, int shell) const;

  private:
    std::string m_source;
    std::vector<EdgeRecord> m_edges;
    std::vector<LineRecord> m_lines;
    std::vector<CosterKronigRecord> m_costerKronig;
    // Each element's first row in the vectors above, and one past its last, at [z].
    std::vector<std::size_t> m_edgeAt, m_lineAt, m_ckAt;
};

/// The core-hole width of level `shell` of `z` (COREHOLE.TSV through broaden's
/// coreHoleWidthEv) in eV to 1e-6 eV, as the front ends show it: 0.065, not the
/// 0.06499999999999999 of the table's keV times 1000. Nothing where the table has none.
std::optional<double> edgeWidthEv(int z, int shell);

/// The tables compiled into the program, read on first use.
const LineTables& builtInLineTables();

}  // namespace zarvel
