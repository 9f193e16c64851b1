// The table of scattering cross sections built into the program (data/SCATTERING.TSV).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

/// What a column of the table holds, per atom.
enum class CrossSection { Coherent, Incoherent, Photo };

/// Cross sections against photon energy, interpolated linearly in ln σ against ln E.
class ScatteringTable {
  public:
    /// Reads the text of a table file: '#' comment lines, "source<TAB>library", a header
    /// "keV<TAB>H_coherent<TAB>…" (symbol, '_', coherent, incoherent or photo), then one row
    /// of positive numbers per energy, energies ascending. Throws DataFileError (106) naming
    /// `fileName`, the line and its text for anything else.
    static ScatteringTable read(std::string_view text, const std::string& fileName);

    /// "xraylib 4.0.0": where the numbers come from.
    const std::string& source() const { return m_source; }
    /// Lowest and highest energy of the rows, keV.
    double minKeV() const;
    double maxKeV() const;

    /// σ of `kind` for element `z` at `kev` keV, barns per atom; nullopt when the table has
    /// no such column or `kev` lies outside [minKeV, maxKeV].
    std::optional<double> barns(int z, CrossSection kind, double kev) const;

    /// Where an energy falls among the rows, found once for many cross sections at it.
    struct Point {
        std::size_t row = 0;  ///< the row above the energy (from 1)
        double t = 0;         ///< the fraction of the way from the row below, in ln E
        bool inside = false;  ///< within [minKeV, maxKeV]
    };
    Point point(double kev) const;
    /// barns(z, kind, kev) at point(kev): the same value.
    std::optional<double> barns(int z, CrossSection kind, const Point& p) const;
    /// The same at many points into `out` (of their length), through detmath's vector exp
    /// (the same bits); false, `out` unspecified, where barns would give nullopt for one.
    bool barns(int z, CrossSection kind, std::span<const Point> points,
               std::span<double> out) const;

  private:
    std::string m_source;
    std::vector<double> m_lnKeV;
    // ln σ per row, one vector per column, at [3 · z + kind]; empty where there is none.
    std::vector<std::vector<double>> m_lnBarns;
};

/// The table compiled into the program, read on first use.
const ScatteringTable& builtInScatteringTable();

}  // namespace zarvel
