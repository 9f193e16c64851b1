"""A Python port of Zarvel's cross-section reader and dispersion computation.

Used to tune the data files and to check them: it reads XSECT.DAT with the
reader's token rules and computes f', f'' and mu exactly as the C++ core does
(Aitken's three-point log-log interpolation, the node cross sections taken
from it at the node energies, each node's own blend of windows near its pole,
five-point Gauss-Legendre DGauss with its four integrands, the closed-form
edge and pole terms), with the below-edge integrand
S = BB*B2*(XS - SEdge*X2) / (X2*(X2*R2 - B2)).  The edge energy itself lies
above the edge, as in the program.
Energies may be numpy arrays: every orbital is evaluated at all of them.
"""
import math

import numpy as np

C1 = 0.02721  # keV per atomic unit of energy
AU = 28002200.0  # barns per atomic unit of area
C = 137.0367  # speed of light, atomic units
XKEV = 12.398419843  # keV * Angstrom, h*c of CODATA 2018 (as dispersion/constants.h)

XLG = np.array([0.046910077031, 0.230765344947, 0.5, 0.769234655053, 0.953089922969])
ALG = np.array([0.118463442528, 0.239314335250, 0.284444444444, 0.239314335250,
                0.118463442528])


MAX_LN_XSEC = 230.0  # cap of ln(sigma / barn), element/orbitaltable.h
EDGE_GUARD = 1e-9  # log terms taken at least this far (relative) from the edge, fpterms.h
NODE_POINT_MATCH = 1e-4  # a table point this close (ln E) to a node energy is the node's
NODE_BLEND_WIDTH = 0.003  # largest half-width (ln E) of a node's blend


class Orbital:
    """The stored form of one orbital, as the reader builds it."""

    def __init__(self, name, case, bind, energies, xsects):
        self.name = name
        self.case = case
        self.bind = bind
        self.bb = bind / C1
        self.nval = 11 if case == 0 else 10
        self.sedge = xsects[10] / AU if case == 0 else 0.0
        idx = fpsort(energies[: self.nval])
        self.lener = np.array([math.log(energies[i]) for i in idx])
        self.lxsec = np.array([math.log(xsects[i]) if xsects[i] > 0 else 0.0 for i in idx])
        self._set_nodes()

    def _set_nodes(self):
        """setNodeCrossSections: each node's table point with its blend half-width, and its
        cross section, taken from the interpolation at the node's exact energy (the file's
        pairs 6-10 are the table points there)."""
        x = XLG
        rx = self.bb / np.sqrt(x) if self.case == 1 else (
            self.bb / (x * x) if self.case == 2 else self.bb / x)
        lnode = np.log(rx * C1)
        self.node_at_point = np.full(self.nval, -1)
        self.node_blend = np.zeros(self.nval)
        if np.all(np.diff(self.lener) > 0):
            for i in range(5):
                for j in range(1, self.nval - 2):
                    if abs(self.lener[j] - lnode[i]) <= NODE_POINT_MATCH:
                        gap = min(self.lener[j] - self.lener[j - 1],
                                  self.lener[j + 1] - self.lener[j])
                        self.node_at_point[j] = i
                        self.node_blend[j] = min(NODE_BLEND_WIDTH, gap / 3)
        ln, own, ln_own = self.aitken_own(lnode)
        self.xsecip = np.exp(np.minimum(np.where(own == np.arange(5), ln_own, ln),
                                        MAX_LN_XSEC)) / AU

    def _window(self, lkev):
        n = self.nval
        j = np.full(lkev.shape, n - 1, dtype=int)
        for i in range(n):
            j = np.where(lkev >= self.lener[i], i, j)
        return np.minimum(j, n - 3)

    def _parabola(self, j, lkev):
        t0, t1, t2 = self.lxsec[j], self.lxsec[j + 1], self.lxsec[j + 2]
        x0, x1, x2 = self.lener[j], self.lener[j + 1], self.lener[j + 2]
        t3, t4, t5 = x0 - lkev, x1 - lkev, x2 - lkev
        t1 = (t0 * t4 - t1 * t3) / (x1 - x0)
        t2 = (t0 * t5 - t2 * t3) / (x2 - x0)
        return (t1 * t5 - t2 * t4) / (x2 - x1)

    def aitken(self, lkev):
        lkev = np.atleast_1d(np.asarray(lkev, dtype=float))
        return self._parabola(self._window(lkev), lkev)

    def aitken_own(self, lkev):
        """Aitken's ln sigma, and the node whose own term takes the blend of the windows
        either side of its point (-1: none) with its ln sigma (NodeSigma)."""
        lkev = np.atleast_1d(np.asarray(lkev, dtype=float))
        n = self.nval
        j = self._window(lkev)
        value = self._parabola(j, lkev)
        own = np.full(lkev.shape, -1)
        ln_own = np.zeros(lkev.shape)
        # Right of the node's point t_j.
        node, t, h = self.node_at_point[j], self.lener[j], self.node_blend[j]
        right = (j >= 1) & (node >= 0) & (t <= lkev) & (lkev < t + h)
        if np.any(right):
            left_p = self._parabola(np.maximum(j - 1, 0), lkev)
            own = np.where(right, node, own)
            ln_own = np.where(right, _blend(left_p, value, lkev, t, h), ln_own)
        # Left of the node's point t_j+1.
        k = np.minimum(j + 1, n - 3)
        node, t, h = self.node_at_point[k], self.lener[k], self.node_blend[k]
        left = ~right & (j + 1 <= n - 3) & (node >= 0) & (t - h <= lkev) & (lkev < t)
        if np.any(left):
            right_p = self._parabola(k, lkev)
            own = np.where(left, node, own)
            ln_own = np.where(left, _blend(value, right_p, lkev, t, h), ln_own)
        return value, own, ln_own

    def dgauss(self, cx, rx, isig, own=None, own_cx=None):
        bb = self.bb
        b2 = bb * bb
        r2 = rx * rx
        d = np.zeros(np.broadcast(cx, rx).shape)
        for i in range(5):
            x = XLG[i]
            x2 = x * x
            xs = self.xsecip[i]
            c = cx if own is None else np.where(own == i, own_cx, cx)
            if isig == 0:
                s = bb * (xs * b2 / x2 - c * r2) / (r2 * x2 - b2)
            elif isig == 1:
                s = 0.5 * bb * b2 * xs / (math.sqrt(x) * (r2 * x2 - x * b2))
            elif isig == 2:
                t = x * x2 * r2 - b2 / x
                s = 2.0 * bb * (xs * b2 / (t * x2 * x2) - c * r2 / t)
            else:
                s = bb * b2 * (xs - self.sedge * x2) / (x2 * (x2 * r2 - b2))
            d = d + ALG[i] * s
        return d

    def contributions(self, kev):
        """(f'_i, f''_i, mu_i) of this orbital at photon energies kev (keV)."""
        kev = np.atleast_1d(np.asarray(kev, dtype=float))
        lkev = np.log(kev)
        rx = kev / C1
        bb = self.bb
        absorbs = kev >= self.bind
        with np.errstate(all="ignore"):
            ln, own, ln_own = self.aitken_own(lkev)
            own = np.where(absorbs, own, -1)
            cxb = np.where(absorbs, np.exp(np.minimum(ln, MAX_LN_XSEC)), 0.0)
            own_cx = np.where(own >= 0, np.exp(np.minimum(ln_own, MAX_LN_XSEC)), 0.0) / AU
            cx = cxb / AU
            if self.case == 0:
                below = kev < self.bind  # the edge energy itself lies above the edge
                fa = self.dgauss(0.0, rx, 3)
                corr_a = 0.5 * self.sedge * bb * bb * np.log(np.maximum(bb - rx, bb * EDGE_GUARD)
                                                             / (bb + rx)) / rx
                fb = self.dgauss(cx, rx, 0, own, own_cx)
                corr_b = np.where(cx != 0.0, -0.5 * cx * rx * np.log(
                    (rx + bb) / np.maximum(rx - bb, bb * EDGE_GUARD)), 0.0)
                fpi = np.where(below, fa + corr_a, fb + corr_b)
                cx = np.where(below, 0.0, cx)
            else:
                fb = self.dgauss(cx, rx, self.case, own, own_cx)
                corr_b = np.where(cx != 0.0, -0.5 * cx * rx * np.log(
                    (rx + bb) / np.maximum(rx - bb, bb * EDGE_GUARD)), 0.0)
                fpi = fb + corr_b
        fpi = fpi * C / (2.0 * math.pi ** 2)
        fppi = cx * C * rx / (4.0 * math.pi)
        return fpi, fppi, cxb


def _blend(left, right, lkev, point, h):
    """nodeBlend: from `left` at point - h to `right` at point + h, smoothly."""
    with np.errstate(all="ignore"):  # h = 0 where no node is: those values are not taken
        u = (lkev - (point - h)) / (h + h)
        v = u * u * (3 - 2 * u)
        return left + v * (right - left)


def fpsort(values):
    """The reader's exchange sort: indices by ascending value (ties reversed)."""
    n = len(values)
    idx = list(range(n))
    for i in range(n):
        for j in range(i + 1, n):
            if values[idx[i]] >= values[idx[j]]:
                idx[i], idx[j] = idx[j], idx[i]
    return idx


class Element:
    def __init__(self, z, orbitals, eterm):
        self.z = z
        self.orbitals = orbitals
        self.eterm = eterm

    def fpcalc(self, kev):
        """f', f'' (electrons) and mu (barns/atom) at photon energies kev."""
        kev = np.atleast_1d(np.asarray(kev, dtype=float))
        fp = np.zeros(kev.shape)
        fpp = np.zeros(kev.shape)
        mu = np.zeros(kev.shape)
        for orb in self.orbitals:
            a, b, c = orb.contributions(kev)
            fp += a
            fpp += b
            mu += c
        return fp - self.eterm, fpp, mu


class _Tokens:
    """The reader's view of a text: two raw characters, tokens, line skips."""

    def __init__(self, text):
        end = text.find("\x1a")
        self.s = text if end < 0 else text[:end]
        self.p = 0

    def eof(self):
        return self.p >= len(self.s)

    def raw(self, n):
        out = []
        while len(out) < n and self.p < len(self.s) and self.s[self.p] != "\r":
            out.append(self.s[self.p])
            self.p += 1
        return "".join(out)

    def token(self):
        s, p = self.s, self.p
        while p < len(s) and ord(s[p]) <= 32:
            p += 1
        q = p
        while q < len(s) and ord(s[q]) > 32:
            q += 1
        self.p = q
        return s[p:q]

    def real(self):
        t = self.token()
        return float(t) if t else 0.0

    def skip_line(self):
        s, p = self.s, self.p
        while p < len(s) and s[p] != "\r":
            p += 1
        if p < len(s):
            p += 1
            if p < len(s) and s[p] == "\n":
                p += 1
        self.p = p


def read_xsect(text, z):
    """The element's orbitals and energy term as the reader builds them."""
    tk = _Tokens(text)
    found = False
    zz = 0
    while not found and not tk.eof():
        tk.raw(2)
        t = tk.token()
        zz = int(t) if t else 0
        if zz == z:
            found = True
        else:
            for _ in range(3):
                tk.skip_line()
    orbitals = []
    eterm = 0.0
    case = 0
    while found and zz == z:
        info = tk.raw(10)
        bind = tk.real()
        if len(info) >= 10 and info[9] in "012":
            case = int(info[9])
        energy, xsect = [0.0] * 11, [0.0] * 11
        for lo, hi in ((0, 3), (3, 7), (7, 11)):
            for k in range(lo, hi):
                energy[k] = tk.real()
                xsect[k] = tk.real()
            tk.skip_line()
        if case != 0:
            eterm = xsect[10]
        orbitals.append(Orbital(info[3:9], case, bind, energy, xsect))
        tk.raw(2)
        t = tk.token()
        zz = int(t) if t else 0
    return Element(z, orbitals, eterm)
