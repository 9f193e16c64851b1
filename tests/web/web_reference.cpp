// The native core's broadened values and scan results as JSON, for the page's binding tests to
// compare with (every double in its shortest round-trip text):
//   web_reference broaden DATA SYMBOL BANDWIDTH KEV...   [[f′, f″], ...] at each energy
//   web_reference plan DATA SYMBOL BANDWIDTH EDGE         the broadened curve's MAD energies
//   web_reference scan DATA FILE SYMBOL BANDWIDTH         the analysed scan
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "broaden/broadened.h"
#include "curves/edges.h"
#include "curves/measured/broadenedcomputer.h"
#include "element/atomdata.h"
#include "element/symbols.h"
#include "export/textformat.h"
#include "scan/analysis.h"

namespace zarvel {
namespace {

std::unique_ptr<TElement> load(const char* folder, const char* symbol) {
    auto el = NewElement(atomicNumberOf(symbol), DataFiles::inFolder(folder));
    if (!el) throw std::runtime_error(std::string("no ") + symbol + " in " + folder);
    return el;
}

std::string point(const CurvePoint& p) {
    return "{\"energyEv\": " + jsonNumber(p.keV * 1000) + ", \"fp\": " + jsonNumber(p.fp) +
           ", \"fpp\": " + jsonNumber(p.fpp) + "}";
}

std::string point(const ScanValue& v) {
    return "{\"energyEv\": " + jsonNumber(v.energyEv) + ", \"fp\": " + jsonNumber(v.fp) +
           ", \"fpp\": " + jsonNumber(v.fpp) + "}";
}

int run(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "broaden" && argc >= 5) {
        BroadenedCurves curves(*load(argv[2], argv[3]), {true, parseBandwidth(argv[4])});
        std::string out = "[";
        for (int i = 5; i < argc; ++i) {
            const Dispersion f = curves.at(std::strtod(argv[i], nullptr));
            out += (i > 5 ? ", [" : "[") + jsonNumber(f.real()) + ", " + jsonNumber(f.imag()) + "]";
        }
        std::puts((out + "]").c_str());
        return 0;
    }
    if (mode == "plan" && argc == 6) {
        const auto el = load(argv[2], argv[3]);
        BroadenedComputer computer(*el, {true, parseBandwidth(argv[4])});
        for (const Edge& e : elementEdges(*el))
            if (e.label == argv[5]) {
                const EdgePlan p = computer.plan(e, kRemoteOffsetKeV);
                std::printf("{\"peak\": %s, \"inflection\": %s, \"remote\": %s}\n",
                            point(p.peak).c_str(), point(p.inflection).c_str(),
                            point(p.remote).c_str());
                return 0;
            }
        throw std::runtime_error(std::string("no edge ") + argv[5]);
    }
    if (mode == "scan" && argc == 6) {
        ScanOptions options;
        options.broadening = {true, parseBandwidth(argv[5])};
        const ScanResult r = analyseScan(readScanFile(argv[3]), *load(argv[2], argv[4]), options);
        std::string keV, fp, fpp;
        for (const ScanValue& v : r.curve) {
            keV += (keV.empty() ? "" : ", ") + jsonNumber(v.energyEv / 1000);
            fp += (fp.empty() ? "" : ", ") + jsonNumber(v.fp);
            fpp += (fpp.empty() ? "" : ", ") + jsonNumber(v.fpp);
        }
        std::printf(
            "{\"edge\": %s, \"peak\": %s, \"inflection\": %s, \"remote\": %s,\n"
            " \"keV\": [%s],\n \"fp\": [%s],\n \"fpp\": [%s]}\n",
            jsonString(r.edge).c_str(), point(r.peak).c_str(), point(r.inflection).c_str(),
            point(r.remote).c_str(), keV.c_str(), fp.c_str(), fpp.c_str());
        return 0;
    }
    std::fputs(
        "usage: web_reference broaden DATA SYMBOL BANDWIDTH KEV... | "
        "scan DATA FILE SYMBOL BANDWIDTH\n",
        stderr);
    return 2;
}

}  // namespace
}  // namespace zarvel

int main(int argc, char** argv) {
    try {
        return zarvel::run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "web_reference: %s\n", e.what());
        return 1;
    }
}
