// The beamline's energy bandwidth: relative, absolute in eV, or none.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvel {

/// A broadening request that cannot be met: a bad bandwidth text or value. One line for the
/// user.
class BroadenError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

/// Relative bandwidth ΔE/E (FWHM) of a Si(111) double-crystal monochromator: its intrinsic
/// (Darwin) resolution, 1.3e-4, 1.7 eV at 12.66 keV.
inline constexpr double kSi111Bandwidth = 1.3e-4;
/// The same as a bandwidth field shows it at first.
inline constexpr char kSi111BandwidthText[] = "1.3e-4";
/// Largest accepted relative bandwidth (1 %, a wide multilayer) and absolute one, eV.
inline constexpr double kMaxRelativeBandwidth = 1e-2;
inline constexpr double kMaxBandwidthEv = 50;

/// The Gaussian energy spread of the incident beam, given as its full width at half maximum.
struct Bandwidth {
    enum class Kind { none, relative, absolute };
    Kind kind = Kind::relative;
    double value = kSi111Bandwidth;  ///< ΔE/E for relative, ΔE in eV for absolute

    static Bandwidth none() { return {Kind::none, 0}; }
    /// Throws BroadenError outside (0, kMaxRelativeBandwidth].
    static Bandwidth relative(double deltaEOverE);
    /// Throws BroadenError outside (0, kMaxBandwidthEv].
    static Bandwidth absoluteEv(double fwhmEv);

    /// FWHM at the photon energy `keV`, eV (0 for none).
    double fwhmEv(double keV) const;
    /// Standard deviation of the Gaussian at `keV`, eV: FWHM / (2 √(2 ln 2)).
    double sigmaEv(double keV) const;
    /// "1.3e-4 (relative)", "1.7 eV", "none".
    std::string text() const;
};

/// Reads a bandwidth as the front ends take it: "none", a relative value ("1.3e-4") or an
/// absolute one in eV ("1.7eV", "1.7 eV"). Throws BroadenError with a one-line message.
Bandwidth parseBandwidth(std::string_view text);

}  // namespace zarvel
