#!/usr/bin/python3
# Prints the polynomial coefficients of detmath/kernels.h as C++ hexadecimal literals: each
# polynomial is a Chebyshev fit (mpmath.chebyfit, 60 digits) of its function over the
# reduced interval, then rounded to the nearest double. Needs Debian's python3-mpmath.
import mpmath as mp

mp.mp.dps = 60


def exp_g(z):
    # exp: R(r) = r·coth(r/2) = 2 + z·g(z), z = r², over |r| <= ln2/2
    if z == 0:
        return mp.mpf(1) / 6
    r = mp.sqrt(z)
    return (r * mp.coth(r / 2) - 2) / z


def log_h(z):
    # log: log(1+f) = 2s + s·z·h(z), s = f/(2+f), z = s², over sqrt(2)/2 <= 1+f < sqrt(2)
    if z == 0:
        return mp.mpf(2) / 3
    s = mp.sqrt(z)
    return (2 * mp.atanh(s) - 2 * s) / (s * z)


def show(name, f, top, degree):
    # a little past the interval's end, so that rounding of the reduced argument stays inside
    coeffs, err = mp.chebyfit(f, [0, top * mp.mpf("1.0001")], degree + 1, error=True)
    print(f"// {name}: degree {degree} in z on [0, {mp.nstr(top, 6)}], "
          f"fit error {mp.nstr(err, 3)} (absolute)")
    print(f"inline constexpr double {name}[] = {{" +
          ", ".join(float(c).hex() for c in reversed(coeffs)) + "};")


show("kExpG", exp_g, (mp.log(2) / 2) ** 2, 4)
show("kLogH", log_h, ((mp.sqrt(2) - 1) / (mp.sqrt(2) + 1)) ** 2, 6)
