// zarvel-calc's mirror modes: the reflectivity of a mirror (--mirror) or a periodic
// multilayer (--multilayer) over energies at one angle or over angles at one energy, and a
// monochromator crystal's reflection (--monochromator) at each energy.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/commandline.h"
#include "optics/crystals.h"
#include "optics/reflectivity.h"

namespace zarvel {

struct CalcOptions;
struct ParseNotes;

/// What the mirror options noted; the checks resolve them.
struct MirrorOptions {
    std::string mirror;      ///< --mirror as given
    std::string multilayer;  ///< --multilayer as given
    std::string substrate = "Si";
    std::string capping;  ///< --capping MATERIAL:THICKNESS
    std::optional<double> angleMrad;
    std::string angleRange;  ///< --angle-range FROM:TO:STEP, mrad
    double roughnessA = 0;
    std::optional<Polarization> polarization;  ///< default s
    std::string monochromator;                 ///< --monochromator as given
    std::optional<Mirror> resolved;            ///< of --mirror or --multilayer
    std::optional<ReflectionName> reflection;  ///< of --monochromator
    struct {
        double from = 0, step = 0;
        std::size_t count = 0;
        double last = 0;
    } angles;  ///< of --angle-range
};

/// Adds --mirror, --multilayer, --substrate, --capping, --angle, --angle-range, --roughness,
/// --polarization and --monochromator to `cli`.
void addMirrorOptions(CommandLine& cli, CalcOptions& opt);

/// The checks of --mirror, --multilayer and --monochromator (calcmodes.h).
std::string checkMirror(CalcOptions& opt, const ParseNotes& notes);
std::string checkMonochromator(CalcOptions& opt, const ParseNotes& notes);

/// Sets the curve of a computed --bandwidth (a crystal's name, "Si111"): the double-crystal
/// bandwidth of that reflection at room temperature, σ, from the data of opt.dataDir (known
/// only once the run's data folder is). The message of a bad name or of a point without a
/// Bragg condition, else empty.
std::string resolveCrystalBandwidth(CalcOptions& opt);

/// The runs, on the batch path of the beam-path modes (opticsrows.h).
int runMirror(const CalcOptions& opt, std::ostream& out, std::ostream& err);
int runMonochromator(const CalcOptions& opt, std::ostream& out, std::ostream& err);

}  // namespace zarvel
