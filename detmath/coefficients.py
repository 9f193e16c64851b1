#!/usr/bin/python3
# Prints the polynomial coefficients of detmath/kernels.h as C++ hexadecimal literals: each
# polynomial is a Chebyshev fit (mpmath.chebyfit, 60 digits) of its function over the
# reduced interval, then rounded to the nearest double. Needs Debian's python3-mpmath.
import mpmath as mp

mp.mp.dps = 60


def exp_q(r):
    # exp: e^r = 1 + r + r²·q(r), over |r| <= ln2/2
    if r == 0:
        return mp.mpf(1) / 2
    return (mp.exp(r) - 1 - r) / r**2


def log_h(z):
    # log: log(1+f) = 2s + s·z·h(z), s = f/(2+f), z = s², over sqrt(2)/2 <= 1+f < sqrt(2)
    if z == 0:
        return mp.mpf(2) / 3
    s = mp.sqrt(z)
    return (2 * mp.atanh(s) - 2 * s) / (s * z)


def show(name, f, lo, hi, degree, variable):
    # a little past the interval's ends, so that rounding of the reduced argument stays inside
    pad = (hi - lo) * mp.mpf("0.0001")
    coeffs, err = mp.chebyfit(f, [lo - pad if lo != 0 else lo, hi + pad], degree + 1, error=True)
    print(f"// {name}: degree {degree} in {variable} on [{mp.nstr(lo, 6)}, {mp.nstr(hi, 6)}], "
          f"fit error {mp.nstr(err, 3)} (absolute)")
    print(f"inline constexpr double {name}[] = {{" +
          ", ".join(float(c).hex() for c in reversed(coeffs)) + "};")


half_ln2 = mp.log(2) / 2
show("kExpQ", exp_q, -half_ln2, half_ln2, 10, "r")
show("kLogH", log_h, 0, ((mp.sqrt(2) - 1) / (mp.sqrt(2) + 1)) ** 2, 6, "z")
