// The table of common materials built into the program (data/MATERIALS.TSV).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

/// Solid, liquid or gas: a gas's density follows its pressure and temperature.
enum class MaterialState { Solid, Liquid, Gas };

/// "solid", "liquid", "gas".
std::string_view stateName(MaterialState s);

/// Pressure and temperature at which the table gives a gas's density: 1 atm and 20 °C.
inline constexpr double kReferencePressureBar = 1.01325;
inline constexpr double kReferenceTemperatureK = 293.15;

/// One row of the table.
struct MaterialEntry {
    std::string name;                  ///< "kapton"
    std::vector<std::string> aliases;  ///< "polyimide", "Kapton HN", ...
    std::string formula;               ///< in the crystal calculator's grammar
    MaterialState state = MaterialState::Solid;
    double density = 0;         ///< g/cm³; a gas's at the reference pressure and temperature
    std::string densitySource;  ///< where the density comes from
};

/// The materials of the table, in its order.
class MaterialTable {
  public:
    /// Reads the text of a table file: '#' comment lines, "source<TAB>libraries", the header
    /// "name<TAB>aliases<TAB>formula<TAB>state<TAB>density_g_cm3<TAB>density_source", then one
    /// row per material. Throws DataFileError (106) naming `fileName`, the line and its text
    /// for anything else (a formula outside the grammar, a density that is not positive).
    static MaterialTable read(std::string_view text, const std::string& fileName);

    const std::string& source() const { return m_source; }
    const std::vector<MaterialEntry>& entries() const { return m_entries; }

  private:
    std::string m_source;
    std::vector<MaterialEntry> m_entries;
};

/// The table compiled into the program, read on first use.
const MaterialTable& builtInMaterialTable();

}  // namespace zarvel
