// The computation's input range: its ends as the messages and the documentation give them.
#include "dispersion/inputlimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "element/messagenumbers.h"

namespace zarvel {
namespace {

// The wavelength range is the energy range's, end for end, to the last bit: a wavelength
// limit is accepted and the double beyond it refused.
TEST(InputLimits, WavelengthRangeIsTheEnergyRange) {
    EXPECT_TRUE(pointAccepted(PointKind::Wavelength, kMinWavelength));
    EXPECT_TRUE(pointAccepted(PointKind::Wavelength, kMaxWavelength));
    EXPECT_FALSE(pointAccepted(PointKind::Wavelength, std::nextafter(kMinWavelength, 0.0)));
    EXPECT_FALSE(pointAccepted(PointKind::Wavelength, std::nextafter(kMaxWavelength, 1e9)));
}

// docs/file-formats.md states the range the code enforces, in the shortest text of each
// limit (it once gave 0.00123976 to 12 397.6 Å, of an older h·c).
TEST(InputLimits, FileFormatsDocumentStatesTheEnforcedRange) {
    std::ifstream in(std::string(ZARVEL_SOURCE_DIR) + "/docs/file-formats.md");
    ASSERT_TRUE(in) << "docs/file-formats.md";
    std::string doc(std::istreambuf_iterator<char>(in), {});
    for (std::size_t at; (at = doc.find('\n')) != std::string::npos;) doc[at] = ' ';
    const std::string range = "each energy from " + messageValue(kMinKev) + " to " +
                              messageValue(kMaxKev) + " keV, each wavelength from " +
                              messageValue(kMinWavelength) + " to " + messageValue(kMaxWavelength) +
                              " Å";
    EXPECT_NE(doc.find(range), std::string::npos) << range;
}

}  // namespace
}  // namespace zarvel
