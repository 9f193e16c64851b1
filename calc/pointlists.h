// Energies and wavelengths for zarvel-calc from a file, a stream or a range.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <stdexcept>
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

/// Numbers of a file up to which readNumberChunks holds them (8 MB); a regular file with more
/// is read again where its numbers are needed (NumberFile), so that 10^7 of them do not
/// take 80 MB. Standard input and pipes are held whole: 8 bytes a number.
inline constexpr std::size_t kHeldNumbersMax = 1'000'000;

/// Numbers between two recorded offsets of a NumberFile.
inline constexpr std::size_t kNumberFileStride = 2048;

/// Thrown when a NumberFile no longer holds the numbers it held when it was first read.
struct NumberFileChanged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The numbers of a regular file, not held: the byte offset of the line of every
/// kNumberFileStride-th number, so that any run of them is read again from the file.
class NumberFile {
  public:
    NumberFile(std::string path, std::string shownName)
        : m_path(std::move(path)), m_shown(std::move(shownName)) {}
    std::size_t size() const { return m_count; }
    /// Numbers [first, first + n) into `out`; throws NumberFileChanged when the file no
    /// longer holds them.
    void read(std::size_t first, std::size_t n, double* out) const;

  private:
    friend std::optional<std::vector<std::vector<double>>> readNumberChunks(
        std::istream&, const std::string&, const std::string&, const ValueCheck&, std::size_t,
        std::string&, NumberFile*);
    std::string m_path, m_shown;
    std::vector<std::uint64_t> m_offsets;
    std::size_t m_count = 0;
};

/// readNumberLines in chunks of kNumberChunk values (the last one shorter), so that a long
/// file is held without the copies and spare room of one growing array. With `file` (for
/// a regular file opened at its start) the offsets are recorded in it as the numbers are
/// checked, and past kHeldNumbersMax numbers none is held: the result is then empty and
/// `file` holds them all.
std::optional<std::vector<std::vector<double>>> readNumberChunks(
    std::istream& in, const std::string& name, const std::string& what, const ValueCheck& check,
    std::size_t limit, std::string& error, NumberFile* file = nullptr);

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
