// The browser page's state and rules without a page: data set, elements, wavelength, values,
// curves, edge planning, crystal and exports, each through the core's own models.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "crystal/crystalmodel.h"
#include "crystal/elementcache.h"
#include "curves/curvesmodel.h"
#include "element/dataindex.h"
#include "export/datasource.h"
#include "export/exportmodel.h"

namespace zarvel {

/// One cell of the page's periodic table.
struct TableCell {
    int z = 0;
    std::string symbol;
    int period = 0;
    int group = 0;         ///< 1..18; 0 in the f-block rows
    int fBlockIndex = -1;  ///< 0..13 in the f-block rows
    bool choosable = false;
    std::string note;  ///< why not choosable ("not in the data files"); empty when it is
};

/// A Kα1 button: the anode and its line, Å.
struct KaLine {
    std::string anode;
    double wavelength = 0;
};

/// One row of the values table, as zarvel-calc's table writes it (six significant digits).
struct ValueRow {
    int z = 0;
    std::string symbol;
    std::string fp, fpp, mu;  ///< f′, f″ (electrons), μ photo-absorption (barns per atom)
    std::string rgb;          ///< the curve's colour, "#rrggbb"
};

/// One absorption edge of the current element, with its text for a list.
struct EdgeChoice {
    std::string label;  ///< "K"
    double keV = 0;
    std::string text;  ///< "K  12.658 keV"
};

/// The planning panel's content for one edge.
struct PlanView {
    std::string error;  ///< why there is no plan; empty when there is one
    /// Rows Peak, Inflection, Remote: name, keV (5 decimals), Å (5), f′ (2), f″ (2).
    std::vector<std::vector<std::string>> rows;
    std::string note;    ///< that f″ still rises at the end of the search; empty if not
    std::string signal;  ///< the Bijvoet and dispersive ratios
    std::string atoms;   ///< "= 780 atoms at 7.8 non-H atoms per residue" for residues
    double edgeKeV = 0;
};

/// A file the page offers as a download and to copy.
struct ExportFile {
    std::string error;  ///< one line when there is no text
    std::string text;
    std::string fileName;  ///< "zarvel-Fe-Cu.ins"
};

/// The page's state: what one visitor has chosen. Every rule and every text comes from the
/// core; the page only shows them. (The scan reader and the edge broadening join here as
/// methods over their libraries once they exist, each with a binding function.)
class WebSession {
  public:
    /// Most elements at a time (the main window's curves).
    static constexpr int kMaxElements = 6;

    /// Reads the data set in `folder` (its ATOMDATA.ASC, XSECT.DAT and DATASET).
    explicit WebSession(const std::filesystem::path& folder);

    /// Switches to the data set in `folder`; the elements, wavelength and inputs stay.
    void setDataFolder(const std::filesystem::path& folder);
    const DataSource& source() const { return m_source; }

    /// Every element up to Cf in periodic-table places; those without data are not
    /// choosable, nor H and He (the data files hold no orbitals of theirs).
    std::vector<TableCell> periodicTable() const;
    static std::vector<KaLine> kaLines();

    /// Adds element `z` at the end (it becomes current); returns why not, or "".
    std::string addElement(int z);
    /// Adds the element named as zarvel-calc takes it ("fe", "26"); returns why not, or "".
    std::string addElementText(const std::string& text);
    /// Removes element `z` if chosen.
    void removeElement(int z);
    std::vector<int> elements() const;

    /// The wavelength (Å) or energy (keV) as typed ("1,54" reads 1.54): within 1–200 keV,
    /// else the message and the value stays. A typed wavelength is kept as typed, so the
    /// values are those of zarvel-calc --wavelength with the same text.
    std::string setWavelengthText(const std::string& text);
    std::string setEnergyText(const std::string& text);
    double wavelength() const { return m_wavelength; }
    std::string wavelengthText() const;  ///< six significant digits, or as typed
    std::string energyText() const;

    /// The values table at the wavelength.
    std::vector<ValueRow> values() const;

    CurvesModel& curves() { return m_curves; }
    const CurvesModel& curves() const { return m_curves; }
    /// The range from typed texts in the axis unit; the message when refused.
    std::string setRangeText(const std::string& from, const std::string& to);
    /// The current element's edges within 1–200 keV, for the planning panel.
    std::vector<EdgeChoice> plannableEdges() const;
    /// The plan at plannable edge `edge` with the remote `remoteEV` eV above it, and the
    /// signal of `sites` anomalous sites among `protein` residues (or atoms), each held
    /// within the limits of the Curves window's panel.
    PlanView plan(int edge, double remoteEV, double sites, double protein, bool residues);

    /// The crystal calculator's field texts and results (CrystalModel).
    CrystalModel& crystal() { return *m_crystal; }

    /// The text of `format` (a --format name) over `scope` ("values", "curves", "laue"),
    /// LAUE over `laueFrom`–`laueTo` Å in `laueStep` steps.
    ExportFile exportText(const std::string& format, const std::string& scope, double laueFrom,
                          double laueTo, double laueStep, int precision) const;
    /// The crystal calculator's text `kind`: "summary", "shelxl", "cif" (a whole CIF file, as
    /// zarvel-calc --format cif writes it) or "cif-block" (the block to paste into a CIF).
    ExportFile crystalText(const std::string& kind) const;

  private:
    TElement* element(int z) const;
    void updateCurves();

    std::filesystem::path m_folder;
    DataSource m_source;
    std::unique_ptr<DataIndex> m_index;
    std::unique_ptr<ElementCache> m_cache;
    std::vector<std::unique_ptr<TElement>> m_elements;
    double m_wavelength;
    std::string m_typedWavelength;  ///< the text of a typed wavelength; empty after an energy
    CurvesModel m_curves;
    std::unique_ptr<CrystalModel> m_crystal;
};

}  // namespace zarvel
