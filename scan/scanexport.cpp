// Export rows, table and JSON of an analysed scan.
#include "scan/scanexport.h"

#include <filesystem>

#include "attenuation/scattering.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// Turns an analysed scan into rows for the shared export formats and into TSV, CSV and JSON text
// of its own. The result holds energies in eV; each writer divides by 1000 for keV and derives the
// wavelength from that quotient, so the two cannot disagree. For the shared formats, madEnergies
// picks three values, scanRows turns these or others into rows, and scanDataSource supplies the
// matching source description. TSV and CSV share scanTable and differ in separators, line ends and
// whether warnings are written.
std::string baseName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

}  // namespace

std::vector<ScanValue> madEnergies(const ScanResult& result) {
    return {result.peak, result.inflection, result.remote};
}

// `el` serves as working storage: FPCalc leaves the free-atom values for one energy in it, the row
// is built from them, and the caller's three values go back after the loop. It must not be shared
// with other code while this runs.
std::vector<DispersionRow> scanRows(const ScanResult& result, TElement& el,
                                    std::span<const ScanValue> values) {
    std::vector<DispersionRow> rows;
    const double keptFp = el.FP, keptFpp = el.FPP, keptMu = el.Mu;
    for (const ScanValue& v : values) {
        DispersionRow row;
        row.z = result.z;
        row.symbol = result.symbol;
        row.energy = v.energyEv / 1000;
        row.wavelength = xkev / row.energy;
        row.given = Given::Energy;  // the scan's energy; the wavelength follows from it
        row.fp = v.fp;
        row.fpp = v.fpp;
        // Must come before the next two lines, which need FPP and Mu at this row's energy.
        FPCalc(el, row.energy);
        // Both f″ values belong to the same energy, so the 1/E factor cancels and their plain
        // ratio scales Mu: with Mu 100, free-atom f″ 4 and measured f″ 6 the result is 150. A
        // free-atom f″ of zero or less leaves Mu unscaled instead of dividing by it.
        row.muPhoto = el.FPP > 0 ? el.Mu * v.fpp / el.FPP : el.Mu;
        row.muTotal = attenuation(row.z, row.energy, row.muPhoto).total();
        rows.push_back(row);
    }
    el.FP = keptFp;
    el.FPP = keptFpp;
    el.Mu = keptMu;
    return rows;
}

DataSource scanDataSource(const DataSource& base, const ScanResult& result) {
    std::string description = result.method;
    // A method "M" with warnings "a" and "b" becomes "M; warning: a; warning: b".
    for (const std::string& w : result.warnings) description += "; warning: " + w;
    return {base.dataSet + ", scan " + baseName(result.file), description, base.scattering,
            base.revision};
}

namespace {

// The scan's table with `sep` between fields and `eol` after each line.
std::string scanTable(const ScanResult& result, int precision, const char* sep, const char* eol) {
    // The free-atom f″ comes before the free-atom f′ here, unlike in ScanValue; the row expression
    // below must keep the same order as this header.
    std::string out = std::string("energy_keV") + sep + "wavelength_A" + sep + "fp" + sep + "fpp" +
                      sep + "fpp_free" + sep + "fp_free" + eol;
    for (const ScanValue& v : result.curve) {
        const double keV = v.energyEv / 1000;
        out += generalNumber(keV, precision) + sep + generalNumber(xkev / keV, precision) + sep +
               generalNumber(v.fp, precision) + sep + generalNumber(v.fpp, precision) + sep +
               generalNumber(v.fppFree, precision) + sep + generalNumber(v.fpFree, precision) + eol;
    }
    return out;
}

}  // namespace

std::string writeScanTsv(const ScanResult& result, int precision) {
    std::string out;
    // One '#' is written per warning, so a warning must hold no line break, or its remainder would
    // stand in the table as an unmarked line.
    for (const std::string& w : result.warnings) out += "# warning: " + w + "\n";
    return out + scanTable(result, precision, "\t", "\n");
}

std::string writeScanCsv(const ScanResult& result, int precision) {
    return scanTable(result, precision, ",", "\r\n");
}

std::string writeScanJson(const ScanResult& result, const DataSource& base) {
    auto value = [](const ScanValue& v) {
        const double keV = v.energyEv / 1000;
        return "{\"energy_keV\": " + jsonNumber(keV) +
               ", \"wavelength_A\": " + jsonNumber(xkev / keV) + ", \"fp\": " + jsonNumber(v.fp) +
               ", \"fpp\": " + jsonNumber(v.fpp) + ", \"fp_free\": " + jsonNumber(v.fpFree) +
               ", \"fpp_free\": " + jsonNumber(v.fppFree) + "}";
    };
    // Regions go out in keV like the other energies, but the fit's slope stays per eV, as its key
    // says.
    auto range = [](const EvRange& r) {
        return "[" + jsonNumber(r.fromEv / 1000) + ", " + jsonNumber(r.toEv / 1000) + "]";
    };
    const Normalisation& f = result.fit;
    std::string out = "{\n";
    out += "  \"program\": \"Zarvel\",\n  \"version\": " + jsonString(zarvelVersion()) + ",\n";
    out += "  \"data_set\": " + jsonString(base.dataSet) + ",\n";
    out += "  \"scan\": " + jsonString(result.file) + ",\n";
    out += "  \"element\": " + jsonString(result.symbol) +
           ",\n  \"Z\": " + std::to_string(result.z) + ",\n";
    out += "  \"edge\": " + jsonString(result.edge) +
           ",\n  \"edge_keV\": " + jsonNumber(result.edgeEv / 1000) + ",\n";
    out += "  \"signal\": " +
           jsonString(result.kind == SignalKind::transmission ? "transmission" : "fluorescence") +
           ",\n";
    out += "  \"method\": " + jsonString(result.method) + ",\n";
    out += "  \"warnings\": [";
    for (std::size_t i = 0; i < result.warnings.size(); ++i)
        out += (i ? ", " : "") + jsonString(result.warnings[i]);
    out += "],\n";
    out += "  \"peak\": " + value(result.peak) + ",\n";
    out += "  \"inflection\": " + value(result.inflection) + ",\n";
    out += "  \"remote\": " + value(result.remote) + ",\n";
    out += "  \"fit\": {\"pre_edge_keV\": " + range(f.preEdge) +
           ", \"post_edge_keV\": " + range(f.postEdge) + ", \"scale\": " + jsonNumber(f.scale) +
           ", \"offset\": " + jsonNumber(f.offset) + ", \"slope_per_eV\": " + jsonNumber(f.slope) +
           ", \"rms_residual_e\": " + jsonNumber(f.rmsResidualE) +
           ", \"points\": " + std::to_string(f.points) + "},\n";
    out += "  \"values\": [";
    // The separator goes before each value except the first, so an empty curve still closes as a
    // valid empty array.
    for (std::size_t i = 0; i < result.curve.size(); ++i)
        out += std::string(i ? ",\n    " : "\n    ") + value(result.curve[i]);
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace zarvel
