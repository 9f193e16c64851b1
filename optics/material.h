// A material of the beam's path: a name of the table or a formula, with its density.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crystal/formula.h"
#include "optics/materialtable.h"
#include "optics/opticserror.h"

namespace zarvel {

/// The pressures and temperatures a gas takes: from a near vacuum to a gas bottle's, from
/// liquid helium's to a flame's. Every density they give is finite and positive.
inline constexpr double kMinPressureBar = 1e-6, kMaxPressureBar = 1000;  ///< bar
inline constexpr double kMinTemperatureK = 1, kMaxTemperatureK = 10000;  ///< K

/// What a user names: a material of the table (case-insensitive) or a formula, and what
/// overrides or completes the table's density.
struct MaterialRequest {
    std::string text;                    ///< "kapton", "air", "SiO2", "Cd0.9Zn0.1Te"
    std::optional<double> density;       ///< g/cm³, in place of the table's
    std::optional<double> pressureBar;   ///< a gas's pressure, bar
    std::optional<double> temperatureK;  ///< a gas's temperature, K
};

/// A material resolved: formula, molar mass and density.
struct Material {
    std::string name;  ///< the table's name, or the formula as given
    Formula formula;
    MaterialState state = MaterialState::Solid;
    double density = 0;                  ///< g/cm³
    double molarMass = 0;                ///< g/mol of one formula unit
    std::string densitySource;           ///< the table's source, "given", or "ideal gas"
    std::optional<double> pressureBar;   ///< a gas's, bar
    std::optional<double> temperatureK;  ///< a gas's, K
    /// Formula units per cm³: ρ·N_A / M.
    double unitsPerCm3() const;
};

/// Resolves `request`. A table name or alias matches as written, else case-insensitively
/// when `text` is no formula ("sio2", "KAPTON"), so that "NI" stays a formula. A
/// formula needs a density, or a pressure or temperature (an ideal gas; 1.01325 bar and
/// 293.15 K complete it). A gas of the table takes a pressure and a temperature and scales
/// as an ideal gas; a density given replaces the table's. Throws OpticsError: a text that is
/// no name and no formula (with the close names of the table), a formula without a density,
/// a pressure for a solid, values out of range.
Material resolveMaterial(const MaterialRequest& request);

/// Up to five names of the table close to `text` (case-insensitive: a prefix, or at most two
/// letters changed), in the table's order.
std::vector<std::string> closeMaterialNames(const std::string& text);

/// Molar mass of `f`, g/mol (D and T at their own masses); throws OpticsError for an element
/// without an atomic weight.
double molarMass(const Formula& f);

}  // namespace zarvel
