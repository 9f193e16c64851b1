"""Orbital photo-ionisation cross sections of one atom, built from xraylib.

Each orbital (subshell) with an edge energy, electrons and partial data gets a
smooth cross section sigma(E) in barns per atom, defined from its binding
energy to infinity:

* From the edge up to a trusted limit: CSb_Photo_Partial(Z, shell, E) times
  ElectronConfig(Z, shell).  The partial tables end at 100 keV (Z <= 8) or
  300 keV, and above a per-shell energy their built-in extension collapses
  (for Li K at 10 keV it gives ~3e-5 of the true value).  The collapse shows
  as a sudden drop of the log-log slope; the data are trusted below it.
* Above that limit, the log-log slope is continued: first constant (a power
  law with the local slope), then blended into the slope of the total
  photo-absorption CSb_Photo(Z, E) once 20 % above the K edge, and beyond 800 keV,
  where CSb_Photo ends, constant again (a power law).

* Where the tabulated partial cross section rises steeply just above the edge
  (more than STEEP_RISE-fold within the first 1 %, as the 3d of the heavy
  atoms do: Cf 3d5/2 from 1.3e4 to 2.2e5 barn within 0.7 %), the rise is
  replaced by a sharp edge: below the energy where the rise ends the curve
  continues the power law of the 1 % above it back to the binding energy.
  The total CSb_Photo jumps there at once; five quadrature nodes (the nearest
  5 % above the edge) cannot follow a rise over a few tens of eV.

The curve is held as ln(sigma) on a fine grid in ln(E) and evaluated by a
cubic spline; both the file tables and the reference integrals use it, so
"the same cross sections" is one well-defined function.
"""
import math

import numpy as np
import xraylib
from scipy.interpolate import CubicSpline

# xraylib shell name and the orbital name written to the cross-section file.
SHELLS = [
    ("K", "1s1/2"), ("L1", "2s1/2"), ("L2", "2p1/2"), ("L3", "2p3/2"),
    ("M1", "3s1/2"), ("M2", "3p1/2"), ("M3", "3p3/2"), ("M4", "3d3/2"),
    ("M5", "3d5/2"), ("N1", "4s1/2"), ("N2", "4p1/2"), ("N3", "4p3/2"),
    ("N4", "4d3/2"), ("N5", "4d5/2"), ("N6", "4f5/2"), ("N7", "4f7/2"),
    ("O1", "5s1/2"), ("O2", "5p1/2"), ("O3", "5p3/2"), ("O4", "5d3/2"),
    ("O5", "5d5/2"), ("O6", "5f5/2"), ("O7", "5f7/2"), ("P1", "6s1/2"),
    ("P2", "6p1/2"), ("P3", "6p3/2"), ("P4", "6d3/2"), ("P5", "6d5/2"),
    ("Q1", "7s1/2"), ("Q2", "7p1/2"), ("Q3", "7p3/2"),
]

PHOTO_END = 800.0  # keV: CSb_Photo raises above about 900 keV
GRID_STEP = 0.01  # step of the ln(E) grid of the data region
SLOPE_DROP = 0.5  # a fall of the local slope by this much in one grid step is the collapse
MAX_LN_E = math.log(1.0e9)  # keV: grid end; a power law beyond
STEEP_RISE = 3.0  # a rise by more than this factor within 1 % above the edge is made sharp
RISE_END_SLOPE = 10.0  # d ln sigma / d ln E below which the rise has ended
NEAR_SPAN, NEAR_STEP = 0.03, 0.0005  # fine grid above a sharpened edge (relative energy)


def partial_top(z):
    return 100.0 if z <= 8 else 300.0


class Orbital:
    """One orbital: name, binding energy (keV), electrons, sigma(E) in barns."""

    def __init__(self, z, shell, name, bind, electrons):
        self.z = z
        self.shell = shell
        self.name = name
        self.bind = bind
        self.electrons = electrons
        self._build()

    def _partial(self, e):
        return xraylib.CSb_Photo_Partial(self.z, getattr(xraylib, self.shell + "_SHELL"),
                                         e) * self.electrons

    def _partial_robust(self, e):
        # The tables have isolated energies that raise (a lookup fault at
        # certain knots); the value a hair away stands for them.
        for f in (1.0, 1.0 + 1e-5, 1.0 - 1e-5, 1.0 + 1e-4, 1.0 - 1e-4, 1.0 + 1e-3, 1.0 - 1e-3):
            try:
                return self._partial(e * f)
            except ValueError:
                pass
        raise ValueError(f"no partial cross section of Z={self.z} {self.shell} at {e} keV")

    def _table_end(self):
        """Highest energy (keV) that the partial table accepts."""
        hi = partial_top(self.z) * (1.0 - 1e-9)
        try:
            self._partial(hi)
            return hi
        except ValueError:
            pass
        lo = self.bind * (1.0 + 1e-9)
        for _ in range(60):
            mid = math.sqrt(lo * hi)
            try:
                self._partial(mid)
                lo = mid
            except ValueError:
                hi = mid
        return lo

    def _build(self):
        z = self.z
        t0 = math.log(self.bind)
        t_top = math.log(self._table_end())
        n = max(int(math.ceil((t_top - t0) / GRID_STEP)), 8)
        t = np.linspace(t0, t_top, n + 1)
        e = np.exp(t)
        e[0] = self.bind * (1.0 + 1e-9)
        lns = np.log([self._partial_robust(x) for x in e])
        t, lns = self._sharpen_edge(t, lns)
        e = np.exp(t)
        e[0] = self.bind * (1.0 + 1e-9)
        slope = np.diff(lns) / np.diff(t)
        # The collapse: the first sharp fall of an already falling slope beyond
        # twice the edge and 1 keV (near-edge structure and delayed maxima are
        # left alone).
        cut = len(t) - 1
        for i in range(1, len(slope)):
            if (e[i] > max(2.0 * self.bind, 1.0) and slope[i - 1] < -1.0
                    and slope[i] < slope[i - 1] - SLOPE_DROP):
                cut = i
                break
        self.trusted_to = float(e[cut])
        t_data, ln_data = t[: cut + 1], lns[: cut + 1]
        # Local slope at the end of the trusted data: mean over the last 0.1 in ln E.
        k = max(1, min(cut, int(round(0.1 / GRID_STEP))))
        s_end = (ln_data[-1] - ln_data[-1 - k]) / (t_data[-1] - t_data[-1 - k])
        self.local_slope = float(s_end)
        # Continuation grid.
        step = 0.02
        t_ext = np.arange(t_data[-1] + step, MAX_LN_E + step / 2, step)
        blend_from = max(t_data[-1], math.log(1.2 * xraylib.EdgeEnergy(z, xraylib.K_SHELL)))
        # Where the K edge lies far below, the total has the orbital's own
        # shape at once and a short blend suffices; above a nearby K edge the
        # blend is a factor 2 wide.
        blend_to = blend_from + math.log(1.25 if blend_from == t_data[-1] else 2.0)
        s_photo = _photo_slope(z, t_ext)
        u = np.clip((t_ext - blend_from) / (blend_to - blend_from), 0.0, 1.0)
        w = u * u * (3.0 - 2.0 * u)  # smoothstep
        s_ext = (1.0 - w) * s_end + w * s_photo
        # Integrate the slope (trapezoid) from the last trusted point.
        s_nodes = np.concatenate(([s_end], s_ext))
        t_nodes = np.concatenate(([t_data[-1]], t_ext))
        ln_ext = ln_data[-1] + np.concatenate(
            ([0.0], np.cumsum(0.5 * (s_nodes[1:] + s_nodes[:-1]) * np.diff(t_nodes))))[1:]
        self.t = np.concatenate((t_data, t_ext))
        self.lns = np.concatenate((ln_data, ln_ext))
        self.tail_slope = float(s_ext[-1])
        self._spline = CubicSpline(self.t, self.lns, bc_type="natural")

    def _sharpen_edge(self, t, lns):
        """The grid with a steep rise just above the edge made a sharp edge (see above)."""
        self.rise_end = None
        b = self.bind * (1.0 + 1e-9)
        if self._partial_robust(self.bind * 1.01) <= STEEP_RISE * self._partial_robust(b):
            return t, lns
        d = np.arange(0.0, NEAR_SPAN + NEAR_STEP / 2, NEAR_STEP)
        tf = math.log(self.bind) + np.log1p(d)
        lf = np.log([self._partial_robust(b if x == 0.0 else self.bind * (1.0 + x)) for x in d])
        sf = np.diff(lf) / np.diff(tf)
        rising = np.nonzero(sf > RISE_END_SLOPE)[0]
        k = int(rising[-1]) + 1 if rising.size else 0  # first point after the last steep step
        if k == 0 or tf[k] > math.log(self.bind) + math.log1p(0.02):
            return t, lns
        self.rise_end = float(math.exp(tf[k]))
        j = min(k + int(round(0.01 / NEAR_STEP)), len(tf) - 1)
        s_after = (lf[j] - lf[k]) / (tf[j] - tf[k])
        lf = np.where(np.arange(len(tf)) < k, lf[k] + s_after * (tf - tf[k]), lf)
        keep = t > tf[-1] + 0.5 * GRID_STEP
        return np.concatenate((tf, t[keep])), np.concatenate((lf, lns[keep]))

    def ln_sigma(self, t):
        """ln(sigma / barn) at ln(E / keV); t >= ln(bind)."""
        t = np.asarray(t, dtype=float)
        inside = self._spline(np.minimum(t, self.t[-1]))
        return np.where(t > self.t[-1], self.lns[-1] + self.tail_slope * (t - self.t[-1]),
                        inside)

    def sigma(self, e):
        """sigma in barns at E in keV (E >= bind)."""
        return np.exp(self.ln_sigma(np.log(e)))


_photo_cache = {}


def _photo_slope(z, t):
    """d ln CSb_Photo / d ln E at ln(E) = t, constant beyond 800 keV."""
    if z not in _photo_cache:
        tk = math.log(max(xraylib.EdgeEnergy(z, xraylib.K_SHELL) * 1.001, 0.1))
        tg = np.arange(tk, math.log(PHOTO_END) + 1e-9, 0.01)
        lg = np.log([xraylib.CSb_Photo(z, math.exp(x)) for x in tg])
        sg = np.gradient(lg, tg)
        # The slope at the end is the mean over 500..800 keV.
        end = tg >= math.log(500.0)
        s_end = float((lg[end][-1] - lg[end][0]) / (tg[end][-1] - tg[end][0]))
        _photo_cache[z] = (tg, sg, s_end)
    tg, sg, s_end = _photo_cache[z]
    return np.where(t >= tg[-1], s_end, np.interp(t, tg, sg))


def orbitals(z):
    """The orbitals of element z, innermost first."""
    result = []
    for shell, name in SHELLS:
        sh = getattr(xraylib, shell + "_SHELL")
        try:
            bind = xraylib.EdgeEnergy(z, sh)
            electrons = xraylib.ElectronConfig(z, sh)
            if bind <= 0.0 or electrons <= 0.0:
                continue
            xraylib.CSb_Photo_Partial(z, sh, bind * (1.0 + 1e-9))
        except ValueError:
            continue
        result.append(Orbital(z, shell, name, bind, electrons))
    return result
