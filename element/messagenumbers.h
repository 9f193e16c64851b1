// Numbers in one-line messages: short whatever their size, and never contradicting the
// value a limit is set against.
#pragma once

#include <string>

namespace zarvel {

/// `v` in at most 6 significant digits, as printf's %g: "50", "0.00123984", "1e+308".
std::string messageNumber(double v);

/// `v` with `decimals` decimals (%.*f), as a message gives energies in eV ("12658.0"), while
/// that is at most 15 digits before the point; a larger value as messageNumber ("1e+308"),
/// never in hundreds of digits.
std::string messageFixed(double v, int decimals);

/// A value that was refused, in the shortest text that reads back as it: "50.000001",
/// "800.0000001", "1e+308"; so that it never prints as the limit it broke.
std::string messageValue(double v);

/// The limit `bound` of a message refusing `value`: 6 significant digits as %g, or as many
/// more (up to 17) as it takes for the text to lie on the same side of `value` as `bound`
/// itself: the lower limit 0.0012398419843 beside 0.00123984 is "0.00123984198", not
/// "0.00123984". Equal to `value`, the text is `bound` exactly.
std::string boundNumber(double bound, double value);

}  // namespace zarvel
