// Fixed-size character fields and real vectors shared by the element data and the computation.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace zarvel {

/// Zero-terminated character field holding up to N characters.
template <std::size_t N>
struct FixStr {
    char c[N + 1] = {};

    /// Copies at most N characters of `s`; a NUL in `s` ends the text as it would in C.
    void assign(std::string_view s) {
        std::size_t n = 0;
        for (; n < N && n < s.size() && s[n] != '\0'; ++n) c[n] = s[n];
        std::memset(c + n, 0, N + 1 - n);
    }
    std::string_view view() const { return std::string_view(c, std::strlen(c)); }
    std::string str() const { return std::string(view()); }
    friend bool operator==(const FixStr& a, std::string_view b) { return a.view() == b; }
};

using SElemSym = FixStr<2>;
using SValSym = FixStr<2>;
using SIsoSym = FixStr<3>;
using Str6 = FixStr<6>;
using Str7 = FixStr<7>;
using Str10 = FixStr<10>;
using Str80 = FixStr<80>;

using Vec5 = std::array<double, 5>;
using Vec9 = std::array<double, 9>;
using Vec11 = std::array<double, 11>;
using VecI11 = std::array<short, 11>;

/// A pair of reals; in a curve table `x` is f' and `y` is f'' (electrons).
struct TRPoint {
    double x = 0.0;
    double y = 0.0;
};

}  // namespace zarvel
