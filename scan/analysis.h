// Experimental f′ and f″ from a measured edge scan: normalised to the broadened free atom,
// f′ by the difference Kramers–Kronig transform, and the MAD energies read off.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "broaden/broadened.h"
#include "element/element.h"
#include "scan/scanfile.h"

namespace zarvel {

/// The default normalisation regions, relative to the edge, eV: the pre-edge from the scan's
/// start to 15 eV below the edge, the post-edge from 35 eV above it to the scan's end. The
/// white line and the first XANES wiggles lie between.
inline constexpr double kPreEdgeEndEv = -15;
inline constexpr double kPostEdgeStartEv = 35;
/// A region shorter than this carries a warning; one with fewer than kMinRegionPoints points
/// is refused.
inline constexpr double kMinRegionEv = 15;
inline constexpr std::size_t kMinRegionPoints = 3;
/// The peak and the inflection are sought from 20 eV below the edge to 30 eV above it.
inline constexpr double kSearchBelowEv = 20, kSearchAboveEv = 30;
/// Default remote above the scan's own inflection, eV.
inline constexpr double kScanRemoteOffsetEv = 150;
/// The difference to the free atom is brought to zero over the outer 10 eV at each end of the
/// scan (a cosine), where the fit made it small, so its transform has no end spikes.
inline constexpr double kTaperEv = 10;

/// An edge's analysis takes energies within this fraction of the edge (after units): 30 %,
/// which holds any XANES or MAD scan and a long EXAFS one; a scan that reaches farther is
/// refused, as an energy column of another unit or a stray value would.
inline constexpr double kEdgeRangeFraction = 0.3;
/// A point whose signal lies more than this many times the edge's jump (the spread of the
/// signal from its 10th to its 90th percentile) beyond both its neighbours, on the same side,
/// is an isolated spike: it is left out, with a warning naming its line. A white line stands
/// at most some 2 jumps above its neighbours.
inline constexpr double kSpikeJumps = 4;
/// More spikes than this: the scan is refused (it is noise, or the wrong signal).
inline constexpr std::size_t kMaxSpikes = 10;
/// The plausible experimental f′ and f″: within ±Z electrons of an atom of atomic number Z
/// (the free atom stays within about ±Z/2 at its edges, a white line adds less than that). A
/// value beyond it, or one that is not finite, ends the analysis with a ScanError naming it.
inline constexpr double kPlausibleElectronsPerZ = 1;
/// The broadened free atom is computed at points at least this far apart, eV, and
/// interpolated linearly between them (a scan of finer steps, 10^6 points over 400 eV): its
/// narrowest feature, a core-hole width, is 0.5 eV or more, where the interpolation is within
/// 10^-3 of the edge's jump. Scans of coarser steps get it at every point.
inline constexpr double kFreeSampleEv = 0.05;
/// The peak and the inflection are refined on a grid of 0.01 eV between the neighbours of the
/// point of largest f″ and smallest f′, of at most this many steps (coarser where the
/// neighbours are farther apart).
inline constexpr int kInflectionSteps = 400;
/// The energies the analysis chooses (the refined peak and inflection, a remote relative to
/// the inflection) are rounded to this, eV; a scan's own energies and an absolute remote stay
/// as given.
inline constexpr double kScanEnergyStepEv = 0.01;

/// `ev` rounded to kScanEnergyStepEv: the double nearest the decimal (12657.55, not
/// 12657.550000000001), so it prints as it reads; beyond 10^12 eV (no remote the computation
/// takes) as it is.
double roundedScanEv(double ev);
/// Savitzky–Golay smoothing acts at a point whose window holds this many points or more; a
/// smoothing width at which most points within the peak's and inflection's search region
/// have fewer (the median point) is refused, naming the smallest width that acts there.
inline constexpr std::size_t kMinSmoothingPoints = 4;

/// The uncertainties come from a seeded bootstrap of this many replicates of the scan, each
/// with its noise drawn afresh (seed kScanBootstrapSeed) and its normalisation regions moved.
inline constexpr int kScanBootstrapReplicates = 48;
inline constexpr unsigned kScanBootstrapSeed = 20270105;
/// Each replicate moves the inner end of each normalisation region (the pre-edge's end, the
/// post-edge's start) by a uniform amount within ±kRegionJitterEv, the choice a user makes.
inline constexpr double kRegionJitterEv = 30;
/// Scans of more points than this get no uncertainties (each replicate is a whole analysis).
inline constexpr std::size_t kMaxBootstrapPoints = 20000;

/// A calibration shifts the energies by at most this, eV: a monochromator is off by a few eV,
/// a foil's inflection lies within some 10 eV of the table.
inline constexpr double kMaxEdgeShiftEv = 100;

/// Thrown by analyseScan when ScanOptions::interrupted says so; it carries no message (the
/// caller's own error, a Python KeyboardInterrupt, stands).
class ScanInterrupted : public std::exception {
  public:
    const char* what() const noexcept override { return "scan analysis interrupted"; }
};

/// An energy range, eV.
struct EvRange {
    double fromEv = 0;
    double toEv = 0;
};

/// What to do with a scan; the defaults suit a MAD scan of a few hundred eV.
struct ScanOptions {
    std::string edge;  ///< "K", "L3"; empty: the file's (XDI), else the edge the scan crosses
    std::optional<EvRange> preEdge;   ///< absolute eV; default see kPreEdgeEndEv
    std::optional<EvRange> postEdge;  ///< absolute eV; default see kPostEdgeStartEv
    std::optional<double> remoteEv;   ///< absolute eV; default inflection + remoteOffsetEv
    double remoteOffsetEv = kScanRemoteOffsetEv;
    double smoothingEv = 0;  ///< Savitzky–Golay width of f″, eV; 0: none
    BroadeningOptions broadening;
    bool uncertainties = true;  ///< the bootstrap of ScanResult::uncertainty
    /// The calibration: every energy of the scan moved by this, eV, before the analysis (a
    /// monochromator's offset; calibrationShift of a reference foil gives it).
    double edgeShiftEv = 0;
    /// Called now and then (every few milliseconds) during a long analysis; true ends it with
    /// ScanInterrupted. The Python module checks its signals here.
    std::function<bool()> interrupted;
};

/// The experimental and the broadened free-atom values at one energy (eV; electrons).
struct ScanValue {
    double energyEv = 0;
    double fp = 0, fpp = 0;          ///< experimental
    double fpFree = 0, fppFree = 0;  ///< broadened free atom
};

/// The 1σ uncertainty of one of the three energies and of f′ and f″ at it (eV; electrons).
struct ScanSigma {
    double energyEv = 0, fp = 0, fpp = 0;
};

/// How the uncertainties were obtained.
struct ScanUncertainty {
    ScanSigma peak, inflection, remote;
    bool fromCounts = false;  ///< the noise from the file's counts, else from the scatter
    int replicates = 0;
};

/// The fit of the signal to the broadened free atom: signal ≈ scale·f″(E)·E₀/E + offset +
/// slope·(E − E₀), over the two regions.
struct Normalisation {
    EvRange preEdge, postEdge;
    double referenceEv = 0;                   ///< E₀, the tabulated edge
    double scale = 0, offset = 0, slope = 0;  ///< signal units per electron, signal, per eV
    double rmsResidualE = 0;  ///< RMS of the fit's residual over its points, electrons
    std::size_t points = 0;
};

/// Everything a front end shows or writes of one analysed scan.
struct ScanResult {
    std::string file;  ///< as the scan names it
    std::string symbol;
    int z = 0;
    std::string edge;   ///< "K"
    double edgeEv = 0;  ///< tabulated edge energy
    SignalKind kind = SignalKind::fluorescence;
    bool kindKnown = true;  ///< see Scan::kindKnown; signalName(kind, kindKnown) names it
    std::string signalText;
    /// At the scan's energies: f″ linear between them (normalised, smoothed if asked), f′ its
    /// transform. The three energies lie on this curve and their values are read from it.
    std::vector<ScanValue> curve;
    ScanValue peak;        ///< largest f″ of the curve near the edge
    ScanValue inflection;  ///< smallest f′ of the curve near the edge
    ScanValue remote;
    Normalisation fit;
    std::vector<std::string> warnings;  ///< the scan's and the analysis's, one line each
    /// The index in `warnings` of the one that concerns the remote alone (outside the scan).
    std::optional<std::size_t> remoteWarning;
    double edgeShiftEv = 0;  ///< the calibration applied to the scan's energies, eV
    /// The three energies' uncertainties; none for a scan of more than kMaxBootstrapPoints
    /// points or with ScanOptions::uncertainties false.
    std::optional<ScanUncertainty> uncertainty;
    std::string method;  ///< one line: how the values were obtained
};

/// The calibration that a reference (a foil of the element, measured with the sample) gives:
/// the shift, eV (to kScanEnergyStepEv), that puts its inflection at the tabulated edge.
double calibrationShift(const ScanResult& reference);

/// What is wrong with the choices of `options`, in one line, else empty: a region that is empty
/// or reversed ("the pre-edge region is empty"), a pre-edge that does not lie below the
/// post-edge, a smoothing width or remote that is negative or not finite. Every front end
/// checks its user's choices with it.
std::string scanOptionsRefusal(const ScanOptions& options);

/// Analyses `scan` of element `el` (the edge named in any case: "k", "l3"), in O(n log n) time
/// and memory of some 150 bytes a point; points out of order are sorted (sortScanPoints).
/// Throws ScanError (naming the scan) where it cannot be done: choices scanOptionsRefusal
/// refuses, a scan that is not finite numbers of kMinScanPoints to kMaxScanPoints points, a
/// smoothing width whose windows near the edge hold fewer than kMinSmoothingPoints points, an edge
/// the scan does not cross, energies beyond kEdgeRangeFraction of it, more than kMaxSpikes spikes,
/// no pre-edge or post-edge points, a fit whose scale is not positive, a result beyond
/// kPlausibleElectronsPerZ; BroadenError as BroadenedCurves does; ScanInterrupted.
ScanResult analyseScan(const Scan& scan, const TElement& el, const ScanOptions& options = {});

}  // namespace zarvel
