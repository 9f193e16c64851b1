// Energies and wavelengths for zarvel-calc from a file, a stream or a range.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "calc/calcpoints.h"

namespace zarvel {

/// At most this many energies and wavelengths in one run, from every source together
/// (80 MB of wavelengths).
inline constexpr std::size_t kMaxPoints = 10'000'000;

/// Longest line of an energy or wavelength file, in bytes: a longer one is refused as soon as
/// it passes this, without reading the rest of it.
inline constexpr std::size_t kMaxLineLength = 4096;

/// A range's TO is included when the last step reaches it within this fraction of a step.
inline constexpr double kRangeTolerance = 1e-9;

/// Checks one value (given as `text`): an empty result accepts it, else the message.
using ValueCheck = std::function<std::string(double value, std::string_view text)>;

/// The numbers of `in`, one a line; `#` starts a comment, blank lines are skipped, blanks
/// around a number are ignored. `name` names the source in messages ("-" is standard input).
/// Each value passes `check`. On a bad line (not a number, longer than kMaxLineLength), a
/// source without any number, or more than `limit` numbers, returns nothing and sets `error`
/// to one line ("FILE line N: not a number ...", quoting at most kQuotedChars characters).
std::optional<std::vector<double>> readNumberLines(std::istream& in, const std::string& name,
                                                   const std::string& what, const ValueCheck& check,
                                                   std::size_t limit, std::string& error);

/// Values readNumberChunks holds in one chunk.
inline constexpr std::size_t kNumberChunk = 65536;

/// readNumberLines in chunks of kNumberChunk values (the last one shorter), so that a long
/// file is held without the copies and spare room of one growing array.
std::optional<std::vector<std::vector<double>>> readNumberChunks(
    std::istream& in, const std::string& name, const std::string& what, const ValueCheck& check,
    std::size_t limit, std::string& error);

/// The three numbers of a range text "FROM:TO:STEP".
struct RangeText {
    double from = 0, to = 0, step = 0;
};

/// FROM, TO and STEP of `text` ("FROM:TO:STEP", finite, STEP > 0, FROM <= TO), or nothing
/// with `error` set; `what` names the quantity in messages ("energy", "wavelength").
std::optional<RangeText> parseRangeText(const std::string& text, const std::string& what,
                                        std::string& error);

/// The points FROM + i·STEP of `r` for i = 0, 1, ... while the value is at most TO (within
/// kRangeTolerance of a step; a last value that close to TO is TO); each value passes `check`.
/// More than `limit` values, or one that fails its check, gives nothing with `error` set
/// (quoting `text`). The values are not made here: the range's points are.
std::optional<RangePoints> rangePoints(const RangeText& r, const std::string& text,
                                       const std::string& what, const ValueCheck& check,
                                       std::size_t limit, std::string& error);

/// parseRangeText, then rangePoints.
std::optional<RangePoints> parseRange(const std::string& text, const std::string& what,
                                      const ValueCheck& check, std::size_t limit,
                                      std::string& error);

/// Shortest text that reads back as `v` (for values computed from a range).
std::string shortestText(double v);

}  // namespace zarvel
