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
#include "curves/measured/measurededges.h"
#include "element/dataindex.h"
#include "export/datasource.h"
#include "export/exportmodel.h"
#include "web/model/linesview.h"
#include "window/kylmodel.h"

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
    std::string text;  ///< "K (1s1/2)  12.658 keV"
};

/// The open scan's part of the planning panel.
struct ScanView {
    bool open = false;
    std::string info;  ///< "se.xdi: Se K, transmission ln(I_0/I_t) (i0, itrans), 471 points"
    /// Its Peak, Inflection, Remote rows as PlanView's, when the scan is of the planned edge.
    std::vector<std::vector<std::string>> rows;
    std::string message;  ///< why there are no rows ("choose Se to see its values"); or empty
    std::string fit;      ///< "Fit: RMS residual 0.051 e over 212 points."
    std::vector<std::string> warnings;
    std::string error;        ///< why the scan has no result (not analysed); empty when it has one
    ScanRegionTexts regions;  ///< the regions and smoothing of the analysis, as fields show them
    int signal = 0;           ///< 0 as the file says, 1 fluorescence, 2 transmission
};

/// The experimental curve of the open scan, for the plot; empty without a result.
struct ScanCurve {
    std::string label;  ///< "Se scan (se.xdi)"
    std::uint32_t rgb = 0;
    std::vector<double> keV, fp, fpp;
};

/// The planning panel's inputs as typed: the remote's distance above the edge (eV), the
/// anomalous sites, and the protein's size in residues or atoms.
struct PlanInputs {
    std::string remoteEV = "150";
    std::string sites = "1";
    std::string protein = "100";
    bool residues = true;
};

/// A point of a plan marked on the curves: its name and place.
struct PlanMark {
    std::string text;  ///< "peak 12.6581 keV" (energy axis) or "peak 0.97948 Å"
    double keV = 0;
    double value = 0;  ///< the f′ or f″ it lies on, electrons
};

/// The planning panel's content for one edge.
struct PlanView {
    std::string error;  ///< why there is no plan; empty when there is one
    /// Rows Peak, Inflection, Remote: name, keV (5 decimals), Å (5), f′ (2), f″ (2).
    std::vector<std::vector<std::string>> rows;
    std::string widths;  ///< what the curve's values are: "Broadened: core hole Γ 2.28 eV, …"
    std::string note;    ///< how peak and inflection are found, or that f″ still rises
    std::string signal;  ///< the Bijvoet and dispersive ratios (the scan's first, if any)
    std::string atoms;   ///< "= 780 atoms at 7.8 non-H atoms per residue" for residues
    double edgeKeV = 0;
    /// Why a typed input is not used ("" when it is): the remote's, the sites', the protein's.
    std::string remoteError, sitesError, proteinError;
    /// Peak, inflection and remote on the plotted curves (the scan's, when it has a plan).
    std::vector<PlanMark> marks;
    ScanView scan;
    /// What the crystal section's formula fluoresces with at the marked peak, inflection and
    /// remote.
    FluorescenceView fluorescence;
};

/// What showing a finder's row did: the edge to plan, or why none is.
struct NearShow {
    std::string edge;  ///< the plannable edge of the (now) current element: "K"; or empty
    std::string note;  ///< why the edge is not planned; empty when it is, and for a line
};

/// A file the page offers as a download and to copy.
struct ExportFile {
    std::string error;  ///< one line when there is no text
    std::string text;
    std::string fileName;  ///< "zarvel-Fe-Cu.ins"
};

/// The page's state: what one visitor has chosen. Every rule and every text comes from the
/// core; the page only shows them. Its curves are broadened as the Curves window's are
/// (MeasuredEdges: on by default, Si(111) bandwidth), and a measured scan may lie over them.
class WebSession {
  public:
    /// Most elements at a time (the main window's curves).
    static constexpr int kMaxElements = KylModel::kMaxCurves;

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
    /// values are those of zarvel-calc --wavelength with the same text. The text the field
    /// shows (wavelengthText(), energyText()) applies nothing: read back, a rounded text
    /// would move the wavelength (7.112 keV shows 1.74331 Å, which is below the Fe K edge).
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
    /// The range from texts of its energies, keV (a link's); the message when refused.
    std::string setRangeKeVText(const std::string& from, const std::string& to);
    /// The current element's edges within 1–200 keV, for the planning panel.
    std::vector<EdgeChoice> plannableEdges() const;
    /// The plan at plannable edge `edge` with the inputs as typed, and the signal of the
    /// anomalous sites among the protein's residues (or atoms); with the scan's plan when one
    /// is open. An input outside the Curves window's limits is not used: its message says the
    /// allowed range (no plan without a remote, no signal without the counts).
    PlanView plan(int edge, const PlanInputs& in);
    /// The edge labels of the plot: the current element's symbol, the edge and its energy
    /// ("Se K 12.658", with " keV" on the wavelength axis), one per visibleEdges().
    std::vector<std::string> edgeLabels() const;
    /// The marks of the chosen elements' emission lines in the range (lineMarks: the strong
    /// ones unless zoomed in).
    std::vector<LineMark> lineMarks() const;
    /// Shows a finder's row (an edge or line of element `z` at `keV`): the range around it
    /// (rangeAroundEdge); for an edge of a chosen element, that element becomes current and
    /// the edge is named to plan when it is one of its plannable edges.
    NearShow showNear(int z, bool edge, const std::string& name, double keV);
    /// The wavelength's mark on the plot: "1.54056 Å", as the Curves window's line.
    std::string wavelengthMarkText() const;
    /// The readout line at `keV`: every curve's values and the scan's inside it; empty
    /// outside 1–200 keV.
    std::string readout(double keV);

    /// Broadened (core hole + bandwidth) curves or the free atom's.
    bool broadened() const { return m_measured.broadened(); }
    void setBroadened(bool on);
    /// The bandwidth as typed ("1.3e-4", "1.7 eV", "none"); the message when refused.
    std::string setBandwidthText(const std::string& text);
    /// The bandwidth as last accepted, as typed.
    const std::string& bandwidthText() const { return m_bandwidthText; }

    /// Reads the scan file at `path` and analyses it (MeasuredEdges::openScan); its element is
    /// added if it is not chosen yet (and there is room) and becomes current, the range its
    /// energies; scanEdge() names its edge. The message when the file cannot be read (the scan
    /// before stays), else "".
    std::string openScan(const std::filesystem::path& path);
    void closeScan();
    /// The signal as the file says (0), fluorescence (1) or transmission (2); the message when
    /// the file has no such signal.
    std::string setScanSignal(int prefer);
    /// Normalisation regions and smoothing as typed; the message when refused.
    std::string setScanRegions(const ScanRegionTexts& texts);
    void resetScanRegions();
    /// The label of the edge the analysed scan is of ("K"); empty without a result.
    std::string scanEdge() const;
    ScanCurve scanCurve() const;

    /// The crystal calculator's field texts and results (CrystalModel).
    CrystalModel& crystal() { return *m_crystal; }

    /// Why `name` is no --format name of a table of elements ("unknown format 'xyz'"), or "".
    static std::string formatRefusal(const std::string& name);
    /// The note of a link's value that the page leaves out: "The link's fmt='xyz' is
    /// ignored: " and `why`, or "none of its choices" when `why` is empty.
    static std::string ignoredLinkValue(const std::string& key, const std::string& value,
                                        const std::string& why);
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
    ScanView scanView(const std::optional<EdgePlan>& scanPlan) const;

    std::filesystem::path m_folder;
    DataSource m_source;
    std::unique_ptr<DataIndex> m_index;
    std::unique_ptr<ElementCache> m_cache;
    std::vector<std::unique_ptr<TElement>> m_elements;
    /// Each element's place in the curve colours, kept while it stays chosen: a removal
    /// recolours no other curve, and a new element takes the first free colour.
    std::vector<int> m_colourSlots;
    double m_wavelength;
    std::string m_typedWavelength;  ///< the text of a typed wavelength; empty after an energy
    CurvesModel m_curves;
    MeasuredEdges m_measured{m_curves};  ///< after m_curves, which it works on
    std::string m_bandwidthText;
    std::unique_ptr<CrystalModel> m_crystal;
};

}  // namespace zarvel
