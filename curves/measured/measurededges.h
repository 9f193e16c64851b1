// The Curves window's edges as measured, without widgets: whether its curves are broadened and
// by what bandwidth, and the scan on show, kept in step with the window's curves.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "broaden/broadened.h"
#include "curves/curvesmodel.h"
#include "curves/measured/scanoverlay.h"

namespace zarvel {

/// The range that shows the analysed scan `r`: its energies with a twentieth to spare at each
/// end, within 1–200 keV; nothing when no such range can be shown.
std::optional<EnergyRange> scanRange(const ScanResult& r);

class MeasuredEdges {
  public:
    /// Works on `model` (which outlives it) and broadens its curves: the window plans on
    /// broadened curves unless told otherwise.
    explicit MeasuredEdges(CurvesModel& model);

    bool broadened() const { return m_broadened; }
    /// Broadened (core hole + bandwidth) or the free atom's curves; recomputes the model.
    void setBroadened(bool on);
    const Bandwidth& bandwidth() const { return m_bandwidth; }
    /// The bandwidth from its text (parseBandwidth); the message when it is refused, and then
    /// nothing changes. Recomputes and analyses the scan again.
    std::optional<std::string> setBandwidth(std::string_view text);

    const ScanOverlay& scan() const { return m_scan; }
    /// Reads the scan at `path` (throws ScanError; the scan before stays), of the element the
    /// file names or else of the current curve, and analyses it with the default regions.
    void openScan(const std::filesystem::path& path,
                  ScanReadOptions::Prefer prefer = ScanReadOptions::Prefer::automatic);
    void closeScan();
    /// Reads the scan's signal again as fluorescence, transmission or as the file suggests.
    /// Throws ScanError (then the signal before stays).
    void setSignal(ScanReadOptions::Prefer prefer);
    /// Normalisation regions and smoothing as typed; the message when refused (nothing
    /// changes), else the scan is analysed with them.
    std::optional<std::string> setRegions(const ScanRegionTexts& texts);
    /// Back to the default regions and no smoothing.
    void resetRegions();
    /// The regions and smoothing of the analysis on show, as the fields show them: the fit's
    /// own regions (the defaults where none was typed); all empty without a result.
    ScanRegionTexts regionTexts() const;
    /// Analyses the scan again after the model's curves changed.
    void curvesChanged();
    /// The scan's remote `keV` above its edge, as the planning panel's remote; analyses the
    /// scan again when it changes. Kept through new scans and reset regions.
    void setRemoteOffset(double keV);

    /// The scan's plan when it is of the current curve at `edge`.
    std::optional<EdgePlan> scanPlan(const Edge& edge) const;
    /// The model's readout at `keV`, with the scan's values inside it.
    Readout readout(double keV);

  private:
    void applyBroadening();
    void analyse();

    CurvesModel& m_model;
    bool m_broadened = true;
    Bandwidth m_bandwidth;
    ScanOverlay m_scan;
    ScanOptions m_options;
    double m_remoteOffsetEv = kScanRemoteOffsetEv;
};

}  // namespace zarvel
