// Reading energies and wavelengths one a line, and expanding ranges.
#include "calc/pointlists.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "element/numbers.h"
#include "element/numbertext.h"
#include "element/quoting.h"

namespace zarvel {

std::string shortestText(double v) {
    char buf[32];
    auto r = writeShortest(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<std::vector<double>> readNumberLines(std::istream& in, const std::string& name,
                                                   const std::string& what, const ValueCheck& check,
                                                   std::size_t limit, std::string& error) {
    auto chunks = readNumberChunks(in, name, what, check, limit, error);
    if (!chunks) return std::nullopt;
    std::vector<double> values;
    for (const auto& c : *chunks) values.insert(values.end(), c.begin(), c.end());
    return values;
}

namespace {

// The number of one line, `#` comments and blanks left out: nothing for a line without one,
// else parseReal's result (which may be empty for a bad text).
bool lineNumber(std::string_view& s) {
    if (auto hash = s.find('#'); hash != std::string_view::npos) s = s.substr(0, hash);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return !s.empty();
}

}  // namespace

void NumberFile::read(std::size_t first, std::size_t n, double* out) const {
    if (n == 0) return;
    const auto changed = [&] {
        return NumberFileChanged(m_shown + " changed while zarvel-calc read it");
    };
    if (first + n > m_count) throw changed();
    std::ifstream in(m_path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(m_offsets[first / kNumberFileStride]));
    std::size_t skip = first % kNumberFileStride, done = 0;
    std::vector<char> buf(kMaxLineLength + 2);
    while (done < n) {
        in.getline(buf.data(), static_cast<std::streamsize>(buf.size()));
        const std::size_t read = static_cast<std::size_t>(in.gcount());
        if (in.bad() || (read == 0 && in.eof())) throw changed();
        const std::size_t stored = in.fail() || in.eof() ? read : read - 1;
        if (in.fail() && !in.eof()) throw changed();  // a line longer than any it had
        std::string_view s(buf.data(), stored);
        if (lineNumber(s)) {
            if (skip > 0) {
                --skip;
            } else {
                const auto v = parseReal(s);
                if (!v || !std::isfinite(*v)) throw changed();
                out[done++] = *v;
            }
        }
        if (in.eof() && done < n) throw changed();
    }
}

std::optional<std::vector<std::vector<double>>> readNumberChunks(
    std::istream& in, const std::string& name, const std::string& what, const ValueCheck& check,
    std::size_t limit, std::string& error, NumberFile* file) {
    const std::string source =
        name == "-" ? std::string("standard input") : shownText(name, kShownPathChars);
    std::vector<std::vector<double>> chunks;
    std::size_t count = 0;
    // Room for one byte more than a line may hold: a longer line is refused once that byte
    // is read, without reading the rest of it.
    std::vector<char> buf(kMaxLineLength + 2);
    std::uint64_t lineStart = 0;  // byte offset of the line being read
    for (long n = 1;; ++n) {
        in.getline(buf.data(), static_cast<std::streamsize>(buf.size()));
        const std::size_t read = static_cast<std::size_t>(in.gcount());
        if (in.bad()) break;
        if (read == 0 && in.eof()) break;
        // The line end is counted by gcount but not stored; a line cut at the buffer's end
        // (failbit) or at the end of the input has none.
        const std::size_t stored = in.fail() || in.eof() ? read : read - 1;
        std::string_view s(buf.data(), stored);
        auto where = [&] { return source + " line " + std::to_string(n) + ": "; };
        if (stored > kMaxLineLength) {
            error = where() + "longer than " + std::to_string(kMaxLineLength) +
                    " characters: " + quotedText(s);
            return std::nullopt;
        }
        if (lineNumber(s)) {
            auto v = parseReal(s);
            if (!v || !std::isfinite(*v)) {
                error = where() + "not a number for " + what + ": " + quotedText(s);
                return std::nullopt;
            }
            if (std::string e = check(*v, s); !e.empty()) {
                error = where() + e;
                return std::nullopt;
            }
            if (count >= limit) {
                error = where() + "more than " + std::to_string(kMaxPoints) +
                        " energies and wavelengths in all";
                return std::nullopt;
            }
            if (file && count % kNumberFileStride == 0) file->m_offsets.push_back(lineStart);
            if (file && count == kHeldNumbersMax) chunks = {};  // read again where needed
            if (!file || count < kHeldNumbersMax) {
                if (chunks.empty() || chunks.back().size() == kNumberChunk) {
                    chunks.emplace_back();
                    chunks.back().reserve(kNumberChunk);
                }
                chunks.back().push_back(*v);
            }
            ++count;
        }
        lineStart += read;
        if (in.eof()) break;
    }
    if (file) {
        file->m_count = count;
        if (count <= kHeldNumbersMax) file->m_offsets.clear();
    }
    if (in.bad()) {
        error = "cannot read " + source;
        return std::nullopt;
    }
    if (count == 0) {
        error = "no " + std::string(what == "energy" ? "energies" : what + "s") + " in " + source;
        return std::nullopt;
    }
    return chunks;
}

std::optional<RangeText> parseRangeText(const std::string& text, const std::string& what,
                                        std::string& error) {
    const auto c1 = text.find(':');
    const auto c2 = c1 == std::string::npos ? c1 : text.find(':', c1 + 1);
    if (c2 == std::string::npos || text.find(':', c2 + 1) != std::string::npos) {
        error = what + " range must be FROM:TO:STEP: " + quotedText(text);
        return std::nullopt;
    }
    const std::string part[3] = {text.substr(0, c1), text.substr(c1 + 1, c2 - c1 - 1),
                                 text.substr(c2 + 1)};
    double v[3];
    for (int k = 0; k < 3; ++k) {
        auto x = parseReal(part[k]);
        if (!x || !std::isfinite(*x)) {
            error = "not a number in the " + what + " range: " + quotedText(part[k]);
            return std::nullopt;
        }
        v[k] = *x;
    }
    const RangeText r{v[0], v[1], v[2]};
    if (!(r.step > 0) || !(r.from <= r.to)) {
        error = what + " range needs STEP > 0 and FROM <= TO: " + quotedText(text);
        return std::nullopt;
    }
    return r;
}

std::optional<RangePoints> rangePoints(const RangeText& r, const std::string& text,
                                       const std::string& what, const ValueCheck& check,
                                       std::size_t limit, std::string& error) {
    const double from = r.from, to = r.to, step = r.step;
    const double steps = std::floor((to - from) / step + kRangeTolerance);
    if (!(steps < static_cast<double>(limit))) {
        error = what + " range " + quotedText(text) + " has more than " +
                std::to_string(kMaxPoints) + " points in all";
        return std::nullopt;
    }
    RangePoints points{from, step, static_cast<std::size_t>(steps) + 1, 0};
    points.last = from + static_cast<double>(points.count - 1) * step;
    // TO is included within rounding: a last point that rounding put within the tolerance
    // of TO (either side) is TO itself, so that 0.1:10000:0.1 ends at 10000, not above it.
    if (points.count > 1 && std::fabs(points.last - to) <= kRangeTolerance * step) points.last = to;
    // The values ascend: the first and the last decide every check.
    for (double x : {points[0], points.last}) {
        if (std::string e = check(x, shortestText(x)); !e.empty()) {
            error = e + " (in the range " + text + ")";
            return std::nullopt;
        }
    }
    return points;
}

std::optional<RangePoints> parseRange(const std::string& text, const std::string& what,
                                      const ValueCheck& check, std::size_t limit,
                                      std::string& error) {
    const auto r = parseRangeText(text, what, error);
    if (!r) return std::nullopt;
    return rangePoints(*r, text, what, check, limit, error);
}

}  // namespace zarvel
