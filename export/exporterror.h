// The one error of the export module: a request that no format can write.
#pragma once

#include <stdexcept>

namespace zarvel {

/// Input an export cannot turn into text: a missing element, several wavelengths for a
/// single-wavelength format, a bad wavelength range. The message is one line for the user.
class ExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zarvel
