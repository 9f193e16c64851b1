// Which of a photon's wavelength and energy the user gave: outputs print that one as given.
#pragma once

namespace zarvel {

/// The quantity typed or asked for; the other follows from it by h·c. Outputs write the given
/// one as the shortest text that reads back as the same double, a derived one to six
/// significant digits.
enum class Given {
    Wavelength,
    Energy,
    Neither,  ///< both derived (a scroll bar's position, a click on a plot)
};

}  // namespace zarvel
