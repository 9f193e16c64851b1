// Fuzz target: an arbitrary scan file through the readers and, when it reads, the analysis.
// A reader must give a scan that passes its own checks or one ScanError naming the file on a
// line of it; the analysis a result of finite, plausible numbers (within ±Z electrons) with
// warnings of one line of UTF-8, or one ScanError. A result it finds otherwise is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "element/atomdata.h"
#include "fuzzcheck.h"
#include "scan/analysis.h"
#include "scan/scanfile.h"
#include "textchecks.h"

namespace {

// Se of the project's data set, read once (ZARVEL_DATA_DIR).
const zarvel::TElement& selenium() {
    static const auto se = zarvel::NewElement(34, zarvel::DataFiles::inFolder(ZARVEL_DATA_DIR));
    return *se;
}

// Finite, and within the bound the analysis promises.
void requirePlausible(const zarvel::ScanValue& v, const char* what, int z) {
    using zarvel::fuzz::requireFinite;
    requireFinite(v.fp, what, v.energyEv);
    requireFinite(v.fpp, what, v.energyEv);
    const double bound = zarvel::kPlausibleElectronsPerZ * z;
    if (std::fabs(v.fp) > bound || std::fabs(v.fpp) > bound)
        zarvel::fuzz::finding(std::string(what) + " beyond +-" + std::to_string(bound) + " e at " +
                              std::to_string(v.energyEv) + " eV: f' " + std::to_string(v.fp) +
                              ", f'' " + std::to_string(v.fpp));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zarvel;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Lines as the scan reader counts them: every CR, LF or CR LF ends one (no end-of-file
    // byte, unlike the data files).
    int lines = 1;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
        if (input[i] == '\r' || input[i] == '\n') ++lines;
    }
    Scan scan;
    try {
        scan = parseScan(input, "fuzz.dat");
    } catch (const ScanError& e) {
        if (e.file() != "fuzz.dat") fuzz::finding("error names " + e.file());
        if (e.line() < 0 || e.line() > lines)
            fuzz::finding("error line " + std::to_string(e.line()));
        fuzz::requireOneLine(e.what(), "reader message");
        return 0;
    }
    for (const std::string& w : scan.warnings) fuzz::requireOneLine(w, "reader warning");
    if (scan.energyEv.size() < kMinScanPoints || scan.energyEv.size() != scan.signal.size())
        fuzz::finding("a scan of " + std::to_string(scan.energyEv.size()) + " points read");
    for (std::size_t i = 0; i < scan.energyEv.size(); ++i) {
        fuzz::requireFinite(scan.signal[i], "signal", scan.energyEv[i]);
        if (i > 0 && !(scan.energyEv[i] > scan.energyEv[i - 1]))
            fuzz::finding("energies read out of order");
    }
    // Only scans across the Se K edge of up to 250 points (the most of a 4 kB input) go on
    // to the analysis: a broadened free-atom value near the edge takes 0.1 ms, and the
    // fixed-seed run must stay short. Energies far from the edge are refused before any.
    if (scan.energyEv.front() > 12658 || scan.energyEv.back() < 12658 || scan.energyEv.size() > 250)
        return 0;
    const int z = 34;
    try {
        // Without the bootstrap, which repeats the analysis 48 times (its results are held to
        // the truth by tests/scan/uncertainty_test.cpp): the fixed-seed run stays short.
        ScanOptions options;
        options.uncertainties = false;
        const ScanResult r = analyseScan(scan, selenium(), options);
        for (const ScanValue& v : r.curve) requirePlausible(v, "curve", z);
        requirePlausible(r.peak, "peak", z);
        requirePlausible(r.inflection, "inflection", z);
        requirePlausible(r.remote, "remote", z);
        for (const std::string& w : r.warnings) fuzz::requireOneLine(w, "analysis warning");
    } catch (const ScanError& e) {
        if (e.file() != "fuzz.dat") fuzz::finding("analysis error names " + e.file());
        fuzz::requireOneLine(e.what(), "analysis message");
    }
    return 0;
}
