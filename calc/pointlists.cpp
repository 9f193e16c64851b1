// Reading energies and wavelengths one a line, and expanding ranges.
#include "calc/pointlists.h"

#include <charconv>
#include <cmath>

#include "element/numbers.h"
#include "element/numbertext.h"

namespace zarvel {

std::string shortestText(double v) {
    char buf[32];
    auto r = writeShortest(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::optional<std::vector<double>> readNumberLines(std::istream& in, const std::string& name,
                                                   const std::string& what, const ValueCheck& check,
                                                   std::size_t limit, std::string& error) {
    const std::string source = name == "-" ? std::string("standard input") : name;
    std::vector<double> values;
    std::string line;
    for (long n = 1; std::getline(in, line); ++n) {
        std::string_view s(line);
        if (auto hash = s.find('#'); hash != std::string_view::npos) s = s.substr(0, hash);
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        if (s.empty()) continue;
        auto where = [&] { return source + " line " + std::to_string(n) + ": "; };
        auto v = parseReal(s);
        if (!v || !std::isfinite(*v)) {
            error = where() + "not a number for " + what + ": '" + std::string(s) + "'";
            return std::nullopt;
        }
        if (std::string e = check(*v, s); !e.empty()) {
            error = where() + e;
            return std::nullopt;
        }
        if (values.size() >= limit) {
            error = where() + "more than " + std::to_string(kMaxPoints) +
                    " energies and wavelengths in all";
            return std::nullopt;
        }
        values.push_back(*v);
    }
    if (in.bad()) {
        error = "cannot read " + source;
        return std::nullopt;
    }
    return values;
}

std::optional<RangeText> parseRangeText(const std::string& text, const std::string& what,
                                        std::string& error) {
    const auto c1 = text.find(':');
    const auto c2 = c1 == std::string::npos ? c1 : text.find(':', c1 + 1);
    if (c2 == std::string::npos || text.find(':', c2 + 1) != std::string::npos) {
        error = what + " range must be FROM:TO:STEP: '" + text + "'";
        return std::nullopt;
    }
    const std::string part[3] = {text.substr(0, c1), text.substr(c1 + 1, c2 - c1 - 1),
                                 text.substr(c2 + 1)};
    double v[3];
    for (int k = 0; k < 3; ++k) {
        auto x = parseReal(part[k]);
        if (!x || !std::isfinite(*x)) {
            error = "not a number in the " + what + " range: '" + part[k] + "'";
            return std::nullopt;
        }
        v[k] = *x;
    }
    const RangeText r{v[0], v[1], v[2]};
    if (!(r.step > 0) || !(r.from <= r.to)) {
        error = what + " range needs STEP > 0 and FROM <= TO: '" + text + "'";
        return std::nullopt;
    }
    return r;
}

std::optional<std::vector<double>> rangeValues(const RangeText& r, const std::string& text,
                                               const std::string& what, const ValueCheck& check,
                                               std::size_t limit, std::string& error) {
    const double from = r.from, to = r.to, step = r.step;
    const double steps = std::floor((to - from) / step + 1e-9);
    if (!(steps < static_cast<double>(limit))) {
        error = what + " range '" + text + "' has more than " + std::to_string(kMaxPoints) +
                " points in all";
        return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(steps) + 1;
    std::vector<double> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i) values.push_back(from + static_cast<double>(i) * step);
    // The values ascend: the first and the last decide every check.
    for (double x : {values.front(), values.back()}) {
        if (std::string e = check(x, shortestText(x)); !e.empty()) {
            error = e + " (in the range " + text + ")";
            return std::nullopt;
        }
    }
    return values;
}

std::optional<std::vector<double>> parseRange(const std::string& text, const std::string& what,
                                              const ValueCheck& check, std::size_t limit,
                                              std::string& error) {
    const auto r = parseRangeText(text, what, error);
    if (!r) return std::nullopt;
    return rangeValues(*r, text, what, check, limit, error);
}

}  // namespace zarvel
