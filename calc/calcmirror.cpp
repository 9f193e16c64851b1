// The mirror modes of zarvel-calc: their options, checks and runs.
#include "calc/calcmirror.h"

#include "calc/calcoptions.h"
#include "calc/calcoptiontable.h"
#include "calc/opticsrows.h"
#include "calc/pointlists.h"
#include "element/numbers.h"
#include "element/quoting.h"
#include "optics/mirrortext.h"

namespace zarvel {

namespace {

// The highest grazing angle: a reflectivity is a grazing-incidence quantity, and 90° is
// normal incidence.
constexpr double kMaxAngleMrad = 1000 * 1.5707963267948966;

// Both ends are allowed, 0 and 90°. A NaN fails both comparisons and so is refused too. `text` is
// the angle as the user typed it, for the message.
std::string angleRefusal(double mrad, std::string_view text) {
    if (mrad >= 0 && mrad <= kMaxAngleMrad) return {};
    return "a grazing angle must be from 0 to 1570.8 mrad (90°), not " + std::string(text);
}

// Every point within `refusal`'s energies.
std::string checkEnergies(const CalcOptions& opt,
                          const std::function<std::string(double)>& refusal) {
    // One buffer serves all pieces, so a long scan needs no more memory than a short one. The last
    // piece may be shorter: 10 points in pieces of 4 would go as 4, 4 and 2. The first refused
    // energy in point order decides the message, and an empty list passes.
    std::vector<double> kev(kOpticsTaskPoints);
    for (std::size_t first = 0; first < opt.points.size(); first += kOpticsTaskPoints) {
        const std::size_t n = std::min(kOpticsTaskPoints, opt.points.size() - first);
        // Only the energies are wanted here, so no array is given for the wavelengths.
        opt.points.fill(first, n, nullptr, kev.data());
        for (std::size_t i = 0; i < n; ++i)
            if (std::string why = refusal(kev[i]); !why.empty()) return why;
    }
    return {};
}

// Serves the coating layers and the substrate alike, so the substrate's object carries a thickness
// key as well.
std::string layerJson(const MirrorLayer& l) {
    return "{\"material\": " + materialJson(l.material) +
           ", \"thickness_nm\": " + jsonNumber(l.thicknessNm) +
           ", \"roughness_A\": " + jsonNumber(l.roughnessA) + "}";
}

// Returns members for the head of the JSON document, not a document: the text ends in a comma and
// a line break, and runMirror adds the polarization straight after it.
std::string mirrorJson(const Mirror& m) {
    std::string s = "  \"blocks\": [";
    for (std::size_t b = 0; b < m.blocks.size(); ++b) {
        s += (b ? ", " : "") + std::string("{\"repeat\": ") + std::to_string(m.blocks[b].repeat) +
             ", \"layers\": [";
        for (std::size_t i = 0; i < m.blocks[b].layers.size(); ++i)
            s += (i ? ", " : "") + layerJson(m.blocks[b].layers[i]);
        s += "]}";
    }
    return s + "],\n  \"substrate\": " + layerJson(m.substrate) + ",\n";
}

// A block that is not repeated is written flat and a repeated one in brackets: with A and B for
// the material texts, "mirror: A 30 nm; B 5 nm; substrate ..." against "mirror: 50 x (A 1.25 nm; B
// 1.25 nm;) substrate ...". The substrate's roughness is the one printed because --roughness sets
// a single value for every interface.
std::string mirrorText(const Mirror& m) {
    std::string s = "mirror:";
    for (const LayerBlock& b : m.blocks) {
        if (b.repeat > 1) s += " " + std::to_string(b.repeat) + " x (";
        // The first layer of a repeated block follows its bracket directly; every other layer gets
        // a space before it.
        for (std::size_t i = 0; i < b.layers.size(); ++i)
            s += (i || b.repeat == 1 ? " " : "") + materialText(b.layers[i].material) + " " +
                 generalNumber(b.layers[i].thicknessNm, 6) + " nm;";
        if (b.repeat > 1) s += ")";
    }
    return s + " substrate " + materialText(m.substrate.material) + "; roughness " +
           generalNumber(m.substrate.roughnessA, 6) + " A";
}

}  // namespace

void addMirrorOptions(CommandLine& cli, CalcOptions& opt) {
    const std::string group = "Mirrors and monochromators (in place of ELEMENT arguments)";
    MirrorOptions& o = opt.mirror;
    // Makes a callback that stores the text unread. Materials and layers are parsed only in the
    // check functions, because they depend on other options, such as --roughness and --substrate,
    // that may come later on the command line. The callback writes to the field itself, so `opt`
    // must not move before parsing ends.
    auto text = [](std::string& out) {
        return [&out](const std::string& v) {
            out = v;
            return std::string();
        };
    };
    cli.add({"--mirror", "LAYERS", group,
             "the reflectivity of a mirror COATING:THICKNESS,...,SUBSTRATE\n"
             "(Pt:30nm,Cr:5nm,SiO2; Rh alone: bulk; FORMULA@DENSITY for a\n"
             "material without a density: B4C@2.52)",
             text(o.mirror)});
    cli.add({"--multilayer", "A:B:PERIOD_NM:GAMMA:N", group,
             "the reflectivity of N periods of A over B, GAMMA = d_A/d\n"
             "(W:B4C@2.52:2.5:0.5:50), on --substrate",
             text(o.multilayer)});
    cli.add({"--substrate", "MATERIAL", group, "a multilayer's substrate (default Si)",
             text(o.substrate)});
    cli.add({"--capping", "MATERIAL:THICKNESS", group, "a layer on a multilayer's top",
             text(o.capping)});
    cli.add({"--angle", "MRAD", group, "the grazing angle, mrad, at every energy",
             [&o](const std::string& v) -> std::string {
                 const auto x = parseReal(v);
                 if (!x) return "--angle must be a number of mrad: " + quotedText(v);
                 if (std::string why = angleRefusal(*x, v); !why.empty()) return "--angle: " + why;
                 // An optional, so that an angle of 0 still counts as given when checkMirror asks
                 // whether there is one.
                 o.angleMrad = *x;
                 return {};
             }});
    cli.add({"--angle-range", "FROM:TO:STEP", group, "grazing angles, mrad, at one --energy",
             [&o](const std::string& v) -> std::string {
                 std::string error;
                 const auto r = parseRange(
                     v, "angle", [](double a, std::string_view t) { return angleRefusal(a, t); },
                     kMaxPoints, error);
                 if (!r) return "--angle-range: " + error;
                 // The text is kept beside the parsed numbers because a non-empty angleRange is
                 // how checkMirror and runMirror tell a scan over angles from one over energies.
                 o.angleRange = v;
                 o.angles = {r->from, r->step, r->count, r->last};
                 return {};
             }});
    cli.add({"--roughness", "A", group, "rms roughness of every interface, A (default 0)",
             [&o](const std::string& v) -> std::string {
                 const auto x = parseReal(v);
                 // Written as !(x >= 0) so that NaN is refused as well; x < 0 would let it
                 // through. The upper bound also stops infinity.
                 if (!x || !(*x >= 0) || *x > 1e4)
                     return "--roughness must be a number of A from 0 to 10000: " + quotedText(v);
                 o.roughnessA = *x;
                 return {};
             }});
    cli.add({"--polarization", "s|p|unpolarized", group, "of the beam (default s)",
             [&o](const std::string& v) -> std::string {
                 // The parser throws, while an option's callback must answer with a message, so
                 // the exception is turned into one here. Without this option the field stays
                 // unset, and the runs take s.
                 try {
                     o.polarization = parsePolarization(v);
                 } catch (const OpticsError& e) {
                     return "--polarization: " + std::string(e.what());
                 }
                 return {};
             }});
    cli.add({"--monochromator", "CRYSTAL", group,
             "a crystal's reflection at each energy (Si111, Si311, Ge220,\n"
             "diamond111): Bragg angle, Darwin width, bandwidth, peak and\n"
             "integrated reflectivity; --temperature K (default 295, 0: B = 0)",
             text(o.monochromator)});
}

// The order matters: the angle options are settled first, then the format and the points, then the
// layers are parsed, and last every energy is tested. runMirror relies on the outcome: either an
// angle or a range is there, and `resolved` is set.
std::string checkMirror(CalcOptions& opt, const ParseNotes& notes) {
    MirrorOptions& o = opt.mirror;
    const bool multilayer = !o.multilayer.empty() || opt.mode == CalcMode::Multilayer;
    const std::string mode = multilayer ? "--multilayer" : "--mirror";
    const bool overAngle = !o.angleRange.empty();
    if (overAngle && o.angleMrad) return "give either --angle or --angle-range, not both";
    // runMirror dereferences angleMrad when there is no range, so one of the two must be present
    // from here on.
    if (!overAngle && !o.angleMrad)
        return mode + " needs --angle MRAD (over energies) or --angle-range FROM:TO:STEP";
    if (std::string f = checkOpticsFormat(opt, notes, mode); !f.empty()) return f;
    // Over angles the points are not scanned: runMirror reads only the first, so further energies
    // would be dropped without a word.
    if (overAngle && opt.points.size() != 1)
        return "--angle-range takes one --energy or --wavelength (" +
               std::to_string(opt.points.size()) + " given)";
    try {
        o.resolved = multilayer
                         ? parseMultilayer(o.multilayer, o.substrate, o.capping, o.roughnessA)
                         : parseMirror(o.mirror, o.roughnessA);
    } catch (const OpticsError& e) {
        return mode + ": " + e.what();
    }
    return checkEnergies(opt, [](double kev) { return opticsEnergyRefusal(kev); });
}

std::string checkMonochromator(CalcOptions& opt, const ParseNotes& notes) {
    if (std::string f = checkOpticsFormat(opt, notes, "--monochromator"); !f.empty()) return f;
    MirrorOptions& o = opt.mirror;
    try {
        // Kept in the options because runMonochromator dereferences it without parsing the name
        // again.
        o.reflection = parseReflection(o.monochromator);
    } catch (const OpticsError& e) {
        return "--monochromator: " + std::string(e.what());
    }
    const ReflectionName& r = *o.reflection;
    // Tested before the energies, since a reflection that the structure forbids is no use at any
    // of them.
    if (std::string why = forbiddenReflection(*r.crystal, r.h, r.k, r.l); !why.empty())
        return "--monochromator: " + why;
    // The option's name is put only before a real message: an empty string means "accepted", and a
    // prefix would turn it into a refusal. The captured reference is good because checkEnergies
    // calls the function before it returns.
    return checkEnergies(opt, [&r](double kev) {
        const std::string why = braggRefusal(*r.crystal, r.h, r.k, r.l, kev);
        return why.empty() ? why : "--monochromator: " + why;
    });
}

// Does nothing unless --bandwidth asks for a width computed from a crystal. Otherwise it checks
// the reflection and the points, then leaves in the curve a function from energy to relative
// bandwidth. It has to run before anything calls relativeAt.
std::string resolveCrystalBandwidth(CalcOptions& opt) {
    if (!opt.bandwidth || opt.bandwidth->kind != Bandwidth::Kind::computed) return {};
    BandwidthCurve& curve = *opt.bandwidth->curve;
    try {
        const ReflectionName r = parseReflection(curve.name);
        if (std::string why = forbiddenReflection(*r.crystal, r.h, r.k, r.l); !why.empty())
            return "--bandwidth: " + why;
        // Shared ownership, because the function stored below outlives this call.
        auto elements = std::make_shared<ElementCache>(opticsDataFiles(opt));
        auto crystal =
            std::make_shared<const MonochromatorCrystal>(*r.crystal, r.h, r.k, r.l, *elements);
        // Holds for the run's own points only. Energies that arise later, such as those of edges,
        // are not covered, which is why the function below has a floor.
        if (std::string why =
                checkEnergies(opt, [&crystal](double kev) { return crystal->energyRefusal(kev); });
            !why.empty())
            return "--bandwidth: " + why;
        // An edge below the reflection's lowest energy, broadened for a point above it, takes
        // the width just above that energy (the curve goes to 0 there, as tan θ_B grows).
        const double floor = crystal->minKev() * (1 + 1e-6);
        // The cache is captured although the body never names it, so that it lives as long as the
        // crystal built from it. With a lowest energy of 2 keV the floor is 2.000002 keV, and a
        // request at 1.9 keV gets the width there. Polarization and temperature are fixed here;
        // --polarization and --temperature have no effect on this width.
        curve.relativeAt = [elements, crystal, floor](double kev) {
            return crystal->doubleCrystalBandwidth(std::max(kev, floor), Polarization::S,
                                                   kRoomTemperatureK);
        };
    } catch (const OpticsError& e) {
        return "--bandwidth: " + std::string(e.what());
    }
    return {};
}

// Needs the options as checkMirror left them. Whatever fails while the mirror is built is reported
// on `err` with status 1 before a byte of the table is written.
int runMirror(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const MirrorOptions& o = opt.mirror;
    // Declared before the mirror and so destroyed after it: the mirror is built from this cache.
    ElementCache elements(opticsDataFiles(opt));
    // An optional lets the construction happen inside the try block and the object be used after
    // it.
    std::optional<MirrorReflectivity> mirror;
    try {
        mirror.emplace(*o.resolved, elements);
    } catch (const std::exception& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
    const Polarization pol = o.polarization.value_or(Polarization::S);
    // The order of these names is the order in which `compute` fills each row; change both
    // together.
    const OpticsColumns columns(opt, {"energy_keV", "wavelength_A", "angle_mrad", "reflectivity"});
    std::string head;
    if (opt.format == ExportFormat::Json)
        head = opticsJsonHead(opt,
                              mirrorJson(*o.resolved) + "  \"polarization\": " +
                                  jsonString(polarizationName(pol)) + ",\n",
                              "\"energy_keV\": \"keV\", \"wavelength_A\": \"angstrom\", "
                              "\"angle_mrad\": \"grazing angle, mrad\", \"reflectivity\": "
                              "\"specular, fraction of the incident intensity\"");
    else
        head = opticsCommentHead(
            opt, mirrorText(*o.resolved) + "; polarization " + polarizationName(pol));
    const bool overAngle = !o.angleRange.empty();
    double kev0 = 0, wl0 = 0;
    // The one energy of an angle scan, with its wavelength; every row repeats the pair.
    if (overAngle) opt.points.fill(0, 1, &wl0, &kev0);
    // Fills rows [first, first + n) from those two numbers alone, so a row does not depend on how
    // the table is cut into pieces.
    auto compute = [&](std::size_t first, std::size_t n, std::vector<double>& values) {
        // Each vector starts at the value that holds for the whole scan. The branch below then
        // overwrites what varies: the angles in one case, the wavelengths and energies in the
        // other.
        std::vector<double> wl(n, wl0), kev(n, kev0), mrad(n, o.angleMrad.value_or(0)), r(n);
        if (overAngle) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t k = first + i;
                // The angle is worked out from the row's index in the whole scan, not by adding
                // steps, so rounding does not pile up. The last one is taken as stored: from 0 in
                // steps of 0.1, the product 3 × 0.1 gives 0.30000000000000004 in doubles, where a
                // stored end of 0.3 stays 0.3.
                mrad[i] = k + 1 == o.angles.count
                              ? o.angles.last
                              : o.angles.from + static_cast<double>(k) * o.angles.step;
            }
            mirror->overAngle(kev0, mrad, pol, r);
        } else {
            opt.points.fill(first, n, wl.data(), kev.data());
            mirror->overEnergy(kev, *o.angleMrad, pol, r);
        }
        // Values lie row after row: with four columns, row 1 takes places 4 to 7.
        values.resize(n * columns.size());
        for (std::size_t i = 0; i < n; ++i) {
            double* v = values.data() + i * columns.size();
            v[0] = kev[i], v[1] = wl[i], v[2] = mrad[i], v[3] = r[i];
        }
    };
    // The number of rows is that of the angles or of the points, whichever is scanned.
    return writeOpticsRows(opt, head, columns, compute, out, err,
                           overAngle ? o.angles.count : opt.points.size());
}

// Needs the reflection that checkMonochromator stored; the energies it could not diffract were
// refused there. The crystal is built first, so a failure leaves `out` empty, and the cache is
// declared ahead of it to outlive it.
int runMonochromator(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const MirrorOptions& o = opt.mirror;
    ElementCache elements(opticsDataFiles(opt));
    std::optional<MonochromatorCrystal> crystal;
    const ReflectionName& r = *o.reflection;
    try {
        crystal.emplace(*r.crystal, r.h, r.k, r.l, elements);
    } catch (const std::exception& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
    const Polarization pol = o.polarization.value_or(Polarization::S);
    // The default applies only when no temperature was given: a 0 from the user is kept as 0.
    const double temperature = opt.optics.temperatureK.value_or(kRoomTemperatureK);
    const OpticsColumns columns(opt, {"energy_keV", "wavelength_A", "bragg_angle_deg",
                                      "darwin_width_urad", "energy_width_eV", "relative_bandwidth",
                                      "peak_reflectivity", "integrated_reflectivity_urad"});
    std::string head;
    if (opt.format == ExportFormat::Json)
        head = opticsJsonHead(
            opt,
            "  \"reflection\": " + jsonString(crystal->reflectionName()) +
                ",\n  \"lattice_constant_A\": " + jsonNumber(r.crystal->latticeA) +
                ",\n  \"temperature_K\": " + jsonNumber(temperature) +
                ",\n  \"polarization\": " + jsonString(polarizationName(pol)) + ",\n",
            "\"energy_keV\": \"keV\", \"wavelength_A\": \"angstrom\", \"bragg_angle_deg\": "
            "\"degrees\", \"darwin_width_urad\": \"FWHM of the rocking curve, microradians\", "
            "\"energy_width_eV\": \"FWHM in energy, eV\", \"relative_bandwidth\": \"dE/E\", "
            "\"integrated_reflectivity_urad\": \"microradians\"");
    else
        head = opticsCommentHead(opt, "monochromator: " + crystal->reflectionName() +
                                          ", thick perfect crystal, symmetric Bragg case, " +
                                          generalNumber(temperature, 6) + " K, polarization " +
                                          polarizationName(pol));
    // Works row by row, as each energy has its own Bragg angle and widths, whereas runMirror hands
    // over a piece at once.
    auto compute = [&](std::size_t first, std::size_t n, std::vector<double>& values) {
        std::vector<double> wl(n), kev(n);
        opt.points.fill(first, n, wl.data(), kev.data());
        values.resize(n * columns.size());
        for (std::size_t i = 0; i < n; ++i) {
            const CrystalValues c = crystal->at(kev[i], pol, temperature);
            // Eight values in the order of the column names above. The copy writes them all from i
            // × 8, so a value added here without its column would run into the next row.
            const double row[] = {kev[i],
                                  wl[i],
                                  c.braggDeg,
                                  c.darwinWidthUrad,
                                  c.energyWidthEv,
                                  c.relativeBandwidth,
                                  c.peakReflectivity,
                                  c.integratedUrad};
            std::copy(std::begin(row), std::end(row), values.begin() + i * columns.size());
        }
    };
    return writeOpticsRows(opt, head, columns, compute, out, err, opt.points.size());
}

}  // namespace zarvel
