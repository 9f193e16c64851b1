// A measured scan on the Curves window: read once, analysed as one of the window's elements
// with the user's regions and smoothing, and its values for the plot, readout and planning.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "curves/curvesmodel.h"
#include "scan/analysis.h"

namespace zarvel {

class ScanOverlay {
  public:
    /// Reads the scan at `path`, forgetting the one before and its analysis. The scan is of
    /// the element the file names (XDI's Element.symbol), else of `fallbackSymbol` (the
    /// current curve's). Throws ScanError; then the scan before stays.
    void open(const std::filesystem::path& path, const ScanReadOptions& read,
              const std::string& fallbackSymbol);
    /// Reads the open scan's file again with other read options. Throws ScanError.
    void reread(const ScanReadOptions& read);
    void close();
    bool isOpen() const { return m_scan.has_value(); }
    const Scan& scan() const { return *m_scan; }
    const std::filesystem::path& path() const { return m_path; }
    /// The file's name without its folder, for the legend and the panel.
    std::string fileName() const;
    const ScanReadOptions& readOptions() const { return m_read; }
    /// The element the scan is of; empty when neither the file nor the window named one.
    const std::string& symbol() const { return m_symbol; }

    /// The index of the scan's element among the model's curves; −1 when it is not there.
    int curveIndex(const CurvesModel& model) const;
    /// Analyses the scan as its element's curve in `model` with `options`; when that curve is
    /// missing or the scan cannot be analysed, no result and the reason in error().
    void analyseIn(const CurvesModel& model, const ScanOptions& options);
    const std::optional<ScanResult>& result() const { return m_result; }
    const std::string& error() const { return m_error; }
    const ScanOptions& options() const { return m_options; }

    /// The scan's plan when it is of `symbol` at the edge labelled `edgeLabel`.
    std::optional<EdgePlan> planFor(const std::string& symbol, const std::string& edgeLabel) const;
    /// The experimental f′ and f″ at `keV` between the scan's points (linear), with the free
    /// atom's; nothing outside the scan or without a result.
    std::optional<ScanValue> valueAt(double keV) const;
    /// `r` with the scan's f′ and f″ at its energy as one more value ("Se scan"), inside it.
    void addToReadout(Readout& r) const;

  private:
    std::filesystem::path m_path;
    ScanReadOptions m_read;
    std::optional<Scan> m_scan;
    std::string m_symbol;
    ScanOptions m_options;
    std::optional<ScanResult> m_result;
    std::string m_error;
};

/// The scan's peak, inflection and remote as a plan at its edge (μ 0: a scan gives none).
EdgePlan planOfScan(const ScanResult& r);

/// The normalisation choices as typed: pre- and post-edge regions (eV, from and to, either
/// order; both empty: the default) and the smoothing width (eV; empty or 0: none).
struct ScanRegionTexts {
    std::string preFrom, preTo, postFrom, postTo, smoothing;
};

/// `base` with the typed regions and smoothing, or a message saying what is wrong: a number
/// that is not one, a region with one end only or of zero width, a pre-edge that does not
/// lie below the post-edge, a negative smoothing width.
std::variant<ScanOptions, std::string> parseScanRegions(const ScanRegionTexts& texts,
                                                        ScanOptions base);

}  // namespace zarvel
