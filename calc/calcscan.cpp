// The scan's outputs, one block per MAD energy for the refinement formats.
#include "calc/calcscan.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>

#include "attenuation/scattering.h"
#include "broaden/bandwidth.h"
#include "calc/calcrun.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/elementlookup.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "export/exporterror.h"
#include "scan/scanexport.h"
#include "scan/scanplot.h"

namespace zarvel {

namespace {

// The comment that heads each energy's block in `format`.
std::string blockComment(ExportFormat format, const std::string& text) {
    return (format == ExportFormat::Shelxl ? "REM " : "# ") + text + "\n";
}

}  // namespace

std::string scanOutput(const ScanResult& result, TElement& el, ExportFormat format,
                       const DataSource& base, int precision,
                       std::span<const std::string> fluorescence) {
    switch (format) {
        case ExportFormat::Tsv:
            return writeScanTsv(result, precision, fluorescence);
        case ExportFormat::Csv:
            return writeScanCsv(result, precision, fluorescence);
        case ExportFormat::Json:
            return writeScanJson(result, base, fluorescence);
        case ExportFormat::Laue:
            throw ExportError(
                "--format laue is a table over a wavelength range; a scan gives "
                "its own energies (tsv, csv, json) or its peak, inflection and "
                "remote (shelxl, cif, refmac, phenix)");
        default:
            break;
    }
    const std::vector<ScanValue> energies = madEnergies(result);
    std::string out;
    for (std::size_t i = 0; i < energies.size(); ++i) {
        const std::vector<DispersionRow> row = scanRows(result, el, {&energies[i], 1});
        std::string text = writeFormat(format, row, scanDataSource(base, result, i), precision);
        if (format == ExportFormat::Cif) {
            // One data block per energy, each of its own name.
            const std::string block = "data_zarvel_dispersion";
            if (text.starts_with(block))
                text.replace(0, block.size(),
                             std::string("data_zarvel_scan_") + kMadEnergyNames[i]);
        }
        if (i > 0) out += "\n";
        const std::vector<ScanSigma> sigmas = madSigmas(result);
        const std::string errors = sigmas.empty()
                                       ? std::string()
                                       : " +- " + sigmaText(sigmas[i].energyEv) + " eV (f' +- " +
                                             sigmaText(sigmas[i].fp) + ", f'' +- " +
                                             sigmaText(sigmas[i].fpp) + ", 1 sigma)";
        out += blockComment(format, std::string(kMadEnergyNames[i]) + " of " + result.symbol + " " +
                                        result.edge + ": " + scanKeVText(energies[i].energyEv) +
                                        " keV" + errors);
        out += text;
    }
    return out;
}

PlanFluorescence scanFluorescence(const ScanResult& result, const std::string& formula,
                                  const DataFiles& files) {
    std::vector<double> keVs;
    for (const ScanValue& v : madEnergies(result)) keVs.push_back(scanKeV(v.energyEv));
    return crystalFluorescence(formula, keVs,
                               [&files](int z) { return lookupElement(z, files).element; });
}

namespace {

// Reads the scan of `request`, or takes `given`; analyses and writes it.
int readAnalyseWrite(const ScanCalc& request, const Scan* given, TElement& el,
                     const DataSource& base, std::ostream& out, std::ostream& err) {
    std::string text, plot;
    std::vector<std::string> warnings;
    try {
        const Scan scan = given ? Scan() : readScanFile(request.file, request.read);
        const ScanResult result = analyseScan(given ? *given : scan, el, request.analysis);
        warnings = result.warnings;
        const PlanFluorescence notes = scanFluorescence(result, request.formula, request.files);
        if (!notes.error.empty()) {
            err << "zarvel-calc: " << notes.error << "\n";
            return 1;
        }
        text = scanOutput(result, el, request.format, base, request.precision, notes.lines);
        if (!request.plot.empty()) plot = scanPlotSvg(result);
    } catch (const ScanError& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    } catch (const BroadenError& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    } catch (const ExportError& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    } catch (const AttenuationError& e) {
        err << "zarvel-calc: " << e.what() << ", which --format " << formatName(request.format)
            << " prints\n";
        return 1;
    } catch (const DataFileError& e) {
        err << "zarvel-calc: " << e.runtimeMessage() << " " << e.what() << "\n";
        return 1;
    }
    for (const std::string& w : warnings) err << "zarvel-calc: warning: " << w << "\n";
    if (!plot.empty()) {
        std::ofstream svg(request.plot, std::ios::binary | std::ios::trunc);
        svg.write(plot.data(), static_cast<std::streamsize>(plot.size()));
        if (!svg || !svg.flush()) {
            err << "zarvel-calc: " << shownText(request.plot.string(), kShownPathChars)
                << ": the plot cannot be written\n";
            return 1;
        }
    }
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out || !out.flush()) return writeFailed(err);
    return 0;
}

}  // namespace

std::string scanElementRefusal(const std::string& file) {
    return "--scan needs --element, the element whose edge was scanned (--element Se): " +
           shownText(file, kShownPathChars) + " names none (XDI's Element.symbol)";
}

int runScanCalc(const ScanCalc& request, TElement& el, const DataSource& base, std::ostream& out,
                std::ostream& err) {
    return readAnalyseWrite(request, nullptr, el, base, out, err);
}

int runScanCalc(const ScanCalc& request, const Scan& scan, TElement& el, const DataSource& base,
                std::ostream& out, std::ostream& err) {
    return readAnalyseWrite(request, &scan, el, base, out, err);
}

int runScan(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    // Without --element, the file's own: read it first (the reader has checked the symbol
    // against the periodic table, leaving aside one that names no element).
    std::optional<Scan> scan;
    int z = opt.scanZ;
    if (z == 0) {
        try {
            scan = readScanFile(opt.scanFile, opt.scanRead);
        } catch (const ScanError& e) {
            err << "zarvel-calc: " << e.what() << "\n";
            return 1;
        }
        const auto named = computableElement(scanElementSymbol(scan->element));
        if (scan->element.empty() || named.index() != 0) {
            err << "zarvel-calc: "
                << (named.index() == 1 && !scan->element.empty()
                        ? std::get<std::string>(named)
                        : scanElementRefusal(opt.scanFile.string()))
                << "\n";
            return 1;
        }
        z = std::get<int>(named);
    }
    const DataFiles files = opt.dataDir.empty() ? DataFiles{} : DataFiles::inFolder(opt.dataDir);
    std::unique_ptr<TElement> el;
    try {
        ElementLookup found = lookupElement(z, files);
        if (!found) {
            err << "zarvel-calc: " << missingDataText(found, z) << "\n";
            return 1;
        }
        el = std::move(found.element);
    } catch (const DataFileError& e) {
        err << "zarvel-calc: " << e.runtimeMessage() << " " << e.what() << "\n";
        return 1;
    }
    ScanCalc request{opt.scanFile,  opt.scanRead, opt.scanAnalysis, opt.format,
                     opt.precision, opt.scanPlot, opt.formulaText,  files};
    if (!opt.scanReference.empty()) {
        // The foil's own inflection against the table: analysed with the sample's edge and
        // bandwidth, its default regions.
        try {
            ScanOptions foil;
            foil.edge = opt.scanAnalysis.edge;
            foil.broadening = opt.scanAnalysis.broadening;
            foil.uncertainties = false;
            const ScanResult reference =
                analyseScan(readScanFile(opt.scanReference, opt.scanRead), *el, foil);
            request.analysis.edgeShiftEv = calibrationShift(reference);
        } catch (const ScanError& e) {
            err << "zarvel-calc: " << e.what() << "\n";
            return 1;
        } catch (const BroadenError& e) {
            err << "zarvel-calc: " << e.what() << "\n";
            return 1;
        }
    }
    const DataSource base = readDataSource(opt.dataDir);
    return scan ? runScanCalc(request, *scan, *el, base, out, err)
                : runScanCalc(request, *el, base, out, err);
}

}  // namespace zarvel
