// The Curves window's range: energy or wavelength axis, limits, presets, zoom and pan.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zarvel {

/// What the horizontal axis shows: photon energy (keV) or wavelength (Å).
enum class Axis { Energy, Wavelength };

/// Lowest and highest energy a range may reach, keV (the data's accurate range).
inline constexpr double kRangeMinKeV = 1.0;
inline constexpr double kRangeMaxKeV = 200.0;
/// Narrowest range, keV: 10 eV, a few times a monochromator's bandwidth at 10 keV.
inline constexpr double kRangeMinWidthKeV = 0.01;

/// Wavelength of a photon of `keV` keV, Å (and the energy of a wavelength in Å, keV).
double wavelengthOfKeV(double keV);
double keVOfWavelength(double angstrom);
/// The value on `axis` of the energy `keV` (keV or Å), and the energy of an axis value.
double axisValue(Axis axis, double keV);
double keVOfAxisValue(Axis axis, double value);

/// An energy range, keV, with kRangeMinKeV <= fromKeV < toKeV <= kRangeMaxKeV.
struct EnergyRange {
    double fromKeV = 0;
    double toKeV = 0;
    friend bool operator==(const EnergyRange&, const EnergyRange&) = default;
};

/// The energy (keV) of one axis value, or the message saying what is wrong with it
/// (as checkedRange words it).
std::variant<double, std::string> checkedValue(Axis axis, double v);

/// The range between two axis values in either order, or a message saying what is wrong:
/// a value that is not a finite number, outside 1–200 keV (0.062–12.4 Å), or a range
/// narrower than 10 eV.
std::variant<EnergyRange, std::string> checkedRange(Axis axis, double a, double b);

/// The same from typed text; a decimal comma reads as a point ("1,54").
std::variant<EnergyRange, std::string> parseRange(Axis axis, std::string_view from,
                                                  std::string_view to);

/// A typed number: optional blanks, a decimal comma or point; nullopt if not a number.
std::optional<double> parseNumber(std::string_view text);

/// The main window's range, 0.16–3.0 Å (4.13–77.5 keV).
EnergyRange mainWindowRange();

/// The preset around an edge at `edgeKeV`: ±max(50 eV, 1 % of the edge energy), within
/// 1–200 keV.
EnergyRange rangeAroundEdge(double edgeKeV);

/// The range around an edge that also shows the remote at `remoteKeV` above it, with a tenth
/// of the range to spare beyond the remote, within 1–200 keV.
EnergyRange rangeAroundPlan(double edgeKeV, double remoteKeV);

/// `r` scaled by `factor` (< 1 zooms in) about the axis value `centre`, in axis units, so
/// the point under the mouse stays put; held within 1–200 keV and at least 10 eV wide.
EnergyRange zoomedRange(const EnergyRange& r, Axis axis, double centre, double factor);

/// `r` moved by `fraction` of its width along `axis` (positive: towards larger axis values),
/// stopping at 1 or 200 keV with its width kept.
EnergyRange pannedRange(const EnergyRange& r, Axis axis, double fraction);

/// The plot's steps, the Curves window's and the page's: a wheel notch, + or a zoom button
/// scales the range by kZoomStep (- and zoom out by its inverse); Left and Right pan a tenth
/// of it, with Shift a half.
inline constexpr double kZoomStep = 0.8;
inline constexpr double kPanStep = 0.1;
inline constexpr double kPanStepShift = 0.5;

}  // namespace zarvel
