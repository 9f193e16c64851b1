// An analysed scan in the export formats: rows at chosen energies for the refinement formats,
// its own table (TSV) and JSON.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "export/datasource.h"
#include "export/dispersionrow.h"
#include "scan/analysis.h"

namespace zarvel {

/// The export rows of `result` at `values` (its peak, inflection, remote or any other
/// ScanValue), one per value: wavelength and energy, the experimental f′ and f″, and the
/// photo-absorption cross section of `el` scaled by f″(experimental)/f″(free atom) (σ goes as
/// f″/E), with xraylib's scattering for the total. `el` is left as it was.
std::vector<DispersionRow> scanRows(const ScanResult& result, TElement& el,
                                    std::span<const ScanValue> values);

/// The three energies of a MAD experiment: peak, inflection, remote.
std::vector<ScanValue> madEnergies(const ScanResult& result);

/// The 1σ uncertainties of madEnergies' three, in order; none where the result has none.
std::vector<ScanSigma> madSigmas(const ScanResult& result);

/// A 1σ uncertainty as printed: two significant digits.
std::string sigmaText(double v);

/// The names of madEnergies' three, in order: "peak", "inflection", "remote".
inline constexpr const char* kMadEnergyNames[] = {"peak", "inflection", "remote"};

/// An energy of the scan (eV) in keV as it is given: the shortest text of the eV value with
/// its decimal point moved (12658.05 eV: "12.65805"), so the analysis's energies, rounded to
/// kScanEnergyStepEv, print to 0.01 eV and the scan's own as the file has them.
std::string scanKeVText(double ev);

/// The number scanKeVText writes, as a double: what a reader of the JSON gets (the Python
/// module's energies).
double scanKeV(double ev);

/// `base` with the scan named in its set ("kissel-pratt, scan se.xdi") and the method, then
/// each warning ("; warning: …"), as its description, for the comment and source lines of
/// every export format.
DataSource scanDataSource(const DataSource& base, const ScanResult& result);

/// The same for the block of madEnergies' `energy` (0 peak, 1 inflection, 2 remote): each
/// warning once, where it applies: the remote's (outside the scan) in the remote's block, the
/// others in the first.
DataSource scanDataSource(const DataSource& base, const ScanResult& result, std::size_t energy);

/// The three energies as '#' lines, one each: "# peak: 12.65805 keV ± 0.12 eV (0.979484 A),
/// f' = -8.1 ± 0.021, f'' = 5.3 ± 0.03 (free atom -9.2, 3.8)", `precision` significant
/// digits (the 1σ uncertainties, where the result has them, in two), `eol` after each.
std::string scanSummary(const ScanResult& result, int precision, const char* eol);

/// The scan's table: '#' lines with the warnings and the summary, then energy_keV,
/// wavelength_A, fp, fpp, fpp_free, fp_free per point, tab-separated, `precision` significant
/// digits (the energy as scanKeVText gives it); then an empty line and a second table of the
/// three energies, headed energy, energy_keV, … (rows peak, inflection, remote), with
/// energy_sigma_eV, fp_sigma and fpp_sigma where the result has uncertainties.
/// `fluorescence`, where given, holds the crystal's fluorescence notes at the three energies
/// (peak, inflection, remote): '# fluorescence at peak: …' lines after the summary, here and
/// in CSV.
std::string writeScanTsv(const ScanResult& result, int precision = 6,
                         std::span<const std::string> fluorescence = {});

/// The curve's table as CSV (CR LF) after the summary's '#' lines; the warnings, for which
/// CSV has no place, go to standard error only.
std::string writeScanCsv(const ScanResult& result, int precision = 6,
                         std::span<const std::string> fluorescence = {});

/// A JSON object: program, version, scan, element, edge, method, warnings, "peak",
/// "inflection" and "remote" (each energy_keV, wavelength_A, fp, fpp, fp_free, fpp_free, and
/// with uncertainties energy_sigma_eV, fp_sigma, fpp_sigma), "uncertainty" (noise,
/// replicates) where there are some,
/// "fit" (regions, scale, offset, slope, rms_residual_e, points) and "values", the curve;
/// with `fluorescence` (the notes at peak, inflection and remote) "fluorescence" after
/// "remote", an object of the three notes.
std::string writeScanJson(const ScanResult& result, const DataSource& base,
                          std::span<const std::string> fluorescence = {});

}  // namespace zarvel
