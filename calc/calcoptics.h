// zarvel-calc's beam-path modes: a material's optical constants (--material) and the
// transmission of a stack of layers with a detector (--stack), on the batch path.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/commandline.h"
#include "optics/layers.h"

namespace zarvel {

struct CalcOptions;
struct ParseNotes;

/// What the beam-path options noted; the checks resolve the material and the layers.
struct OpticsOptions {
    std::string material;  ///< --material as given
    std::optional<double> pressureBar, temperatureK;
    std::string stack;     ///< --stack as given
    std::string detector;  ///< --detector as given
    bool harmonics = false;
    std::optional<Material> resolved;  ///< of --material
    std::vector<Layer> layers;         ///< of --stack
    std::optional<Layer> detectorLayer;
};

/// Adds the rows of --material, --pressure, --temperature, --stack, --detector and
/// --harmonics to `cli` (their group of the usage), each taking its value into `opt`.
void addOpticsOptions(CommandLine& cli, CalcOptions& opt);

/// The checks of --material and of --stack (calcmodes.h): a format of tsv, csv or json,
/// points within the materials' energies, the material or layers resolved.
std::string checkMaterial(CalcOptions& opt, const ParseNotes& notes);
std::string checkStack(CalcOptions& opt, const ParseNotes& notes);

/// The runs: one row per point, computed over opt.threads threads in tasks of points and
/// written in order; the bytes do not depend on the number of threads.
int runMaterial(const CalcOptions& opt, std::ostream& out, std::ostream& err);
int runStack(const CalcOptions& opt, std::ostream& out, std::ostream& err);

}  // namespace zarvel
