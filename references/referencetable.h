// One published table of f′ and f″ (Chantler, Henke or EPDL97) read from its text and
// interpolated by the source's own rule.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

/// How values are interpolated between the rows of a table.
enum class ReferenceRule {
    /// ln(f′ + base) and ln f″ linear in ln E (Chantler's and Henke's own rule); linear in
    /// the value against ln E over an interval where an end is not positive.
    LogLog,
    /// f′ and f″ linear in ln E (a grid made fine enough for that).
    Linear,
};

/// f′ and f″ against photon energy for each element a table holds, electrons.
class ReferenceTable {
  public:
    /// Reads the text of a table file: '#' comment lines, "source<TAB>text",
    /// "rule<TAB>loglog|linear", the header "eV<TAB>fp<TAB>fpp", then per element a line
    /// "Z<TAB>z<TAB>base" (base: the total f1 = f′ + base; loglog only) and its rows
    /// "eV<TAB>f′<TAB>f″", energies not descending (an edge may repeat one), f′ empty where
    /// the source has none. Throws DataFileError (106) naming `fileName`, the line and its
    /// text for anything else.
    static ReferenceTable read(std::string_view text, const std::string& fileName);

    /// "Chantler FFAST (xraydb 4.4.7)": where the numbers come from.
    const std::string& source() const { return m_source; }
    ReferenceRule rule() const { return m_rule; }

    /// Lowest and highest energy of element `z`'s rows, keV; nullopt when the table lacks z.
    std::optional<double> minKeV(int z) const;
    std::optional<double> maxKeV(int z) const;

    /// f′ (electrons) of element `z` at `kev` keV by the table's rule; nullopt outside the
    /// element's rows (never extrapolated), where the table lacks `z` or where an end of the
    /// interval has no f′.
    std::optional<double> fp(int z, double kev) const;
    /// f″ (electrons), as fp.
    std::optional<double> fpp(int z, double kev) const;

    /// The rows of element `z` as stored: energies (keV), f′ (NaN where none) and f″.
    struct Rows {
        std::vector<double> kev, fp, fpp;
    };
    Rows rows(int z) const;

  private:
    struct Element {
        double base = 0;              // f1 total = f′ + base (LogLog)
        std::vector<double> lnKeV;    // ascending, an edge's energy may repeat
        std::vector<double> fp, fpp;  // as stored; fp NaN where the table has none
    };
    const Element* element(int z) const;
    std::optional<double> value(int z, double kev, bool real) const;

    std::string m_source;
    ReferenceRule m_rule = ReferenceRule::LogLog;
    std::vector<Element> m_elements;  // at [z]; empty rows where the table lacks z
};

}  // namespace zarvel
