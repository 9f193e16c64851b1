"""Near-edge and 1-4 keV checks: the energies, the references and the measures.

One owner for what make-reference tabulates (reference/edges.tsv, reference/low.tsv),
what make-accuracy reports and what tests/accuracy checks (the C++ test repeats these
measures on the tables):

* Edges: every binding energy in 1-200 keV, at the relative offsets OFFSETS from it
  (EDGE_BELOW below, EDGE_POINTS above, a fine grid EDGE_FINE over the first 2 %). The
  references are Elam's f'' (xraylib CSb_Photo converted as the program converts sigma) and
  Chantler's f2 (xraydb, Z <= 92).
* The jump of f'' at an offset above the edge is f'' there less the power law through
  f'' at -0.8 and -0.2 % (the side below carried across). A reference has jumped there
  when its jump has reached half its largest within the first 2 % (and that largest is
  above 2 % of f'' below). An edge rises slowly where, at every offset of EDGE_POINTS at
  which a reference has jumped, our jump is below SLOW_FRACTION of the least of those
  references' jumps; it spikes where our largest f'' within the first 2 % is above
  SPIKE_FRACTION of the largest reference's there.
* 1-4 keV: the 80 energies of tables.range_energies below 4.13 keV, more than LOW_FAR from
  every edge; the method's own error is f' less a Kramers-Kronig integral of the program's
  own f'' (its interpolated cross sections, own_fp).
"""
import math

import numpy as np
import xraylib

import kk
from zarvel_model import AU, C, C1

EDGE_LOW, EDGE_HIGH = 1.0, 200.0  # keV: the edges checked
EDGE_BELOW = (-0.01, -0.008, -0.002)
EDGE_POINTS = (0.001, 0.003, 0.005)
EDGE_FINE = tuple(round(0.0005 * k, 4) for k in range(1, 41))  # +0.05 .. +2 %
OFFSETS = EDGE_BELOW + EDGE_POINTS + EDGE_FINE
SLOW_FRACTION = 0.75
SPIKE_FRACTION = 1.5
LOW_FAR = 0.02  # 1-4 keV energies this far (relative) from every edge
LOW_TOP = 4.13  # keV

# Shell numbers of edges.tsv: 1 K, 2-4 L1-L3, 5-9 M1-M5, 10-16 N1-N7, 17 and up beyond.
SHELLS = ["K", "L1", "L2", "L3", "M1", "M2", "M3", "M4", "M5", "N1", "N2", "N3", "N4", "N5",
          "N6", "N7", "O1", "O2", "O3", "O4", "O5", "O6", "O7", "P1", "P2", "P3", "P4", "P5",
          "Q1", "Q2", "Q3"]


def fpp_of_sigma(sigma_barn, kev):
    """f'' (electrons) of a cross section (barns per atom) at kev, as the program has it:
    C * (E / C1) * (sigma / AU) / (4 pi)."""
    return np.asarray(sigma_barn) / AU * (np.asarray(kev) / C1) * C / (4.0 * math.pi)


def elam_fpp(z, kev):
    """Elam's f'' from xraylib CSb_Photo (barns per atom) at kev."""
    kev = np.atleast_1d(kev)
    return fpp_of_sigma(np.array([xraylib.CSb_Photo(z, float(e)) for e in kev]), kev)


def jumps(fpp, offsets):
    """f'' above the edge less the power law through f'' at -0.8 and -0.2 %, at `offsets`
    (relative) above it; fpp maps each offset of OFFSETS to its value."""
    lo, hi = fpp[-0.008], fpp[-0.002]
    slope = math.log(hi / lo) / math.log(0.998 / 0.992) if lo > 0 and hi > 0 else 0.0
    return np.array([fpp[d] - hi * ((1 + d) / 0.998) ** slope for d in offsets])


def edge_measures(ours, refs):
    """(slow, spike ratio) of one edge: ours and each reference map OFFSETS to f''."""
    our_jump = jumps(ours, EDGE_POINTS)
    flags = []
    for k, _ in enumerate(EDGE_POINTS):
        jumped = []
        for r in refs:
            j_fine = jumps(r, EDGE_FINE)
            j = jumps(r, EDGE_POINTS)
            if j_fine.max() > 0.02 * r[-0.002] and j[k] >= 0.5 * j_fine.max():
                jumped.append(j[k])
        if jumped:
            flags.append(our_jump[k] < SLOW_FRACTION * min(jumped))
    slow = bool(flags) and all(flags)
    ref_top = max(max(r[d] for d in EDGE_FINE) for r in refs)
    spike = max(ours[d] for d in EDGE_FINE) / ref_top
    return slow, spike


class OwnSigma:
    """A stored orbital's own cross section (barns) for kk.orbital_fp_fpp: its
    interpolation up to the last table point, then a power law with the interpolation's
    slope there (at most -1.5, so that the integral converges)."""

    def __init__(self, stored):
        self.stored = stored
        self.bind = stored.bind
        self.top = stored.lener[-1]
        ln = stored.aitken(np.array([self.top - 1e-4, self.top]))
        self.slope = min((ln[1] - ln[0]) / 1e-4, -1.5)
        self.ln_top = ln[1]

    def sigma(self, e):
        t = np.log(np.atleast_1d(np.asarray(e, dtype=float)))
        ln = self.stored.aitken(np.minimum(t, self.top))
        return np.exp(np.where(t > self.top, self.ln_top + self.slope * (t - self.top), ln))


def own_fp(element, kev):
    """f' (electrons) of a zarvel_model.Element from Kramers-Kronig integrals of its own
    interpolated cross sections, less its energy term."""
    kev = np.atleast_1d(np.asarray(kev, dtype=float))
    fp = np.full(kev.shape, -element.eterm)
    for o in element.orbitals:
        fp += kk.orbital_fp_fpp(OwnSigma(o), kev)[0]
    return fp


def low_energies(rkev):
    """Indices of the 1-4 keV energies among tables.range_energies()."""
    return np.nonzero(rkev < LOW_TOP)[0]


def far_from(kev, binds, distance):
    far = np.ones(np.shape(kev), dtype=bool)
    for b in binds:
        far &= np.abs(np.asarray(kev) / b - 1.0) > distance
    return far
