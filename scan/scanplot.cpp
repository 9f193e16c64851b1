// Polylines on a linear grid of energy and electrons, with ticks at 1-2-5 steps.
#include "scan/scanplot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "scan/scanexport.h"

namespace zarvel {

namespace {

// Margins in px round the plot frame, which leaves it 710 by 410 in the 800 by 500 picture. The
// left and bottom ones hold the tick labels and axis titles, the top one the title.
constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 50;

// Works byte by byte. The cast to unsigned char lets the bytes of UTF-8 sequences (0x80 and up)
// through; as a signed char they would be negative and dropped. Line breaks go with the other
// control bytes. The apostrophe stays as it is, so the result fits element text or a double-quoted
// attribute.
std::string xmlText(const std::string& t) {
    std::string out;
    for (char c : t) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control bytes have no place in XML 1.0.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

// Text beyond 63 characters is cut by snprintf.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A tick step of 1, 2 or 5 times a power of ten giving some `count` ticks over `span`.
double tickStep(double span, int count) {
    // A span of 200 with count 8 gives raw 25 and power 10; 10 and 20 are too small, so the step
    // is 50. The span must be positive for the logarithm.
    const double raw = span / count;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * power >= raw) return m * power;
    // Reached when raw exceeds five powers: 7 gives 10.
    return 10 * power;
}

}  // namespace

// The curve must not be empty and must run upwards in energy, since its ends are taken as the
// limits of the axis.
std::string scanPlotSvg(const ScanResult& r) {
    const double W = kScanPlotWidth, H = kScanPlotHeight;
    const double x0 = r.curve.front().energyEv, x1 = r.curve.back().energyEv;
    // Starting both at 0 keeps zero inside the range, so the zero line always falls within the
    // frame.
    double lo = 0, hi = 0;
    for (const ScanValue& v : r.curve)
        for (double y : {v.fp, v.fpp, v.fpFree, v.fppFree})
            lo = std::min(lo, y), hi = std::max(hi, y);
    // The fixed 0.5 keeps hi - lo at 1 or more even for flat curves, so py never divides by zero.
    // Values from -8 to 4 give a pad of 1.1 and a range of -9.1 to 5.1.
    const double pad = (hi - lo) * 0.05 + 0.5;
    lo -= pad;
    hi += pad;
    auto px = [&](double e) { return kLeft + (e - x0) / (x1 - x0) * (W - kLeft - kRight); };
    // SVG's y grows downwards, hence hi - y: hi lands on the frame's top at 40, lo on its bottom
    // at 450.
    auto py = [&](double y) { return kTop + (hi - y) / (hi - lo) * (H - kTop - kBottom); };
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "width=\"" +
        std::to_string(kScanPlotWidth) + "\" height=\"" + std::to_string(kScanPlotHeight) +
        "\" viewBox=\"0 0 " + std::to_string(kScanPlotWidth) + " " +
        std::to_string(kScanPlotHeight) +
        "\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
        "fill=\"white\"/>\n";
    // Only the file's name is shown, not its folder.
    out += "<text x=\"" + fixed(W / 2, 1) + "\" y=\"22\" text-anchor=\"middle\" font-size=\"15\">" +
           xmlText(r.symbol + " " + r.edge +
                   " edge: " + std::filesystem::path(r.file).filename().string()) +
           "</text>\n";
    // Axes, ticks and the zero line.
    const double plotBottom = H - kBottom, plotRight = W - kRight;
    out += "<rect x=\"" + fixed(kLeft, 1) + "\" y=\"" + fixed(kTop, 1) + "\" width=\"" +
           fixed(plotRight - kLeft, 1) + "\" height=\"" + fixed(plotBottom - kTop, 1) +
           "\" fill=\"none\" stroke=\"black\"/>\n";
    const double ex = tickStep(x1 - x0, 8);
    // Starts at the first multiple of the step inside the range: 12610 to 12810 eV with a step of
    // 50 begins at 12650.
    for (double e = std::ceil(x0 / ex) * ex; e <= x1; e += ex)
        out += "<line x1=\"" + fixed(px(e), 1) + "\" y1=\"" + fixed(plotBottom, 1) + "\" x2=\"" +
               fixed(px(e), 1) + "\" y2=\"" + fixed(plotBottom + 5, 1) +
               "\" stroke=\"black\"/><text x=\"" + fixed(px(e), 1) + "\" y=\"" +
               fixed(plotBottom + 18, 1) + "\" text-anchor=\"middle\">" + scanKeVText(e) +
               "</text>\n";
    const double ey = tickStep(hi - lo, 6);
    // Repeated adding can leave a tiny remainder where zero is meant, so a value under half a step
    // prints as 0, not "-0". As the range is at least 1, the step is at least 0.2 and one decimal
    // is enough.
    for (double y = std::ceil(lo / ey) * ey; y <= hi; y += ey)
        out += "<line x1=\"" + fixed(kLeft - 5, 1) + "\" y1=\"" + fixed(py(y), 1) + "\" x2=\"" +
               fixed(kLeft, 1) + "\" y2=\"" + fixed(py(y), 1) + "\" stroke=\"black\"/><text x=\"" +
               fixed(kLeft - 8, 1) + "\" y=\"" + fixed(py(y) + 4, 1) + "\" text-anchor=\"end\">" +
               fixed(std::fabs(y) < ey / 2 ? 0 : y, ey < 1 ? 1 : 0) + "</text>\n";
    out += "<line x1=\"" + fixed(kLeft, 1) + "\" y1=\"" + fixed(py(0), 1) + "\" x2=\"" +
           fixed(plotRight, 1) + "\" y2=\"" + fixed(py(0), 1) + "\" stroke=\"#bbb\"/>\n";
    out += "<text x=\"" + fixed(W / 2, 1) + "\" y=\"" + fixed(H - 12, 1) +
           "\" text-anchor=\"middle\">energy (keV)</text>\n<text x=\"16\" y=\"" + fixed(H / 2, 1) +
           "\" text-anchor=\"middle\" transform=\"rotate(-90 16 " + fixed(H / 2, 1) +
           ")\">electrons</text>\n";
    // The curves: f″ in red, f′ in blue; the free atom's dashed.
    struct Series {
        double ScanValue::*field;
        const char* colour;
        const char* dash;
        const char* name;
    };
    // SVG paints later elements on top, so the free atom's curves come first and the scan's lie
    // over them. The legend lists them in this order.
    const Series series[] = {{&ScanValue::fppFree, "#d62728", "6 4", "f'' free atom"},
                             {&ScanValue::fpFree, "#1f77b4", "6 4", "f' free atom"},
                             {&ScanValue::fpp, "#d62728", "", "f'' scan"},
                             {&ScanValue::fp, "#1f77b4", "", "f' scan"}};
    for (const Series& s : series) {
        // An empty dash string means a solid line, and the attribute is left out.
        out += "<polyline fill=\"none\" stroke=\"" + std::string(s.colour) +
               "\" stroke-width=\"1.5\"" +
               (*s.dash ? " stroke-dasharray=\"" + std::string(s.dash) + "\"" : "") + " points=\"";
        for (const ScanValue& v : r.curve)
            out += fixed(px(v.energyEv), 2) + "," + fixed(py(v.*s.field), 2) + " ";
        out += "\"/>\n";
    }
    // The legend in the lower right corner, below the f″ curves and right of f′'s dip.
    const double legendTop = plotBottom - 76;
    // The bound must match the number of series, and the 76 px above must leave room for a 16 px
    // row each.
    for (int k = 0; k < 4; ++k)
        out += "<line x1=\"" + fixed(plotRight - 130, 1) + "\" y1=\"" +
               fixed(legendTop + 16 * k, 1) + "\" x2=\"" + fixed(plotRight - 105, 1) + "\" y2=\"" +
               fixed(legendTop + 16 * k, 1) + "\" stroke=\"" + series[k].colour +
               "\" stroke-width=\"1.5\"" +
               (*series[k].dash ? std::string(" stroke-dasharray=\"6 4\"") : "") + "/><text x=\"" +
               fixed(plotRight - 100, 1) + "\" y=\"" + fixed(legendTop + 4 + 16 * k, 1) + "\">" +
               xmlText(series[k].name) + "</text>\n";
    // The three energies.
    const std::vector<ScanValue> energies = madEnergies(r);
    // Either empty or parallel to energies: both are read with the same index, as is
    // kMadEnergyNames.
    const std::vector<ScanSigma> sigmas = madSigmas(r);
    for (std::size_t i = 0; i < energies.size(); ++i) {
        const double e = energies[i].energyEv;
        // An energy beyond the scan would be drawn outside the frame, so it gets no line.
        if (e < x0 || e > x1) continue;
        const bool right = px(e) > (kLeft + plotRight) / 2;  // its label to the left of it
        // Each label sits 14 px below the one before, at 54, 68 and 82, so that the names of close
        // energies don't overprint.
        out += "<line x1=\"" + fixed(px(e), 1) + "\" y1=\"" + fixed(kTop, 1) + "\" x2=\"" +
               fixed(px(e), 1) + "\" y2=\"" + fixed(plotBottom, 1) +
               "\" stroke=\"#2ca02c\" stroke-dasharray=\"2 3\"/>\n<text x=\"" +
               fixed(right ? px(e) - 4 : px(e) + 4, 1) + "\" y=\"" + fixed(kTop + 14 + 14 * i, 1) +
               "\" fill=\"#2ca02c\"" + (right ? " text-anchor=\"end\"" : "") + ">" +
               kMadEnergyNames[i] + " " + scanKeVText(e) + " keV" +
               (sigmas.empty() ? "" : " \u00b1 " + sigmaText(sigmas[i].energyEv) + " eV") +
               "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace zarvel
