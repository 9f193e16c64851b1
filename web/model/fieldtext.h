// The page's typed numbers: a finite number or the one message of a text that is none.
#pragma once

#include <optional>
#include <string>

namespace zarvel {

/// A typed number that is finite (a decimal comma reads as a point): "inf" and "nan" are no
/// numbers here, as zarvel-calc says ("not a number for energy: 'inf'").
std::optional<double> finiteNumber(const std::string& text);

/// "Not a number: 'abc'".
std::string notANumber(const std::string& text);

}  // namespace zarvel
