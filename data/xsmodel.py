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

* Near the edge the data are sampled finely (NEAR_SPAN, NEAR_STEP) and made to follow
  the element's total CSb_Photo, which jumps at once: a spike above SPIKE_FACTOR times the
  total's jump within SPIKE_SPAN is capped at SPIKE_CAP times it (Ra 3d5/2: 5.8e6 barn
  against a jump of 4.1e5), and a rise by more than STEEP_RISE that ends within RISE_SPAN
  (Au 2p3/2 by +0.3 %, the lanthanides' 3d by +3 %, Cf 3d5/2 from 1.3e4 to 2.2e5 barn
  within 0.7 %) is replaced by a sharp edge: below the energy where the rise ends the
  curve continues the power law of the 1 % above it back to the binding energy.  Five
  quadrature nodes (the nearest 5 % above the edge) cannot follow a rise over a few tens
  of eV either.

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
NEAR_SPAN, NEAR_STEP = 0.06, 0.0005  # fine grid above every edge (relative energy)
STEEP_RISE = 1.1  # a rise by more than this factor, ending within RISE_SPAN, is made sharp
RISE_END_SLOPE = 10.0  # d ln sigma / d ln E below which the rise has ended
RISE_SPAN = 0.05  # relative energy above the edge within which a rise must end
SPIKE_SPAN = 0.03  # relative energy above the edge where spikes are looked for
SPIKE_FACTOR = 1.15  # a subshell above this times the total's jump there is a spike ...
SPIKE_CAP = 1.05  # ... and is capped at this times the jump
MAX_FALL = -3.0  # steepest log-log slope carried back to the edge
FINE_MARGIN = 0.0  # the fine grid is kept this far (relative) beyond a sharpened rise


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
        coarse = np.linspace(t0, t_top, n + 1)
        # A fine grid over the first NEAR_SPAN above the edge, where the subshell data may
        # rise, spike or jump within a few eV, besides the even grid. The edge rules see
        # both; where they change nothing the fine points go again, so that σ keeps the
        # even grid's smoothness (the data wiggle by a few per cent there, Sb 2p3/2, which
        # eleven table pairs cannot follow).
        fine = t0 + np.log1p(np.arange(NEAR_STEP, NEAR_SPAN + NEAR_STEP / 2, NEAR_STEP))
        fine = fine[np.min(np.abs(fine[:, None] - coarse[None, :]), axis=1) > 1e-9]
        t = np.union1d(coarse, fine)
        e = np.exp(t)
        e[0] = self.bind * (1.0 + 1e-9)
        lns = np.log([self._partial_robust(x) for x in e])
        lns = self._sharpen_edge(t, self._cap_spike(t, lns))
        keep_to = t0
        if self.rise_end is not None:
            keep_to = math.log(self.rise_end) + math.log1p(FINE_MARGIN)
        if self.spike_capped:
            keep_to = max(keep_to, self.capped_to)
        keep = np.isin(t, coarse) | (t <= keep_to)
        t, lns = t[keep], lns[keep]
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

    def _total_jump(self, t):
        """The element's total CSb_Photo less its power law from just below the edge: the
        jump of the total at this edge, at ln E = t (barns)."""
        z, b = self.z, self.bind
        # The total's own edge may lie a little below the binding energy (Rb 2p3/2): its
        # side below is taken 0.2..0.8 % under it.
        lo, hi = b * (1.0 - 0.008), b * (1.0 - 0.002)
        s_lo, s_hi = xraylib.CSb_Photo(z, lo), xraylib.CSb_Photo(z, hi)
        slope = math.log(s_hi / s_lo) / math.log(hi / lo)
        e = np.exp(t)
        total = np.array([xraylib.CSb_Photo(z, float(x)) for x in e])
        return total - s_hi * (e / hi) ** slope

    def _cap_spike(self, t, lns):
        """Caps a spike of the subshell data above the element's total near the edge.

        Where the subshell's cross section within the first SPIKE_SPAN rises above
        SPIKE_FACTOR times the largest jump of the total there (Ra 3d5/2: 5.8e6 barn against a
        jump of 4.1e5), while it has come back under SPIKE_CAP times the jump at the end of
        that span, it is capped at SPIKE_CAP times the largest jump of the total at or above
        its energy within the span (continuous, as the cap meets the data at the end)."""
        self.spike_capped = False
        near = np.nonzero(t <= math.log(self.bind) + math.log1p(SPIKE_SPAN))[0]
        try:
            jump = self._total_jump(t[near])
        except ValueError:  # CSb_Photo has no values this low
            return lns
        envelope = np.maximum.accumulate(jump[::-1])[::-1]  # largest jump at or above
        sig = np.exp(lns[near])
        if not (envelope[0] > 0 and sig.max() > SPIKE_FACTOR * envelope[0]
                and sig[-1] <= SPIKE_CAP * jump[-1]):
            return lns
        self.spike_capped = True
        out = lns.copy()
        out[near] = np.minimum(lns[near], np.log(SPIKE_CAP * np.maximum(envelope, 1e-300)))
        self.capped_to = float(t[near][np.nonzero(out[near] < lns[near])[0][-1]])
        return out

    def _sharpen_edge(self, t, lns):
        """ln sigma with a rise just above the edge made a sharp edge (see above)."""
        self.rise_end = None
        t0 = math.log(self.bind)
        span = np.nonzero(t <= t0 + math.log1p(RISE_SPAN))[0]
        sf = np.diff(lns[span]) / np.diff(t[span])
        rising = np.nonzero(sf > RISE_END_SLOPE)[0]
        if not rising.size:
            return lns
        k = int(rising[-1]) + 1  # first point after the last steep step
        # The rise must have ended: slower than RISE_END_SLOPE over the last 1 % of the span
        # (a delayed maximum further up, as of Te 3d, is left alone).
        if t[k] > t0 + math.log1p(RISE_SPAN - 0.01) or lns[k] - lns[0] <= math.log(STEEP_RISE):
            return lns
        self.rise_end = float(math.exp(t[k]))
        j = int(np.searchsorted(t, t[k] + math.log(1.01)))
        # The power law of the next 1 %, but no steeper than E^MAX_FALL: after a maximum
        # the data may fall fast (Rn 3d5/2), which carried back would make a spike.
        s_after = max((lns[j] - lns[k]) / (t[j] - t[k]), MAX_FALL)
        return np.where(np.arange(len(t)) < k, lns[k] + s_after * (t - t[k]), lns)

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
