// The beamline's energy bandwidth: relative, absolute in eV, or none.
#pragma once

#include <functional>
#include <memory>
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

/// A relative bandwidth that changes with the energy: a monochromator crystal's computed
/// ΔE/E, named as the user gave it ("Si111"). `relativeAt` is set once the data it needs are
/// known (zarvel-calc's data folder), before any width is asked; it may throw BroadenError
/// (no Bragg condition at that energy).
struct BandwidthCurve {
    std::string name;
    std::function<double(double keV)> relativeAt;
};

/// The Gaussian energy spread of the incident beam, given as its full width at half maximum.
struct Bandwidth {
    enum class Kind { none, relative, absolute, computed };
    Kind kind = Kind::relative;
    double value = kSi111Bandwidth;         ///< ΔE/E for relative, ΔE in eV for absolute
    std::shared_ptr<BandwidthCurve> curve;  ///< of computed, shared by the copies

    static Bandwidth none() { return {Kind::none, 0, nullptr}; }
    /// Throws BroadenError outside (0, kMaxRelativeBandwidth].
    static Bandwidth relative(double deltaEOverE);
    /// Throws BroadenError outside (0, kMaxBandwidthEv].
    static Bandwidth absoluteEv(double fwhmEv);
    /// ΔE/E of `curve` at each energy.
    static Bandwidth computed(std::shared_ptr<BandwidthCurve> curve);

    /// FWHM at the photon energy `keV`, eV (0 for none).
    double fwhmEv(double keV) const;
    /// Standard deviation of the Gaussian at `keV`, eV: FWHM / (2 √(2 ln 2)).
    double sigmaEv(double keV) const;
    /// "1.3e-4 (relative)", "1.7 eV", "none", "Si111 (computed)".
    std::string text() const;
};

/// Reads a bandwidth as the front ends take it: "none", a relative value ("1.3e-4") or an
/// absolute one in eV ("1.7eV", "1.7 eV"); with `crystalNames`, also a name of letters then
/// digits ("Si111", "diamond111"): a computed bandwidth whose curve the front end then sets
/// (zarvel-calc, which computes the crystal's). Throws BroadenError with a one-line message.
Bandwidth parseBandwidth(std::string_view text, bool crystalNames = false);

}  // namespace zarvel
