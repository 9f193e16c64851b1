// A measured scan on the Curves window: read once, analysed as one of the window's elements
// with the user's regions and smoothing, and its values for the plot, readout and planning.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "curves/planning.h"
#include "scan/analysis.h"

namespace zarvel {

class ScanOverlay {
  public:
    /// Reads the scan at `path`, forgetting the one before and its analysis. Throws ScanError
    /// (then the scan before stays).
    void open(const std::filesystem::path& path, const ScanReadOptions& read = {});
    /// Reads the open scan's file again with other read options. Throws ScanError.
    void reread(const ScanReadOptions& read);
    void close();
    bool isOpen() const { return m_scan.has_value(); }
    const Scan& scan() const { return *m_scan; }
    const std::filesystem::path& path() const { return m_path; }
    /// The file's name without its folder, for the legend and the panel.
    std::string fileName() const;
    const ScanReadOptions& readOptions() const { return m_read; }

    /// Which of the curves (their `symbols`) the scan is of: the one the file names (XDI's
    /// Element.symbol), else `current`; −1 when the file names an element that is not among
    /// them, or there are none.
    int curveFor(const std::vector<std::string>& symbols, int current) const;

    /// Analyses the scan as `el` with `options`. A scan that cannot be analysed leaves no
    /// result and its message in error().
    void analyse(const TElement& el, const ScanOptions& options);
    /// Forgets the analysis, with `why` as the error (the scan's element is gone, …).
    void clearAnalysis(const std::string& why);
    const std::optional<ScanResult>& result() const { return m_result; }
    const std::string& error() const { return m_error; }
    const ScanOptions& options() const { return m_options; }

    /// The experimental f′ and f″ at `keV` between the scan's points (linear), with the free
    /// atom's; nothing outside the scan or without a result.
    std::optional<ScanValue> valueAt(double keV) const;

  private:
    std::filesystem::path m_path;
    ScanReadOptions m_read;
    std::optional<Scan> m_scan;
    ScanOptions m_options;
    std::optional<ScanResult> m_result;
    std::string m_error;
};

/// The scan's peak, inflection and remote as a plan at its edge (μ 0: a scan gives none).
EdgePlan planOfScan(const ScanResult& r);

}  // namespace zarvel
