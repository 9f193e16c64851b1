// Decimal digits written straight to their places: the shared inner step of the number
// writers (numbertext's shortest text, zarvel-calc's %g).
#pragma once

#include <cstring>

namespace zarvel {

/// "00" to "99": two digits at a time.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

/// Writes the `count` digits of the unsigned n at `w`, right to left straight to their
/// places, with a point after the first `point` of them (none when all come before it);
/// returns the end.
template <class U>
char* placeDigits(char* w, U n, int count, int point) {
    const bool dot = count > point;
    if (dot) w[point] = '.';
    int i = count;  // digits [0, i) left to write; digit k goes to w[k + (k >= point)]
    while (i >= 2) {
        if (i - 1 == point) {  // the first digit after the point: alone
            w[i] = static_cast<char>('0' + n % 10);
            n /= 10;
            --i;
            continue;
        }
        const int at = i - 2 + (i - 2 >= point ? 1 : 0);
        std::memcpy(w + at, kDigitPairs + 2 * (n % 100), 2);
        n /= 100;
        i -= 2;
    }
    if (i == 1) w[0] = static_cast<char>('0' + n);
    return w + count + (dot ? 1 : 0);
}

}  // namespace zarvel
