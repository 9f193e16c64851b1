// The beam-path modes of zarvel-calc: their options, checks and runs.
#include "calc/calcoptics.h"

#include <cerrno>

#include "calc/calcoptions.h"
#include "calc/calcoptiontable.h"
#include "calc/calcrun.h"
#include "calc/numberformat.h"
#include "calc/opticsrows.h"
#include "calc/orderedwriter.h"
#include "dispersion/batchthreads.h"
#include "element/numbers.h"
#include "element/quoting.h"
#include "element/version.h"
#include "export/datasource.h"
#include "export/textformat.h"
#include "optics/stack.h"

namespace zarvel {

namespace {

// Implements the material and stack modes and the output path that beam-path modes can share.
// Option handlers store raw text and numbers in opt.optics; checkMaterial and checkStack then
// resolve them into materials and layers and test every energy; runMaterial and runStack read only
// those resolved values. Each run builds its optics from the data files, a head, a set of columns
// and a compute function, and gives them to writeOpticsRows. That function cuts the rows into
// tasks of kTaskPoints, spreads them over threads and writes them in order.
constexpr std::size_t kTaskPoints = kOpticsTaskPoints;

// Rejects text that parses to an infinity or NaN as well as text that is no number. It does not
// look at the sign or size of the value.
std::optional<double> takeNumber(const std::string& text) {
    const auto v = parseReal(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

// Returns the first fault's message, or an empty string, and sets opt.format on the way. `mode` is
// the option's name as the message should show it, such as "--stack".
std::string checkOpticsFormat(CalcOptions& opt, const ParseNotes& notes, const std::string& mode) {
    if (notes.sources.empty()) return "give --energy or --wavelength points (see --help)";
    if (!notes.format.empty()) {
        const auto f = formatFromName(notes.format);
        // Other export formats exist and formatFromName finds them, but these rows can be written
        // as tsv, csv or json only, so the rest are answered like an unknown name.
        if (!f || (*f != ExportFormat::Tsv && *f != ExportFormat::Csv && *f != ExportFormat::Json))
            return "unknown format " + quotedText(notes.format) + " with " + mode +
                   " (tsv, csv or json)";
        opt.format = *f;
    }
    // Both remaining tests judge opt.format and so must follow its choice; without --format they
    // judge the value opt came with.
    if (notes.precision && opt.format == ExportFormat::Json)
        return "--precision works with --format tsv or csv; json fixes its digits";
    if (opt.comment && opt.format != ExportFormat::Tsv)
        return "--comment works with --format tsv only";
    return {};
}

namespace {

// Every point of the run (times `harmonic`) within the materials' energies.
std::string checkPoints(const CalcOptions& opt, int harmonics) {
    // One buffer of kTaskPoints energies is reused for each block, so a long grid is checked
    // without holding all its points at once.
    std::vector<double> kev(kTaskPoints);
    for (std::size_t first = 0; first < opt.points.size(); first += kTaskPoints) {
        // The last block may be shorter: with blocks of 100, 250 points are read as 100, 100 and
        // 50.
        const std::size_t n = std::min(kTaskPoints, opt.points.size() - first);
        // The null pointer stands in for the wavelengths, which this check does not need.
        opt.points.fill(first, n, nullptr, kev.data());
        // Each point is tested at 1 to `harmonics` times its energy: a point at 20 keV with
        // harmonics 3 is tested at 20, 40 and 60 keV. The first refusal ends the check, and for a
        // multiple the message names both the harmonic and the point, since the user never typed
        // the refused energy.
        for (std::size_t i = 0; i < n; ++i)
            for (int h = 1; h <= harmonics; ++h)
                if (std::string refusal = opticsEnergyRefusal(h * kev[i]); !refusal.empty())
                    return h == 1 ? refusal
                                  : "--harmonics: the harmonic " + std::to_string(h) + " of " +
                                        shortestNumber(kev[i]) + " keV: " + refusal;
    }
    return {};
}

}  // namespace

// Gives one complete JSON object without a line break, so that it can stand as a member of the
// head or inside layerJson.
std::string materialJson(const Material& m) {
    std::string s = "{\"name\": " + jsonString(m.name) +
                    ", \"formula\": " + jsonString(hillFormulaText(m.formula)) +
                    ", \"state\": " + jsonString(stateName(m.state)) +
                    ", \"density_g_cm3\": " + jsonNumber(m.density) +
                    ", \"density_source\": " + jsonString(m.densitySource);
    // Pressure and temperature appear only when the material has them; a reader of the JSON must
    // expect the keys to be absent.
    if (m.pressureBar) s += ", \"pressure_bar\": " + jsonNumber(*m.pressureBar);
    if (m.temperatureK) s += ", \"temperature_K\": " + jsonNumber(*m.temperatureK);
    return s + "}";
}

namespace {

// Nests the material's whole object, so every layer states its own density and where that came
// from. The thickness is in mm, whatever unit the option used.
std::string layerJson(const Layer& l) {
    return "{\"material\": " + materialJson(l.material) +
           ", \"thickness_mm\": " + jsonNumber(l.thicknessMm) + "}";
}

}  // namespace

// The short form for comment lines: name, Hill formula and density, without the source, state or
// gas conditions that materialJson gives.
std::string materialText(const Material& m) {
    return plainText(m.name) + " (" + hillFormulaText(m.formula) + ", " +
           generalNumber(m.density, 6) + " g/cm3)";
}

// Leaves the outer object and the "values" array open; writeOpticsRows closes both after the last
// row. `what` must be whole members, each ending in a comma and a line break, and `units` the
// members of an object without its braces, or the JSON breaks.
std::string opticsJsonHead(const CalcOptions& opt, const std::string& what,
                           const std::string& units) {
    const DataSource source = readDataSource(opt.dataDir);
    return "{\n  \"program\": \"Zarvel\",\n  \"version\": " + jsonString(zarvelVersion()) +
           ",\n  \"data_set\": " + jsonString(source.dataSet) +
           ",\n  \"data_set_revision\": " + jsonString(source.revision) +
           ",\n  \"scattering_cross_sections\": " + jsonString(source.scattering) + ",\n" + what +
           "  \"units\": {" + units + "},\n  \"values\": [";
}

std::string opticsCommentHead(const CalcOptions& opt, const std::string& what) {
    // Without --comment the head is empty and the data source is not read. checkOpticsFormat lets
    // --comment through for tsv only, so these lines do not reach a csv file.
    if (!opt.comment) return {};
    const DataSource set = readDataSource(opt.dataDir);
    return "# data set: " + dataSetText({set.dataSet, set.description, set.revision}) + "\n# " +
           what + "\n";
}

// Writes the head, the rows of every task over the threads, and the tail.
int writeOpticsRows(
    const CalcOptions& opt, const std::string& head, const OpticsColumns& columns,
    const std::function<void(std::size_t first, std::size_t n, std::vector<double>&)>& compute,
    std::ostream& out, std::ostream& err, std::size_t rows) {
    const bool json = opt.format == ExportFormat::Json;
    // Rounds up so that a partial task counts: with tasks of 100, 250 rows give (250 + 99) / 100 =
    // 3 tasks, the last with 50 rows. No rows give no tasks.
    const std::size_t tasks = (rows + kTaskPoints - 1) / kTaskPoints;
    // Turns task t into text and may run on several threads at once. Its numbers live in a local
    // vector and its text in the caller's string, so `compute` must likewise be callable
    // concurrently and write only to the vector it is given.
    auto make = [&](std::size_t t, std::string& text) {
        const std::size_t first = t * kTaskPoints;
        const std::size_t n = std::min(kTaskPoints, rows - first);
        std::vector<double> values;  // n rows of columns.size()
        compute(first, n, values);
        text.clear();
        // Row i starts at i * columns.size() in the flat vector. The last argument is true for the
        // first row of the whole run, not of each task, because the tasks' texts are joined into
        // one output.
        for (std::size_t i = 0; i < n; ++i)
            columns.row(text, values.data() + i * columns.size(), first + i == 0);
        return text.size();
    };
    // Zero or a negative count means that none was chosen, and the batch default applies.
    const int threads = opt.threads > 0 ? opt.threads : static_cast<int>(defaultBatchThreads());
    // Cleared before the first write, so that an error number left by earlier calls is not taken
    // for the cause of a failed write.
    errno = 0;
    out << head << columns.header();
    try {
        // `out` is tested first, so a head that could not be written ends the run before any row
        // is computed.
        if (!out || !writeInOrder(tasks, threads, make, out)) return writeFailed(err);
    } catch (const std::exception& e) {
        // An exception while rows are made ends the run with status 1. The head has gone to `out`
        // by then and the JSON tail is skipped, so the output is incomplete and the status has to
        // be heeded.
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
    if (json) out << "\n  ]\n}\n";
    // Buffered text may fail only when it is flushed, so the exit status waits for that.
    return out.flush() ? 0 : writeFailed(err);
}

// An empty folder name means no --data folder is set, and the default DataFiles apply.
DataFiles opticsDataFiles(const CalcOptions& opt) {
    return opt.dataDir.empty() ? DataFiles{} : DataFiles::inFolder(opt.dataDir);
}

void addOpticsOptions(CommandLine& cli, CalcOptions& opt) {
    const std::string group = "Beam path (in place of ELEMENT arguments)";
    // The handlers below capture this reference and so write to opt.optics itself. They run after
    // this function has returned, when the command line is parsed, so opt must outlive that parse.
    OpticsOptions& o = opt.optics;
    // Only the name is kept here. Resolving it waits for checkMaterial, because density, pressure
    // and temperature may follow later on the command line.
    cli.add({"--material", "MATERIAL", group,
             "a material's delta, beta, critical angle, attenuation lengths\n"
             "and mu/rho: a name of the materials table (kapton, air, Si,\n"
             "fused silica; docs/optics.md) or a formula with --density",
             [&o](const std::string& v) {
                 o.material = v;
                 return std::string();
             }});
    // Makes a handler for one optional number. `name` and `unit` are kept as pointers, so they
    // must be string literals or live as long as the handler; `out` refers to the field to fill.
    // Zero is accepted, as a crystal's --temperature needs, and the field stays unset on a bad
    // number.
    auto positive = [](const char* name, const char* unit, std::optional<double>& out) {
        return [name, unit, &out](const std::string& v) -> std::string {
            const auto x = takeNumber(v);
            if (!x)
                return std::string(name) + " must be a number in " + unit + ": " + quotedText(v);
            out = x;
            return {};
        };
    };
    cli.add({"--pressure", "BAR", group, "a gas's pressure, bar (default 1.01325), with --material",
             positive("--pressure", "bar", o.pressureBar)});
    cli.add({"--temperature", "K", group,
             "a gas's temperature, K (default 293.15), with --material;\n"
             "a crystal's with --monochromator (default 295, 0: B = 0)",
             positive("--temperature", "K", o.temperatureK)});
    cli.add({"--stack", "LAYERS", group,
             "the transmission of layers MATERIAL:THICKNESS,... in the beam\n"
             "(Kapton:50um,air:300mm; nm, um, mm, cm)",
             [&o](const std::string& v) {
                 o.stack = v;
                 return std::string();
             }});
    cli.add({"--detector", "MATERIAL:THICKNESS", group,
             "a sensor after the stack (Si:450um): the fraction it\n"
             "photo-absorbs (fluorescence escape not modelled)",
             [&o](const std::string& v) {
                 o.detector = v;
                 return std::string();
             }});
    // The empty argument name marks a switch, so the handler ignores its text and only sets the
    // flag. checkStack and runStack each turn that flag into a count of 3 energies per point, or 1
    // without it.
    cli.add({"--harmonics", "", group,
             "adds the stack's transmission (and absorbed fraction) of the\n"
             "harmonics E*2 and E*3 of a monochromator",
             [&o](const std::string&) {
                 o.harmonics = true;
                 return std::string();
             }});
}

std::string checkMaterial(CalcOptions& opt, const ParseNotes& notes) {
    if (std::string f = checkOpticsFormat(opt, notes, "--material"); !f.empty()) return f;
    try {
        // Combines the name with the three optional conditions and stores the result that
        // runMaterial dereferences without a test, so this check must have passed before the run.
        // opt.density is the same field that --formula uses.
        opt.optics.resolved = resolveMaterial(
            {opt.optics.material, opt.density, opt.optics.pressureBar, opt.optics.temperatureK});
    } catch (const OpticsError& e) {
        return "--material: " + std::string(e.what());
    }
    return checkPoints(opt, 1);
}

// Fills opt.optics.layers and, if asked for, detectorLayer. Each parse has its own handler, so the
// message names the option at fault.
std::string checkStack(CalcOptions& opt, const ParseNotes& notes) {
    if (std::string f = checkOpticsFormat(opt, notes, "--stack"); !f.empty()) return f;
    try {
        opt.optics.layers = parseLayers(opt.optics.stack);
    } catch (const OpticsError& e) {
        return "--stack: " + std::string(e.what());
    }
    // Without --detector the layer stays unset, and runStack takes that as "no absorbed columns".
    if (!opt.optics.detector.empty()) try {
            opt.optics.detectorLayer = parseLayer(opt.optics.detector);
        } catch (const OpticsError& e) {
            return "--detector: " + std::string(e.what());
        }
    // The harmonics are computed at 2 and 3 times each energy, so those must lie within the
    // materials' range as well; a point valid alone can be refused with --harmonics.
    return checkPoints(opt, opt.optics.harmonics ? 3 : 1);
}

int runMaterial(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    // Declared before the optics built on it, so it is destroyed after them.
    ElementCache elements(opticsDataFiles(opt));
    std::optional<MaterialOptics> optics;
    try {
        // Built before anything is written: missing or bad data gives a message and status 1 with
        // `out` untouched. The list holds one material, which is why the rows below read v[0].
        optics.emplace(std::vector<Material>{*opt.optics.resolved}, elements);
    } catch (const std::exception& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
    const Material& m = *opt.optics.resolved;
    // The order of these names must match the order of `row` in compute; nothing but position ties
    // a number to its heading.
    const OpticsColumns columns(
        opt, {"energy_keV", "wavelength_A", "delta", "beta", "critical_angle_mrad",
              "attenuation_length_photo_um", "attenuation_length_total_um", "mu_rho_cm2_g",
              "mu_rho_photo_cm2_g"});
    std::string head;
    if (opt.format == ExportFormat::Json)
        head = opticsJsonHead(opt, "  \"material\": " + materialJson(m) + ",\n",
                              "\"energy_keV\": \"keV\", \"wavelength_A\": \"angstrom\", \"delta\": "
                              "\"n = 1 - delta - i beta\", \"beta\": \"n = 1 - delta - i beta\", "
                              "\"critical_angle_mrad\": \"mrad\", \"attenuation_length_photo_um\": "
                              "\"micrometres, photo-absorption\", \"attenuation_length_total_um\": "
                              "\"micrometres, photo-absorption + coherent + incoherent\", "
                              "\"mu_rho_cm2_g\": \"cm^2/g, total\", \"mu_rho_photo_cm2_g\": "
                              "\"cm^2/g, photo-absorption\"");
    else
        head = opticsCommentHead(opt, "material: " + materialText(m));
    // Fills rows first to first + n - 1. It only reads what it captures by reference and keeps its
    // work in locals, as the threads of writeOpticsRows need.
    auto compute = [&](std::size_t first, std::size_t n, std::vector<double>& values) {
        std::vector<double> wl(n), kev(n);
        opt.points.fill(first, n, wl.data(), kev.data());
        std::vector<std::vector<OpticalValues>> v;
        optics->compute(kev, v);
        values.resize(n * columns.size());
        for (std::size_t i = 0; i < n; ++i) {
            const OpticalValues& o = v[0][i];
            // Dividing a linear coefficient by the density gives mu/rho: 10 per cm at 2 g/cm3 is 5
            // cm2/g. Both attenuation lengths come from the undivided coefficients, one from
            // photo-absorption alone and one from the total.
            const double row[] = {kev[i],
                                  wl[i],
                                  o.delta,
                                  o.beta,
                                  criticalAngleMrad(o.delta),
                                  attenuationLengthUm(o.muPhoto),
                                  attenuationLengthUm(o.muTotal),
                                  o.muTotal / m.density,
                                  o.muPhoto / m.density};
            std::copy(std::begin(row), std::end(row), values.begin() + i * columns.size());
        }
    };
    return writeOpticsRows(opt, head, columns, compute, out, err, opt.points.size());
}

int runStack(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    ElementCache elements(opticsDataFiles(opt));
    std::optional<StackOptics> stack;
    try {
        stack.emplace(opt.optics.layers, opt.optics.detectorLayer, elements);
    } catch (const std::exception& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
    const bool detector = opt.optics.detectorLayer.has_value();
    const int harmonics = opt.optics.harmonics ? 3 : 1;
    // The columns depend on the options: a detector and harmonics give energy, wavelength, then
    // transmission and absorbed for the fundamental, for h2 and for h3, eight in all. Without the
    // detector there are five. compute must fill them in this same order.
    std::vector<std::string> names{"energy_keV", "wavelength_A", "transmission"};
    if (detector) names.push_back("absorbed");
    for (int h = 2; h <= harmonics; ++h) {
        names.push_back("transmission_h" + std::to_string(h));
        if (detector) names.push_back("absorbed_h" + std::to_string(h));
    }
    const OpticsColumns columns(opt, names);
    std::string head;
    if (opt.format == ExportFormat::Json) {
        std::string what = "  \"layers\": [";
        for (std::size_t i = 0; i < opt.optics.layers.size(); ++i)
            what += (i ? ", " : "") + layerJson(opt.optics.layers[i]);
        what += "],\n";
        if (detector) what += "  \"detector\": " + layerJson(*opt.optics.detectorLayer) + ",\n";
        head = opticsJsonHead(opt, what,
                              "\"energy_keV\": \"keV\", \"wavelength_A\": \"angstrom\", "
                              "\"transmission\": \"fraction let through by the layers\", "
                              "\"absorbed\": \"fraction photo-absorbed in the detector\", "
                              "\"thickness_mm\": \"mm\", \"density_g_cm3\": \"g/cm^3\"");
    } else {
        std::string what = "layers:";
        for (const Layer& l : opt.optics.layers)
            what += " " + materialText(l.material) + " " + thicknessText(l.thicknessMm) + ";";
        if (detector)
            what += " detector: " + materialText(opt.optics.detectorLayer->material) + " " +
                    thicknessText(opt.optics.detectorLayer->thicknessMm);
        head = opticsCommentHead(opt, what);
    }
    auto compute = [&](std::size_t first, std::size_t n, std::vector<double>& values) {
        std::vector<double> wl(n), kev(n), hk(n);
        opt.points.fill(first, n, wl.data(), kev.data());
        // One vector per harmonic, at index h - 1. Without a detector the absorbed vectors are
        // left with size 0, and the loop below does not read them.
        std::vector<std::vector<double>> t(harmonics, std::vector<double>(n)),
            a(harmonics, std::vector<double>(detector ? n : 0));
        for (int h = 1; h <= harmonics; ++h) {
            // The stack is evaluated at the multiplied energies, while the row keeps the point's
            // own energy and wavelength: a 10 keV point is computed at 10, 20 and 30 keV but
            // listed once, at 10.
            for (std::size_t i = 0; i < n; ++i) hk[i] = h * kev[i];
            stack->compute(hk, t[h - 1], a[h - 1]);
        }
        values.resize(n * columns.size());
        for (std::size_t i = 0; i < n; ++i) {
            double* r = values.data() + i * columns.size();
            *r++ = kev[i];
            *r++ = wl[i];
            // Here h counts from 0, so t[0] is the fundamental. The pointer moves on once per
            // column written, which lands each value under its name only while the detector test
            // matches the one that built `names`.
            for (int h = 0; h < harmonics; ++h) {
                *r++ = t[h][i];
                if (detector) *r++ = a[h][i];
            }
        }
    };
    return writeOpticsRows(opt, head, columns, compute, out, err, opt.points.size());
}

}  // namespace zarvel
