// zarvel-calc --scan: experimental f′ and f″ from a measured scan, as the scan's table, JSON,
// or the refinement formats at its peak, inflection and remote.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

#include "calc/calcoptions.h"
#include "curves/planfluorescence.h"
#include "element/datafiles.h"
#include "element/element.h"
#include "export/datasource.h"
#include "export/exportformat.h"
#include "scan/analysis.h"

namespace zarvel {

/// What --scan asks for.
struct ScanCalc {
    std::filesystem::path file;
    ScanReadOptions read;
    ScanOptions analysis;
    ExportFormat format = ExportFormat::Tsv;  ///< any but LAUE
    int precision = 6;                        ///< significant digits of TSV and CSV
    std::filesystem::path plot;               ///< where to write scanPlotSvg; empty: none
    std::string formula;  ///< the crystal whose fluorescence is noted at the three energies
    DataFiles files;      ///< where the crystal's elements are read from
};

/// The scan's text in `format`: TSV (its warnings as '#' lines), CSV and JSON of the whole
/// curve; SHELXL DISP, CIF, REFMAC and Phenix once for each of peak, inflection and remote,
/// each block headed by a comment that names it (CIF: a data block of its own,
/// data_zarvel_scan_peak …), the source naming the scan and the method with the warnings.
/// `el` gives the free atom's μ (left as it was). `fluorescence`, the crystal's notes at the
/// three energies, goes into TSV, CSV and JSON (writeScanTsv …). Throws ExportError for LAUE.
std::string scanOutput(const ScanResult& result, TElement& el, ExportFormat format,
                       const DataSource& base, int precision = 6,
                       std::span<const std::string> fluorescence = {});

/// The fluorescence notes (crystalFluorescence) of the crystal `formula` at the peak,
/// inflection and remote of `result`, its elements from `files`: no notes and no error for an
/// empty formula; the formula's refusal or an element the files lack as the error. Throws
/// DataFileError as loading does.
PlanFluorescence scanFluorescence(const ScanResult& result, const std::string& formula,
                                  const DataFiles& files);

/// The refusal of a --scan without --element whose file names no element (XDI's
/// Element.symbol).
std::string scanElementRefusal(const std::string& file);

/// Reads and analyses `request.file` as `el`, writes scanOutput to `out` and every warning to
/// `err` ("zarvel-calc: warning: …", whatever the format). Returns the exit status: 0, or 1
/// after a one-line message on `err` (a scan that cannot be read or analysed, a failed write).
int runScanCalc(const ScanCalc& request, TElement& el, const DataSource& base, std::ostream& out,
                std::ostream& err);

/// The same for a scan already read.
int runScanCalc(const ScanCalc& request, const Scan& scan, TElement& el, const DataSource& base,
                std::ostream& out, std::ostream& err);

/// The run of --scan (calcrun.h's runCalc contract): loads opt.scanZ from opt.dataDir (its
/// failure as loading an element of the tables fails), or without --element the element the
/// file names (XDI's Element.symbol, else scanElementRefusal), and runs runScanCalc with the
/// data set of opt.dataDir.
int runScan(const CalcOptions& opt, std::ostream& out, std::ostream& err);

}  // namespace zarvel
