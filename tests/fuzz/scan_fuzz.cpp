// Fuzz target: an arbitrary scan file through the readers and, when it reads, the analysis.
// A reader must give a scan that passes its own checks or one ScanError naming the file on a
// line of it; the analysis a result of finite numbers or one ScanError.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "element/atomdata.h"
#include "fuzzcheck.h"
#include "scan/analysis.h"
#include "scan/scanfile.h"

namespace {

// Se of the project's data set, read once (ZARVEL_DATA_DIR).
const zarvel::TElement& selenium() {
    static const auto se = zarvel::NewElement(34, zarvel::DataFiles::inFolder(ZARVEL_DATA_DIR));
    return *se;
}

void requireFinite(const zarvel::ScanValue& v, const char* what) {
    using zarvel::fuzz::requireFinite;
    requireFinite(v.fp, what, v.energyEv);
    requireFinite(v.fpp, what, v.energyEv);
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
        if (std::string(e.what()).find('\n') != std::string::npos)
            fuzz::finding("a message of more than one line");
        return 0;
    }
    if (scan.energyEv.size() < kMinScanPoints || scan.energyEv.size() != scan.signal.size())
        fuzz::finding("a scan of " + std::to_string(scan.energyEv.size()) + " points read");
    for (std::size_t i = 0; i < scan.energyEv.size(); ++i) {
        fuzz::requireFinite(scan.signal[i], "signal", scan.energyEv[i]);
        if (i > 0 && !(scan.energyEv[i] > scan.energyEv[i - 1]))
            fuzz::finding("energies read out of order");
    }
    // Only short scans across the Se K edge go on to the analysis (about 60 broadened
    // free-atom values each, 0.1 ms apiece): the fixed-seed run must stay short.
    if (scan.energyEv.front() > 12658 || scan.energyEv.back() < 12658 || scan.energyEv.size() > 60)
        return 0;
    try {
        const ScanResult r = analyseScan(scan, selenium());
        for (const ScanValue& v : r.curve) requireFinite(v, "curve");
        requireFinite(r.peak, "peak");
        requireFinite(r.inflection, "inflection");
        requireFinite(r.remote, "remote");
    } catch (const ScanError&) {
    }
    return 0;
}
