// The error of the beam-path calculations: input they cannot use, as one line.
#pragma once

#include <stdexcept>

namespace zarvel {

/// A material, layer, thickness or energy the calculations cannot use. The message is one
/// line that names the bad part ("layer 2 (air:30xm): unknown unit 'xm' ...").
class OpticsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace zarvel
