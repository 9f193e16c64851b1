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

/// `base` with the scan named in its set ("kissel-pratt, scan se.xdi") and the method, then
/// each warning ("; warning: …"), as its description, for the comment and source lines of
/// every export format.
DataSource scanDataSource(const DataSource& base, const ScanResult& result);

/// The scan's table: '#' lines with the warnings, then energy_keV, wavelength_A, fp, fpp,
/// fpp_free, fp_free per point, tab-separated, `precision` significant digits.
std::string writeScanTsv(const ScanResult& result, int precision = 6);

/// The same table as CSV (RFC 4180, CR LF): the header and the rows, without the warnings,
/// which CSV has no place for.
std::string writeScanCsv(const ScanResult& result, int precision = 6);

/// A JSON object: program, version, scan, element, edge, method, warnings, "peak",
/// "inflection" and "remote" (each energy_keV, wavelength_A, fp, fpp, fp_free, fpp_free),
/// "fit" (regions, scale, offset, slope, rms_residual_e, points) and "values", the curve.
std::string writeScanJson(const ScanResult& result, const DataSource& base);

}  // namespace zarvel
