// zarvel-calc's options, one row each: what a user types, what the usage says of it, and
// how its value is checked and taken.
#include "calc/calcoptiontable.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "broaden/bandwidth.h"
#include "calc/calclines.h"
#include "calc/calcmirror.h"
#include "calc/calcoptics.h"
#include "calc/pointlists.h"
#include "crystal/properties.h"
#include "dispersion/constants.h"
#include "dispersion/inputlimits.h"
#include "dispersion/wavegrid.h"
#include "element/numbers.h"
#include "element/quoting.h"
#include "element/symbols.h"
#include "export/laue.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// The core's check of an energy (keV) or wavelength (Å); messages quote the value as given.
ValueCheck pointCheck(bool energy) {
    return [energy](double v, std::string_view text) {
        return pointRefusal(energy ? PointKind::Energy : PointKind::Wavelength, v, shownText(text));
    };
}

std::string sthlCheck(double v, std::string_view text) {
    return sthlRefusal(v, shownText(text));
}

// A comma-separated list of finite reals, each passing `check`, or nothing with `error` set.
std::optional<std::vector<double>> parseList(const std::string& text, const std::string& what,
                                             const ValueCheck& check, std::string& error) {
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
        auto v = parseReal(item);
        if (!v || !std::isfinite(*v)) {
            error = "not a number for " + what + ": " + quotedText(item);
            return std::nullopt;
        }
        if (std::string e = check(*v, item); !e.empty()) {
            error = e;
            return std::nullopt;
        }
        values.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

// Refuses `count` more points when the run would then have more than kMaxPoints.
std::string roomForPoints(const CalcOptions& opt, std::size_t count) {
    if (opt.points.size() + count > kMaxPoints)
        return "more than " + std::to_string(kMaxPoints) + " energies and wavelengths in all";
    return {};
}

// Appends `values` (energies in keV or wavelengths in Å) as points of the run.
std::string addPoints(CalcOptions& opt, std::vector<double> values, bool energy) {
    std::string error = roomForPoints(opt, values.size());
    if (error.empty()) opt.points.addList(std::move(values), energy);
    return error;
}

// A whole number from `min` to `max` into `out`, else "`what` must be a whole number ...".
std::string takeWhole(const std::string& text, int min, int max, const std::string& what,
                      int& out) {
    const auto n = parseShort(text);
    if (!n || *n < min || *n > max)
        return what + " must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ": " + quotedText(text);
    out = *n;
    return {};
}

// A row of one of the crystal's quantities: a number from `min` to `max` `unit` into `out`,
// its help `what`, the range and `after`.
OptionRow quantityRow(const std::string& name, const std::string& value, const std::string& group,
                      const std::string& what, const std::string& after, double min, double max,
                      const std::string& unit, std::optional<double>& out) {
    const std::string range = limitText(min) + " to " + limitText(max);
    return {name, value, group, what + " (" + range + ")" + after,
            [name, range, min, max, unit, &out](const std::string& text) -> std::string {
                const auto v = parseReal(text);
                if (!v || !(*v >= min && *v <= max))
                    return name + " must be from " + range + " " + unit + ": " + quotedText(text);
                out = v;
                return {};
            }};
}

// A take that stores the value as given (a path, a name that a later check reads).
template <class Out>
std::function<std::string(const std::string&)> stored(Out& out) {
    return [&out](const std::string& v) {
        out = v;
        return std::string();
    };
}

// "FROM:TO" in eV, either order, into `out`; else the message naming `name`.
std::string takeRegion(const std::string& text, const std::string& name,
                       std::optional<EvRange>& out) {
    const std::size_t colon = text.find(':');
    const auto from = parseReal(text.substr(0, colon));
    const auto to = colon == std::string::npos ? std::nullopt : parseReal(text.substr(colon + 1));
    if (!from || !to) return name + " must be FROM:TO in eV (12500:12640): " + quotedText(text);
    out = EvRange{std::min(*from, *to), std::max(*from, *to)};
    return {};
}

std::vector<std::string> conventionNames() {
    std::vector<std::string> names;
    for (const auto& c : kConventions) names.push_back(c.name);
    return names;
}

}  // namespace

void addCalcOptions(CommandLine& cli, CalcOptions& opt, ParseNotes& notes, std::istream& input) {
    // Points: each option adds its points after those of the options before it.
    auto listOption = [&](bool energy) {
        return [&opt, &notes, energy](const std::string& v) {
            std::string error;
            const auto list =
                parseList(v, energy ? "energy" : "wavelength", pointCheck(energy), error);
            if (!list) return error;
            notes.sources.push_back(energy ? "--energy" : "--wavelength");
            return addPoints(opt, std::move(*list), energy);
        };
    };
    auto fileOption = [&](bool energy) {
        return [&opt, &notes, &input, energy](const std::string& v) {
            const std::string what = energy ? "energy" : "wavelength";
            std::ifstream file;
            if (v != "-") {
                file.open(v);
                if (!file) return "cannot read " + what + " file " + quotedText(v, kShownPathChars);
            }
            std::string error;
            // Held in chunks, each a list of the run's points; a long regular file is read
            // again where its points are needed instead.
            std::error_code ec;
            auto numbers = v != "-" && std::filesystem::is_regular_file(v, ec)
                               ? std::make_shared<NumberFile>(v, shownText(v, kShownPathChars))
                               : nullptr;
            auto chunks = readNumberChunks(v == "-" ? input : file, v, what, pointCheck(energy),
                                           kMaxPoints - opt.points.size(), error, numbers.get());
            if (!chunks) return error;
            notes.sources.push_back(energy ? "--energy-file" : "--wavelength-file");
            for (auto& chunk : *chunks) opt.points.addList(std::move(chunk), energy);
            if (numbers && numbers->size() > kHeldNumbersMax)
                opt.points.addFile(std::move(numbers), energy);
            return std::string();
        };
    };
    auto rangeOption = [&](bool energy) {
        return [&opt, &notes, energy](const std::string& v) {
            const std::string what = energy ? "energy" : "wavelength";
            std::string error;
            const auto parts = parseRangeText(v, what, error);
            if (!parts) return error;
            const auto range = rangePoints(*parts, v, what, pointCheck(energy),
                                           kMaxPoints - opt.points.size(), error);
            if (!range) return error;
            if (!energy) notes.range = WavelengthRange{parts->from, parts->to, parts->step};
            notes.sources.push_back(energy ? "--energy-range" : "--wavelength-range");
            opt.points.addRange(*range, energy);
            return std::string();
        };
    };
    const std::string points = "Points (one or more, repeatable; rows follow their order)";
    cli.add({"--wavelength", "L[,L...]", points, "wavelengths in angstrom, comma-separated",
             listOption(false)});
    cli.add({"--energy", "E[,E...]", points, "photon energies in keV, comma-separated",
             listOption(true)});
    cli.add({"--grid", "", points,
             "the " + std::to_string(kGridPoints) + " wavelengths " + limitText(kGridLMin) +
                 " + i*(" + limitText(kGridLMax - kGridLMin) + "/" + std::to_string(kGridSteps) +
                 ") A of the window's curves",
             [&opt, &notes](const std::string&) {
                 notes.sources.push_back("--grid");
                 std::string error = roomForPoints(opt, kGridPoints);
                 if (error.empty()) opt.points.addGrid();
                 return error;
             }});
    cli.add({"--energy-file", "FILE", points,
             "energies in keV, one a line ('#' starts a comment; - reads\nstandard input)",
             fileOption(true)});
    cli.add({"--wavelength-file", "FILE", points,
             "wavelengths in angstrom, one a line, the same way", fileOption(false)});
    cli.add({"--energy-range", "FROM:TO:STEP", points,
             "energies FROM + i*STEP keV up to TO (TO included within\nrounding)",
             rangeOption(true)});
    cli.add({"--wavelength-range", "FROM:TO:STEP", points,
             "wavelengths FROM + i*STEP A, the same way. Energies from\n" + limitText(kMinKev) +
                 " to " + limitText(kMaxKev) + " keV; at most " + std::to_string(kMaxPoints) +
                 " points in all.",
             rangeOption(false)});

    const std::string tables = "ELEMENT tables";
    cli.add({"ELEMENT", "", tables,
             "symbol (Fe, fe) or atomic number (26), " +
                 std::string(elementSymbol(kMinComputableZ)) + " to Cf",
             [&opt](const std::string& v) -> std::string {
                 const auto z = computableElement(v);
                 if (z.index() == 1) return std::get<std::string>(z);
                 opt.atomicNumbers.push_back(std::get<int>(z));
                 return {};
             }});
    cli.add({"--sthl", "S[,S...]", tables,
             "adds sthl, f0 and f0_plus_fp at sin(theta)/lambda S (1/A, >= 0),\n"
             "from the neutral atom's form-factor fit (tsv, csv; json: an\n"
             "f0 array per row; no other format)",
             [&opt](const std::string& v) {
                 std::string error;
                 const auto list = parseList(v, "sthl", sthlCheck, error);
                 if (list) opt.sthl = *list;
                 return error;
             }});
    cli.add({"--precision", "N", tables,
             "significant digits of tsv and csv (default " +
                 std::to_string(CalcOptions{}.precision) + "); the other\nformats fix their own",
             [&opt, &notes](const std::string& v) {
                 notes.precision = true;
                 return takeWhole(v, 1, kMaxPrecision, "precision", opt.precision);
             }});
    cli.add({"--comment", "", tables,
             "start a tsv table with a '# data set: ...' line\n"
             "(the other formats name their data set themselves)",
             [&opt](const std::string&) {
                 opt.comment = true;
                 return std::string();
             }});
    cli.add({"--threads", "N", tables,
             "worker threads of tsv, csv and json (default: 3/4 of the\n"
             "cores, 2 to 8, which serves a pipe best); the output is the\n"
             "same for every N",
             [&opt](const std::string& v) {
                 return takeWhole(v, 1, kMaxThreads, "threads", opt.threads);
             }});

    const std::string crystal = "Crystal (in place of ELEMENT arguments)";
    cli.add({"--formula", "FORMULA", crystal,
             "the crystal's formula (C12H10FeN2O4, Ca3(PO4)2, CuSO4.5H2O;\n"
             "see docs/formula.md), in place of ELEMENT arguments;\n"
             "with --scan, the crystal whose fluorescence is noted",
             [&opt](const std::string& v) -> std::string {
                 try {
                     opt.formula = parseFormula(v);
                     opt.formulaText = v;
                 } catch (const FormulaError& e) {
                     return "formula " + quotedText(v) + " at " + e.what();
                 }
                 return {};
             }});
    cli.add(quantityRow("--cell-volume", "V", crystal, "cell volume in A^3", ", with --z",
                        kMinCellVolume, kMaxCellVolume, "A^3", opt.cellVolume));
    cli.add({"--z", "Z", crystal,
             "formula units per cell (" + std::to_string(kMinCellZ) + " to " +
                 std::to_string(kMaxCellZ) + "), with --cell-volume",
             [&opt](const std::string& v) -> std::string {
                 const auto n = parseShort(v);
                 if (!n || *n < kMinCellZ || *n > kMaxCellZ)
                     return "--z must be a whole number of formula units per cell from " +
                            std::to_string(kMinCellZ) + " to " + std::to_string(kMaxCellZ) + ": " +
                            quotedText(v);
                 opt.cellZ = *n;
                 return {};
             }});
    cli.add(quantityRow("--density", "D", crystal, "density in g/cm^3",
                        ", in place of the cell (--z\noptional)", kMinDensity, kMaxDensity,
                        "g/cm^3", opt.density));
    cli.add(quantityRow("--thickness-mm", "T", crystal,
                        "crystal thickness for the transmission, mm", "", kMinThicknessMm,
                        kMaxThicknessMm, "mm", opt.thicknessMm));

    cli.add({"--references",
             "",
             tables,
             "ELEMENT tables in tsv, csv and json: each published table's f', f'' beside\n"
             "Zarvel's (all three, or those named: " +
                 referenceNamesText() +
                 "),\n"
                 "empty outside its range, the spread of f' and f'' (largest minus\n"
                 "smallest of both data sets and the tables) and a note where it\n"
                 "exceeds 0.5 e",
             [&opt](const std::string& v) -> std::string {
                 opt.references.clear();
                 if (v.empty()) {
                     opt.references.assign(kReferenceSources.begin(), kReferenceSources.end());
                     return {};
                 }
                 for (std::size_t from = 0; from <= v.size();) {
                     const std::size_t comma = std::min(v.find(',', from), v.size());
                     const std::string name = v.substr(from, comma - from);
                     const auto s = referenceByName(name);
                     if (!s)
                         return "unknown reference table " + quotedText(name) + " (" +
                                referenceNamesText() + ")";
                     if (std::find(opt.references.begin(), opt.references.end(), *s) ==
                         opt.references.end())
                         opt.references.push_back(*s);
                     from = comma + 1;
                 }
                 return {};
             },
             {},
             "LIST"});
    const std::string broadening = "Broadening (ELEMENT tables and --scan)";
    cli.add({"--broaden", "", broadening,
             "ELEMENT tables of the free atom as an edge is measured: f', f''\n"
             "(and mu in proportion) convolved with each level's core-hole\n"
             "Lorentzian (Campbell & Papp's widths, through xraylib), then\n"
             "with the beamline's Gaussian bandwidth; more than 20 widths\n"
             "from an edge the values are the free atom's. Every format\n"
             "but laue; the source texts (tsv: --comment) say so",
             [&opt](const std::string&) {
                 opt.broadening = BroadeningOptions{};
                 return std::string();
             }});
    cli.add({"--bandwidth", "BW", broadening,
             "the beamline's bandwidth (FWHM) for --broaden and --scan:\n"
             "relative dE/E (default " +
                 limitText(kSi111Bandwidth) +
                 ", Si(111)), in eV (1.7eV), none, or a crystal's\n"
                 "double-crystal bandwidth computed at each energy (Si111, Si311)",
             [&opt](const std::string& v) -> std::string {
                 try {
                     opt.bandwidth = parseBandwidth(v, true);
                 } catch (const BroadenError& e) {
                     return e.what();
                 }
                 return {};
             }});

    const std::string scan = "Scan (in place of ELEMENT arguments)";
    cli.add({"--scan", "FILE", scan,
             "experimental f' and f'' from a measured edge scan: XDI 1.0,\n"
             "the classic MAD scan format (title, number of points, energy\n"
             "and counts) or columns of numbers, energies in eV or keV;\n"
             "normalised to the broadened free atom's f'', f' by the\n"
             "difference Kramers-Kronig transform (see docs/scans.md)",
             [&opt](const std::string& v) -> std::string {
                 if (v.empty()) return "--scan needs a file name";
                 opt.scanFile = v;
                 return {};
             }});
    cli.add({"--element", "ELEMENT", scan,
             "the element whose edge was scanned (Se, 34; default: the\n"
             "one an XDI file names in Element.symbol)",
             [&opt](const std::string& v) -> std::string {
                 const auto z = computableElement(v);
                 if (z.index() == 1) return std::get<std::string>(z);
                 opt.scanZ = std::get<int>(z);
                 return {};
             }});
    cli.add({"--edge", "EDGE", scan,
             "the edge scanned (K, L3, ...; default: the file's, else the\n"
             "element's edge the scan crosses nearest its middle)",
             stored(opt.scanAnalysis.edge)});
    cli.add({"--signal",
             "KIND",
             scan,
             "fluorescence (I_f/I_0, the default where a file has both)\n"
             "or transmission (ln(I_0/I_t))",
             [&opt](const std::string& v) {
                 opt.scanRead.prefer = v == "transmission" ? ScanReadOptions::Prefer::transmission
                                                           : ScanReadOptions::Prefer::fluorescence;
                 return std::string();
             },
             {"fluorescence", "transmission"}});
    cli.add({"--column", "ROLE=COLUMN", scan,
             "a column of the file by its label or number (from 1):\n"
             "energy=, signal= (taken as it stands), i0= and intensity=\n"
             "(I_f or I_t, divided by i0); repeatable. Default: by the\n"
             "labels (XDI's Column.N, a header line of names)",
             [&opt](const std::string& v) -> std::string {
                 const std::size_t eq = v.find('=');
                 if (eq == std::string::npos)
                     return "--column must be ROLE=COLUMN (i0=3, intensity=ifluor): " +
                            quotedText(v);
                 return setScanColumn(opt.scanRead, std::string_view(v).substr(0, eq),
                                      std::string_view(v).substr(eq + 1));
             }});
    cli.add({"--remote", "EV", scan,
             "the remote energy in eV (13000), or signed, from the scan's\n"
             "own inflection (+150, the default; --remote=-100 below it)",
             [&opt](const std::string& v) -> std::string {
                 const auto e = parseReal(v);
                 const std::string range =
                     limitText(kMinKev * 1000) + " to " + limitText(kMaxKev * 1000) + " eV";
                 if (!e || !std::isfinite(*e))
                     return "--remote must be an energy in eV or an offset from the "
                            "inflection (+150): " +
                            quotedText(v);
                 if (v.starts_with('+') || v.starts_with('-')) {
                     opt.scanAnalysis.remoteOffsetEv = *e;
                     opt.scanAnalysis.remoteEv.reset();
                 } else if (!pointRefusal(PointKind::Energy, *e / 1000).empty()) {
                     return "--remote must be from " + range + ": " + quotedText(v);
                 } else {
                     opt.scanAnalysis.remoteEv = *e;
                 }
                 return {};
             }});
    cli.add({"--pre-edge", "FROM:TO", scan,
             "the pre-edge region of the normalisation, eV (default: the\n"
             "scan's start to " +
                 limitText(-kPreEdgeEndEv) + " eV below the edge)",
             [&opt](const std::string& v) {
                 return takeRegion(v, "--pre-edge", opt.scanAnalysis.preEdge);
             }});
    cli.add({"--post-edge", "FROM:TO", scan,
             "the post-edge region, eV (default: " + limitText(kPostEdgeStartEv) +
                 " eV above the edge\nto the scan's end)",
             [&opt](const std::string& v) {
                 return takeRegion(v, "--post-edge", opt.scanAnalysis.postEdge);
             }});
    cli.add({"--smooth", "EV", scan,
             "Savitzky-Golay smoothing of f'' over EV eV (default: none);\n"
             "a width that reaches fewer than " +
                 std::to_string(kMinSmoothingPoints) +
                 " points near the edge is refused,\n"
                 "naming the smallest that acts",
             [&opt](const std::string& v) -> std::string {
                 const auto w = parseReal(v);
                 if (!w || !std::isfinite(*w))
                     return "--smooth must be a width in eV: " + quotedText(v);
                 opt.scanAnalysis.smoothingEv = *w;
                 return {};
             }});

    cli.add({"--edge-shift", "EV", scan,
             "the calibration: every energy of the scan moved by EV eV\n"
             "(the monochromator's offset) before the analysis",
             [&opt](const std::string& v) -> std::string {
                 const auto e = parseReal(v);
                 if (!e || !std::isfinite(*e))
                     return "--edge-shift must be a shift in eV: " + quotedText(v);
                 opt.scanAnalysis.edgeShiftEv = *e;
                 opt.scanShiftGiven = true;
                 return {};
             }});
    cli.add({"--plot", "FILE.svg", scan,
             "also write the scan's f' and f'' over the free atom's, with\n"
             "the peak, inflection and remote marked, as an SVG picture",
             [&opt](const std::string& v) -> std::string {
                 if (!v.ends_with(".svg"))
                     return "--plot writes an SVG picture: a name ending .svg, not " +
                            quotedText(v);
                 opt.scanPlot = v;
                 return {};
             }});
    cli.add({"--reference-scan", "FILE", scan,
             "a foil of the element measured with the sample: the scan's\n"
             "energies shifted so that the foil's inflection lies at the\n"
             "tabulated edge (in place of --edge-shift)",
             [&opt](const std::string& v) -> std::string {
                 if (v.empty()) return "--reference-scan needs a file name";
                 opt.scanReference = v;
                 return {};
             }});

    addLinesOptions(cli, opt);
    addOpticsOptions(cli, opt);
    addMirrorOptions(cli, opt);

    const std::string output = "Output";
    cli.add({"--format", "FORMAT", output,
             "of the element table (default tsv):\n"
             "tsv     the table below, tab-separated\n"
             "csv     the same columns by RFC 4180 (CR LF line ends)\n"
             "json    an object naming the program, data set and units,\n"
             "        and a row object per element and wavelength with\n"
             "        mu_photo_barn and mu_total_barn (needs the scattering\n"
             "        table's 0.1 to 800 keV), full precision\n"
             "shelxl  DISP $Fe f' f'' mu lines; mu the total cross section\n"
             "        (photo-absorption + coherent + incoherent), barns/atom\n"
             "cif     a data block with the _atom_type dispersion loop\n"
             "refmac  ANOMALOUS FORMFACTOR lines\n"
             "phenix  a refinement.refine.anomalous_scatterers block\n"
             "laue    a SHELXL LAUE table per element over --grid or one\n"
             "        --wavelength-range FROM:TO:STEP (A, " +
                 laueLimitsText() + ",\n        STEP >= " + generalNumber(kLaueResolution, 6) +
                 "): the wavelengths are put on the\n"
                 "        0.001 A grid that F7.3 prints, and points are added\n"
                 "        every max(0.001 A, STEP/10) within two steps of each\n"
                 "        absorption edge, the grid points either side of the\n"
                 "        edge among them\n"
                 "npy     NumPy's .npy: the tsv's columns as a structured\n"
                 "        array, every number as its double; binary, so not\n"
                 "        written to a terminal\n"
                 "shelxl, cif, refmac and phenix take one wavelength or energy.\n"
                 "With --formula: summary (default), shelxl (SFAC, DISP,\n"
                 "UNIT), cif (the report's items and the _atom_type loop),\n"
                 "json or tsv.\n"
                 "With --scan: tsv (default; '# warning:' lines and the three\n"
                 "energies as '#' lines, energy_keV wavelength_A fp fpp\n"
                 "fpp_free fp_free, then a table of peak, inflection and\n"
                 "remote), csv (the '#' energy lines and the curve), json\n"
                 "(peak, inflection, remote, the fit and the curve), or\n"
                 "shelxl, cif, refmac and phenix once each for peak,\n"
                 "inflection and remote.",
             stored(notes.format)});  // the mode's check decides which names it takes
    cli.add({"--output", "FILE", output,
             "write to FILE instead of standard output, as '>' would (and\n"
             "refused where it is) but whole or not at all: a new FILE, or\n"
             "a regular one of one name, gets a temporary file in its\n"
             "folder renamed over it once complete (owner, group and mode\n"
             "kept; a symbolic link: in its target's folder, the link\n"
             "kept). A file of several names (hard links), a device, FIFO\n"
             "or socket is written in place as the text streams, so a\n"
             "failed run can leave part of it there. A signal that ends\n"
             "the run removes the temporary file; SIGKILL can leave it\n"
             "(.FILE.XXXXXX). Memory stays the same for any length.",
             [&opt](const std::string& v) -> std::string {
                 if (v.empty()) return "--output needs a file name";
                 opt.output = v;
                 return {};
             }});

    const std::string data = "Data";
    cli.add({"--data", "DIR", data,
             "folder of the data files (default: the working directory,\n"
             "else the installed share/zarvel)",
             stored(opt.dataDir)});
    cli.add({"--convention", "NAME", data,
             "an installed data set instead of --data: kissel-pratt (the\n"
             "default set) or cromer-liberman-1981 (the older energy term)",
             stored(opt.convention), conventionNames()});
}

}  // namespace zarvel
