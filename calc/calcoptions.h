// Command line of zarvel-calc, the command-line companion of the Zarvel window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarvel {

struct CalcOptions {
    std::filesystem::path dataDir;    ///< empty: the working directory
    int precision = 6;                ///< significant digits
    std::vector<double> wavelengths;  ///< Å, in the order asked for
    std::vector<double> sthl;         ///< sin θ/λ in Å⁻¹; empty: no form-factor columns
    std::vector<int> atomicNumbers;   ///< in the order given
    bool help = false;
};

/// Parses the arguments (without the program name). On bad input returns nothing and sets
/// `error` to a one-line message.
std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text of --help.
std::string calcUsage();

/// The 541 wavelengths of the window's curves, 0.16 to 3.0 Å.
std::vector<double> gridWavelengths();

}  // namespace zarvel
