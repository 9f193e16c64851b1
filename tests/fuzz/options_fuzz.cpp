// Fuzz target: zarvel-calc's option parser with its ranges and energy files. The input is
// arguments, one a line, then (after an empty line) the text of every energy or wavelength
// file and of standard input. A parse gives options within the computation's limits, or one
// message of one line that quotes little of the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calcoptions.h"
#include "calc/pointlists.h"
#include "crystal/properties.h"
#include "dispersion/constants.h"
#include "dispersion/inputlimits.h"
#include "element/symbols.h"
#include "fuzzcheck.h"
#include "textchecks.h"

namespace {

using zarvel::fuzz::textFinding;

const std::filesystem::path& pointFile() {
    static const auto p = zarvel::fuzz::workDir() / "points.txt";
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n\n");
    const std::string_view argText = input.substr(0, split);
    const std::string_view fileText =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 2);

    std::vector<std::string> args;
    for (std::size_t start = 0; start <= argText.size();) {
        const std::size_t end = std::min(argText.find('\n', start), argText.size());
        args.emplace_back(argText.substr(start, end - start));
        start = end + 1;
    }
    // Every point file is the one written here (or standard input): no name of the input
    // reaches the file system.
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if ((args[i] == "--energy-file" || args[i] == "--wavelength-file") && args[i + 1] != "-")
            args[i + 1] = pointFile().string();
    zarvel::fuzz::writeFile(pointFile(), fileText);

    std::istringstream in{std::string(fileText)};
    std::string error;
    const auto opt = zarvel::parseCalcOptions(args, error, in);
    if (!opt) {
        if (error.empty()) textFinding("refused without a message", argText);
        zarvel::fuzz::requireOneLine(error, "option message");
        // The message quotes at most 60 characters of any one text (4 bytes each, escaped),
        // and a file's name (here a short one) in full.
        if (error.size() > 1000)
            textFinding("message of " + std::to_string(error.size()) + " bytes", error);
        return 0;
    }
    if (opt->help || opt->version) return 0;
    if (opt->mode == zarvel::CalcMode::Scan) {
        // A scan brings its own energies; its choices pass the core's rule.
        if (!opt->points.empty()) textFinding("points with a scan", argText);
        if (opt->scanFile.empty()) textFinding("scan without a file", argText);
        // No --element (0) takes the element the file names, checked when it is read.
        if (opt->scanZ != 0 && !zarvel::computableZ(opt->scanZ))
            textFinding("scan of no element", argText);
        if (const std::string r = zarvel::scanOptionsRefusal(opt->scanAnalysis); !r.empty())
            textFinding("scan choices accepted that the core refuses: " + r, argText);
        return 0;
    }
    if (opt->mode == zarvel::CalcMode::Near || opt->mode == zarvel::CalcMode::Lines ||
        opt->mode == zarvel::CalcMode::Edges) {
        // The lines and edges take no points; their energy, window and elements pass the
        // core's and the finder's rules.
        if (!opt->points.empty()) textFinding("points with the lines and edges", argText);
        const zarvel::LinesQuery& q = opt->lines;
        if (opt->mode == zarvel::CalcMode::Near) {
            if (!zarvel::pointAccepted(zarvel::PointKind::Energy, q.nearKeV))
                textFinding("--near outside the computation's energies", argText);
            if (!zarvel::withinRefusal(q.withinEv, "").empty())
                textFinding("a window the finder refuses", argText);
        } else if (!zarvel::computableZ(q.z)) {
            textFinding("lines or edges of no element", argText);
        }
        for (int z : q.elements)
            if (!zarvel::computableZ(z)) textFinding("--elements of no element", argText);
        return 0;
    }
    if (opt->points.empty()) textFinding("no wavelength, no message", argText);
    if (opt->points.size() > zarvel::kMaxPoints) textFinding("too many points", argText);
    for (std::size_t i = 0; i < opt->points.size(); ++i) {
        const double w = opt->points[i].wavelength;
        const double kev = zarvel::xkev / w;
        if (!(std::isfinite(w) && kev >= zarvel::kMinKev * (1 - 1e-15) &&
              kev <= zarvel::kMaxKev * (1 + 1e-15)))
            textFinding("wavelength " + std::to_string(w) + " outside the computation", argText);
    }
    for (double s : opt->sthl)
        if (!(std::isfinite(s) && s >= 0)) textFinding("sthl " + std::to_string(s), argText);
    if (!opt->formula && opt->atomicNumbers.empty()) textFinding("nothing to compute", argText);
    for (int z : opt->atomicNumbers)
        if (!zarvel::computableZ(z)) textFinding("element " + std::to_string(z), argText);
    if (opt->formula) {
        if (opt->points.size() != 1) textFinding("crystal of several wavelengths", argText);
        using namespace zarvel;
        if (opt->density && !(*opt->density >= kMinDensity && *opt->density <= kMaxDensity))
            textFinding("density out of range", argText);
        if (opt->cellVolume &&
            !(*opt->cellVolume >= kMinCellVolume && *opt->cellVolume <= kMaxCellVolume))
            textFinding("cell volume out of range", argText);
        if (opt->cellZ && (*opt->cellZ < kMinCellZ || *opt->cellZ > kMaxCellZ))
            textFinding("Z out of range", argText);
        if (opt->thicknessMm &&
            !(*opt->thicknessMm >= kMinThicknessMm && *opt->thicknessMm <= kMaxThicknessMm))
            textFinding("thickness out of range", argText);
    }
    return 0;
}
