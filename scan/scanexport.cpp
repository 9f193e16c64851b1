// Export rows, table and JSON of an analysed scan.
#include "scan/scanexport.h"

#include <cmath>
#include <filesystem>

#include "attenuation/scattering.h"
#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "element/numbers.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// Turns an analysed scan into export rows, source descriptions, '#' summary lines, TSV, CSV and
// JSON. The three text writers take a ScanResult and build the whole output in one string, which
// they return. They share the fixed order peak, inflection, remote, by which energies,
// uncertainties, names and fluorescence notes are paired by index. Energies go out through
// scanKeVText, which shifts the decimal point in the text, and scanKeV reads the same text back,
// so rows and tables agree. Only scanRows touches outside state: it uses the caller's element as
// working storage and puts its values back at the end.
std::string baseName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

}  // namespace

// The order is relied on elsewhere: index i here goes with kMadEnergyNames[i] and madSigmas' entry
// i, and scanDataSource takes 0 for the peak and 2 for the remote.
std::vector<ScanValue> madEnergies(const ScanResult& result) {
    return {result.peak, result.inflection, result.remote};
}

// An empty vector is how callers learn that there are no uncertainties; otherwise there are
// exactly three entries, so an index valid for madEnergies is valid here.
std::vector<ScanSigma> madSigmas(const ScanResult& result) {
    if (!result.uncertainty) return {};
    const ScanUncertainty& u = *result.uncertainty;
    return {u.peak, u.inflection, u.remote};
}

std::string sigmaText(double v) {
    return generalNumber(v, 2);
}

std::vector<DispersionRow> scanRows(const ScanResult& result, TElement& el,
                                    std::span<const ScanValue> values) {
    std::vector<DispersionRow> rows;
    // FPCalc works on `el` itself, so the three values it may change are kept here and restored
    // after the loop.
    const double keptFp = el.FP, keptFpp = el.FPP, keptMu = el.Mu;
    for (const ScanValue& v : values) {
        DispersionRow row;
        row.z = result.z;
        row.symbol = result.symbol;
        row.energy = scanKeV(v.energyEv);  // as the scan's tables print it
        row.wavelength = xkev / row.energy;
        row.given = Given::Energy;  // the scan's energy; the wavelength follows from it
        row.fp = v.fp;
        row.fpp = v.fpp;
        // Has to run before the next two lines, which read the free-atom FPP and Mu at this row's
        // energy from `el`.
        FPCalc(el, row.energy);
        // With a free-atom f″ of 4 and a measured 5, Mu is multiplied by 1.25. Where the free-atom
        // f″ is not positive there is no ratio to form, and Mu is taken unscaled.
        row.muPhoto = el.FPP > 0 ? el.Mu * v.fpp / el.FPP : el.Mu;
        // Takes the scaled photo-absorption, so the total carries the measured f″ as well.
        row.muTotal = attenuation(row.z, row.energy, row.muPhoto).total();
        rows.push_back(row);
    }
    el.FP = keptFp;
    el.FPP = keptFpp;
    el.Mu = keptMu;
    return rows;
}

// Works on the decimal digits and not on ev / 1000, because the quotient is rounded in binary and
// its shortest text may differ from the eV value's digits.
std::string scanKeVText(double ev) {
    const std::string t = std::isfinite(ev) ? shortestNumber(ev) : std::string();
    // Text that is not plain digits with an optional point (not finite, with an exponent, or
    // negative) cannot be shifted below, so it goes through an ordinary division.
    if (t.empty() || t.find_first_of("eE") != std::string::npos || t.front() == '-')
        return jsonNumber(ev / 1000);
    // `dot` counts the digits before the point; without a point, that is the whole text.
    std::size_t dot = t.find('.');
    if (dot == std::string::npos) dot = t.size();
    // The digits without their point: 12658.05 gives "1265805" with `dot` still 5.
    std::string digits = t.substr(0, dot) + (dot < t.size() ? t.substr(dot + 1) : "");
    // The point moves three places to the left: pad the integer part to four digits.
    while (dot < 4) digits.insert(0, 1, '0'), ++dot;
    // Since `dot` is now at least 4, a digit always stands before the point: 950.5 is padded to
    // "09505" and becomes "0.9505".
    std::string out = digits.substr(0, dot - 3) + "." + digits.substr(dot - 3);
    while (out.back() == '0') out.pop_back();
    // The point stops the stripping of zeros, so those of the integer part survive: 12000 goes
    // from "12.000" to "12." and then "12".
    if (out.back() == '.') out.pop_back();
    return out;
}

double scanKeV(double ev) {
    // The plain quotient stands in only where the text does not parse as a number.
    return parseReal(scanKeVText(ev)).value_or(ev / 1000);
}

DataSource scanDataSource(const DataSource& base, const ScanResult& result) {
    std::string description = result.method;
    for (const std::string& w : result.warnings) description += "; warning: " + w;
    return {base.dataSet + ", scan " + baseName(result.file), description, base.scattering,
            base.revision};
}

DataSource scanDataSource(const DataSource& base, const ScanResult& result, std::size_t energy) {
    std::string description = result.method;
    for (std::size_t i = 0; i < result.warnings.size(); ++i) {
        const bool remote = result.remoteWarning == i;
        // The inflection's block, `energy` 1, meets neither condition and so carries no warning.
        if (remote ? energy == 2 : energy == 0) description += "; warning: " + result.warnings[i];
    }
    return {base.dataSet + ", scan " + baseName(result.file), description, base.scattering,
            base.revision};
}

std::string scanSummary(const ScanResult& result, int precision, const char* eol) {
    const std::vector<ScanValue> energies = madEnergies(result);
    const std::vector<ScanSigma> sigmas = madSigmas(result);
    std::string out;
    if (result.edgeShiftEv != 0)
        out += "# calibration: the scan's energies moved by " +
               generalNumber(result.edgeShiftEv, 6) + " eV" + eol;
    for (std::size_t i = 0; i < energies.size(); ++i) {
        const ScanValue& v = energies[i];
        // The pointer to member lets one lambda print any of the three uncertainties; without
        // uncertainties it adds nothing, and sigmas[i] is not read.
        auto pm = [&](double ScanSigma::*field, const char* unit) {
            return sigmas.empty() ? std::string() : " +- " + sigmaText(sigmas[i].*field) + unit;
        };
        out += std::string("# ") + kMadEnergyNames[i] + ": " + scanKeVText(v.energyEv) + " keV" +
               pm(&ScanSigma::energyEv, " eV") + " (" +
               generalNumber(xkev / (v.energyEv / 1000), precision) +
               " A), f' = " + generalNumber(v.fp, precision) + pm(&ScanSigma::fp, "") +
               ", f'' = " + generalNumber(v.fpp, precision) + pm(&ScanSigma::fpp, "") +
               " (free atom " + generalNumber(v.fpFree, precision) + ", " +
               generalNumber(v.fppFree, precision) + ")" + eol;
    }
    return out;
}

namespace {

// One row of the scan's tables with `sep` between fields and `eol` after it.
std::string tableRow(const ScanValue& v, int precision, const char* sep, const char* eol) {
    const double keV = v.energyEv / 1000;
    // The free-atom f″ comes before f′ here, the reverse of the measured pair; tableHeader names
    // the columns in the same order, and the two must change together.
    return scanKeVText(v.energyEv) + sep + generalNumber(xkev / keV, precision) + sep +
           generalNumber(v.fp, precision) + sep + generalNumber(v.fpp, precision) + sep +
           generalNumber(v.fppFree, precision) + sep + generalNumber(v.fpFree, precision) + eol;
}

std::string tableHeader(const char* sep, const char* eol) {
    return std::string("energy_keV") + sep + "wavelength_A" + sep + "fp" + sep + "fpp" + sep +
           "fpp_free" + sep + "fp_free" + eol;
}

// The '#' lines of the crystal's fluorescence notes at the three energies.
std::string fluorescenceComments(std::span<const std::string> notes, const char* eol) {
    std::string out;
    // Bounded by both lengths: fewer notes give fewer lines, and notes beyond the third are
    // ignored.
    for (std::size_t i = 0; i < notes.size() && i < std::size(kMadEnergyNames); ++i)
        out += std::string("# fluorescence at ") + kMadEnergyNames[i] + ": " + notes[i] + eol;
    return out;
}

// The scan's table with `sep` between fields and `eol` after each line.
std::string scanTable(const ScanResult& result, int precision, const char* sep, const char* eol) {
    std::string out = tableHeader(sep, eol);
    for (const ScanValue& v : result.curve) out += tableRow(v, precision, sep, eol);
    return out;
}

}  // namespace

std::string writeScanTsv(const ScanResult& result, int precision,
                         std::span<const std::string> fluorescence) {
    std::string out;
    for (const std::string& w : result.warnings) out += "# warning: " + w + "\n";
    out += scanSummary(result, precision, "\n");
    out += fluorescenceComments(fluorescence, "\n");
    out += scanTable(result, precision, "\t", "\n");
    const std::vector<ScanSigma> sigmas = madSigmas(result);
    const std::string sigmaHeader = sigmas.empty() ? "" : "\tenergy_sigma_eV\tfp_sigma\tfpp_sigma";
    // The uncertainty columns are passed as the line's ending, which puts them after fp_free; the
    // leading newline makes the empty line between the two tables.
    out += std::string("\nenergy\t") + tableHeader("\t", sigmaHeader.c_str()) + "\n";
    const std::vector<ScanValue> energies = madEnergies(result);
    for (std::size_t i = 0; i < energies.size(); ++i) {
        // An empty ending leaves the row open for the uncertainties, in the order of sigmaHeader;
        // the newline follows below.
        out += std::string(kMadEnergyNames[i]) + "\t" + tableRow(energies[i], precision, "\t", "");
        if (!sigmas.empty())
            out += "\t" + sigmaText(sigmas[i].energyEv) + "\t" + sigmaText(sigmas[i].fp) + "\t" +
                   sigmaText(sigmas[i].fpp);
        out += "\n";
    }
    return out;
}

std::string writeScanCsv(const ScanResult& result, int precision,
                         std::span<const std::string> fluorescence) {
    // The summary lines contain commas themselves, so a reader has to skip the '#' lines before
    // splitting fields.
    return scanSummary(result, precision, "\r\n") + fluorescenceComments(fluorescence, "\r\n") +
           scanTable(result, precision, ",", "\r\n");
}

std::string writeScanJson(const ScanResult& result, const DataSource& base,
                          std::span<const std::string> fluorescence) {
    auto value = [](const ScanValue& v, const ScanSigma* sigma = nullptr) {
        const double keV = v.energyEv / 1000;
        const std::string errors = sigma ? ", \"energy_sigma_eV\": " + jsonNumber(sigma->energyEv) +
                                               ", \"fp_sigma\": " + jsonNumber(sigma->fp) +
                                               ", \"fpp_sigma\": " + jsonNumber(sigma->fpp)
                                         : std::string();
        // The energy is inserted unquoted, which works because scanKeVText pads a leading zero and
        // drops a bare final point; JSON accepts neither ".95" nor "12.".
        return "{\"energy_keV\": " + scanKeVText(v.energyEv) +
               ", \"wavelength_A\": " + jsonNumber(xkev / keV) + ", \"fp\": " + jsonNumber(v.fp) +
               ", \"fpp\": " + jsonNumber(v.fpp) + ", \"fp_free\": " + jsonNumber(v.fpFree) +
               ", \"fpp_free\": " + jsonNumber(v.fppFree) + errors + "}";
    };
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
    out += "  \"signal\": " + jsonString(std::string(signalName(result.kind, result.kindKnown))) +
           ",\n";
    out += "  \"method\": " + jsonString(result.method) + ",\n";
    out += "  \"energy_shift_eV\": " + jsonNumber(result.edgeShiftEv) + ",\n";
    out += "  \"warnings\": [";
    for (std::size_t i = 0; i < result.warnings.size(); ++i)
        out += (i ? ", " : "") + jsonString(result.warnings[i]);
    out += "],\n";
    const std::vector<ScanSigma> sigmas = madSigmas(result);
    // Points into the local `sigmas`, which must stay alive and unchanged while the offsets 0, 1
    // and 2 below pick the peak's, inflection's and remote's entries.
    const ScanSigma* sigma = sigmas.empty() ? nullptr : sigmas.data();
    out += "  \"peak\": " + value(result.peak, sigma) + ",\n";
    out += "  \"inflection\": " + value(result.inflection, sigma ? sigma + 1 : nullptr) + ",\n";
    out += "  \"remote\": " + value(result.remote, sigma ? sigma + 2 : nullptr) + ",\n";
    // Each block writes its own trailing comma, so an optional one can be left out whole without
    // breaking the object.
    if (!fluorescence.empty()) {
        out += "  \"fluorescence\": {";
        for (std::size_t i = 0; i < fluorescence.size() && i < std::size(kMadEnergyNames); ++i)
            out += std::string(i ? ", " : "") + "\"" + kMadEnergyNames[i] +
                   "\": " + jsonString(fluorescence[i]);
        out += "},\n";
    }
    if (result.uncertainty)
        out += "  \"uncertainty\": {\"method\": \"bootstrap\", \"noise\": " +
               jsonString(result.uncertainty->fromCounts ? "counts" : "scatter") +
               ", \"replicates\": " + std::to_string(result.uncertainty->replicates) + "},\n";
    // The regions are converted to keV, while the slope stays per eV.
    out += "  \"fit\": {\"pre_edge_keV\": " + range(f.preEdge) +
           ", \"post_edge_keV\": " + range(f.postEdge) + ", \"scale\": " + jsonNumber(f.scale) +
           ", \"offset\": " + jsonNumber(f.offset) + ", \"slope_per_eV\": " + jsonNumber(f.slope) +
           ", \"rms_residual_e\": " + jsonNumber(f.rmsResidualE) +
           ", \"points\": " + std::to_string(f.points) + "},\n";
    // Last member, hence no comma after it; an empty curve still gives a valid empty array.
    out += "  \"values\": [";
    for (std::size_t i = 0; i < result.curve.size(); ++i)
        out += std::string(i ? ",\n    " : "\n    ") + value(result.curve[i]);
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace zarvel
