"""Orbital blocks of the cross-section file: case digit and the eleven pairs.

For every orbital of xsmodel the integration cases 0 and 2 are tried (case 1
has a true pole at each of its node energies).  For each:
  * pairs 6..10 lie at the energies the case's quadrature nodes stand for
    (BB/X for case 0, BB/sqrt(X) for case 1, BB/X^2 for case 2);
  * pair 11 is the edge point (case 0) or (0.0, energy term) (cases 1, 2);
    the term is filled in when the block is written, so one tuned set of
    blocks serves both data sets;
  * for cases 1 and 2 pair 1 lies at the binding energy;
  * the remaining free pairs are placed so that the three-point log-log
    interpolation follows sigma from the binding energy to 200 keV (the
    curves' 4.13-77.5 keV and the 1-200 keV that calc and later curves
    serve), weighted by the orbital's share of the atom's cross section; when
    the table would end below 200 keV one free point goes above it.
The case whose f' (with the program's own arithmetic) comes closest to the
accurate integral over the evaluation energies, away from the orbital's own
edge, is kept.
"""
import math

import numpy as np

import kk
from zarvel_model import XKEV, XLG, Orbital

E_CURVES = XKEV / 0.16  # highest photon energy of the curves, keV
E_LOW, E_TOP = 1.0, 200.0  # keV: the range the tables serve
EDGE_GAP = 0.005  # orbital's own edge left out of the case choice (relative)
SHARE_FLOOR = 0.05  # least weight of an orbital's interpolation error
RANGE_WEIGHT = 0.1  # weight of 1-4.13 and 77.5-200 keV against the curves' range
MIN_SEP = 0.003  # least distance of two table points in ln E
# Integration cases tried. Case 1 (E' = B/sqrt(X)) takes nothing out of the quadrature, so
# its rule has a true pole at each node energy (f' there grows without bound); cases 0 and
# 2 take the pole term out and stay finite and smooth through their node energies.
CASES = (0, 2)


def evaluation_energies():
    """The 541 grid wavelengths and the nine K-alpha1 lines, as energies (keV)."""
    grid = [0.16 + i * (3.0 - 0.16) / 540 for i in range(541)]
    kas = [2.28962, 2.10174, 1.93597, 1.78892, 1.65784, 1.54051, 1.4351, 0.70926, 0.55936]
    return np.array([XKEV / w for w in grid + kas]), np.array(grid + kas)


def range_energies():
    """Energies (keV) outside the curves' range that the tables also serve:
    1-4.13 keV and 77.5-200 keV, 80 and 60 points even in ln E."""
    lo = np.geomspace(E_LOW, XKEV / 3.0, 80, endpoint=False)
    hi = np.geomspace(E_CURVES * 1.0001, E_TOP, 60)
    return np.concatenate((lo, hi))


def fmt_e(v):
    return f"{v:.7g}"


def fmt_s(v):
    return f"{v:.6E}"


def node_energies(bind, case):
    if case == 1:
        return bind / np.sqrt(XLG)
    if case == 2:
        return bind / XLG ** 2
    return bind / XLG


class Block:
    """One orbital block: the printed values and the reader's view of them."""

    def __init__(self, z, name, case, bind, energies, xsects):
        self.z = z
        self.name = name
        self.case = case
        self.bind = bind
        self.energies = energies  # 11 printed strings
        self.xsects = xsects
        ev = [float(x) for x in energies]
        sv = [0.0 if x is None else float(x) for x in xsects]  # the term is not in the table
        self.stored = Orbital(name, case, float(bind), ev, sv)


def _aitken_many(t, lns, t_eval):
    """Aitken's value at t_eval for tables t (..., n) sorted along the last axis."""
    n = t.shape[-1]
    j = np.full(t.shape[:-1] + t_eval.shape, n - 1)
    for i in range(n):
        j = np.where(t_eval >= t[..., i:i + 1], i, j)
    j = np.minimum(j, n - 3)
    x0, x1, x2 = (np.take_along_axis(t, j + k, -1) for k in range(3))
    y0, y1, y2 = (np.take_along_axis(lns, j + k, -1) for k in range(3))
    a = (y0 * (x1 - t_eval) - y1 * (x0 - t_eval)) / (x1 - x0)
    b = (y0 * (x2 - t_eval) - y2 * (x0 - t_eval)) / (x2 - x0)
    return (a * (x2 - t_eval) - b * (x1 - t_eval)) / (x2 - x1)


def place_free_points(orb, fixed_e, nfree, share):
    """ln energies of the free table points of one orbital.

    The error measure is the weighted interpolation error of ln sigma at the
    program's evaluation energies above the edge (weight: the orbital's share
    of the atom's cross section, at least SHARE_FLOOR) and, with a small
    weight, on an even ln E grid from the edge to 200 keV; outside the curves'
    range, over 1-200 keV, on a grid of its own (not the points of the
    report), with the share times RANGE_WEIGHT.  The points are
    chosen by coordinate descent over a fixed set of candidate energies, so
    that the result does not depend on anything but the inputs.
    """
    t_lo = math.log(orb.bind)
    t_hi = math.log(max(E_TOP, 3.0 * orb.bind))
    fixed_t = np.log(fixed_e)
    fixed_l = orb.ln_sigma(fixed_t)
    kev, _ = evaluation_energies()
    extra = np.geomspace(E_LOW, E_TOP, 233)
    extra = extra[(extra < XKEV / 3.0) | (extra > E_CURVES)]
    factor = np.concatenate((np.ones(kev.shape), np.full(extra.shape, RANGE_WEIGHT)))
    kev = np.concatenate((kev, extra))
    above = kev > orb.bind * (1.0 + 1e-9)
    t_prog, factor = np.log(kev[above]), factor[above]
    t_even = np.linspace(t_lo + 1e-6, t_hi, 200)
    t_near = t_lo + np.log1p(np.geomspace(1e-4, 0.3, 40))
    t_eval = np.concatenate((t_prog, t_even, t_near))
    weight = np.concatenate((factor * np.maximum(share(np.exp(t_prog)), SHARE_FLOOR),
                             np.full(t_even.shape[0] + t_near.shape[0], 0.2 * SHARE_FLOOR)))
    ln_true = orb.ln_sigma(t_eval)
    need_top = fixed_e.max() < E_TOP
    # Candidates: an even ln E grid, and a finer one just above the edge, where
    # some orbitals (3d of the actinides) rise twentyfold within 1 %.
    near = t_lo + np.log1p(np.geomspace(0.003, 0.3, 40))
    cand = np.union1d(np.linspace(t_lo + MIN_SEP, max(t_hi, math.log(E_TOP) + 1.0), 240), near)
    cand = cand[np.min(np.abs(cand[:, None] - fixed_t[None, :]), axis=1) >= MIN_SEP]
    cand_l = orb.ln_sigma(cand)
    top = np.nonzero(cand > math.log(E_TOP) + 0.005)[0]

    def cost_of(sets):
        """Error of each row of free-point index sets (m, nfree)."""
        t = np.concatenate((np.broadcast_to(fixed_t, (len(sets), len(fixed_t))), cand[sets]), 1)
        l = np.concatenate((np.broadcast_to(fixed_l, (len(sets), len(fixed_l))), cand_l[sets]), 1)
        order = np.argsort(t, axis=1)
        t = np.take_along_axis(t, order, 1)
        l = np.take_along_axis(l, order, 1)
        with np.errstate(all="ignore"):
            err = np.abs(_aitken_many(t, l, t_eval) - ln_true) * weight
            c = err.mean(axis=1) + 0.3 * err.max(axis=1)
        dup = np.any(np.diff(t, axis=1) < MIN_SEP, axis=1)
        return np.where(dup | ~np.isfinite(c), np.inf, c)

    # Start: spread over the candidates, one above 200 keV when needed.
    idx = list(np.linspace(0, len(cand) - 1, nfree + 2)[1:-1].round().astype(int))
    if need_top:
        idx[-1] = int(top[0])
    idx = np.array(sorted(set(idx)) + [i for i in range(len(cand)) if i not in idx][: nfree - len(set(idx))])
    best = cost_of(idx[None, :])[0]
    for _ in range(4):
        moved = False
        for k in range(nfree):
            choices = top if (need_top and k == nfree - 1) else np.arange(len(cand))
            trial = np.repeat(idx[None, :], len(choices), 0)
            trial[:, k] = choices
            c = cost_of(trial)
            i = int(np.argmin(c))
            if c[i] < best - 1e-12:
                best, idx, moved = c[i], trial[i], True
        if not moved:
            break
    return np.sort(cand[idx])


def build_block(orb, case, share):
    """The block of one orbital for one case."""
    bind = float(fmt_e(orb.bind))
    nodes = node_energies(bind, case)
    node_s = orb.sigma(nodes)
    edge_s = float(orb.sigma(bind))
    fixed = np.concatenate(([bind], nodes))
    nfree = 5 if case == 0 else 4
    free = np.exp(place_free_points(orb, fixed, nfree, share))
    e_str, s_str = [], []
    if case != 0:
        e_str.append(fmt_e(bind))
        s_str.append(fmt_s(edge_s))
    for e in free:
        ep = fmt_e(e)
        e_str.append(ep)
        s_str.append(fmt_s(float(orb.sigma(float(ep)))))
    for e, s in zip(nodes, node_s):
        e_str.append(fmt_e(e))
        s_str.append(fmt_s(s))
    if case == 0:
        e_str.append(fmt_e(bind))
        s_str.append(fmt_s(edge_s))
    else:
        e_str.append("0.0")
        s_str.append(None)  # the energy term, filled in by block_text
    return Block(orb.z, orb.name, case, fmt_e(bind), e_str, s_str)


def choose_blocks(z, orbs):
    """Blocks of all orbitals of element z with their case digits chosen."""
    kev, _ = evaluation_energies()

    def absorbed(o, e):
        return np.where(e >= o.bind, o.sigma(np.maximum(e, o.bind)), 0.0)

    def share_of(i):
        """The orbital's fraction of the atom's cross section, at energies e."""
        return lambda e: absorbed(orbs[i], e) / sum(absorbed(o, e) for o in orbs)

    blocks, costs = [], []
    for i, orb in enumerate(orbs):
        exact, _ = kk.orbital_fp_fpp(orb, kev)
        keep = np.abs(kev / orb.bind - 1.0) > EDGE_GAP
        cand = []
        for case in CASES:
            blk = build_block(orb, case, share_of(i))
            fp, _, _ = blk.stored.contributions(kev)
            d = np.abs(fp - exact)[keep]
            cost = float(np.mean(d)) if np.all(np.isfinite(d)) else math.inf
            cand.append((cost, case, blk))
        best = min(cand, key=lambda c: (c[0], c[1]))
        blocks.append(best[2])
        costs.append({c[1]: c[0] for c in cand} | {"blocks": {c[1]: c[2] for c in cand}})
    if all(b.case == 0 for b in blocks):
        # The energy term is read from a case 1 or 2 block: take the orbital
        # that loses least by it.
        extra = [c[2] - c[0] for c in costs]
        i = int(np.argmin(extra))
        blocks[i] = costs[i]["blocks"][2]
    return blocks


def block_text(blk, symbol, eterm):
    """Three CR LF lines of one block; eterm (electrons) is pair 11 of case 1 and 2."""
    head = f"{symbol:<2}{blk.z:>3}   {blk.name:<6}{blk.case} {blk.bind:>9}"
    xs = [f"{eterm:.6f}" if s is None else s for s in blk.xsects]
    pairs = [f" {e:>9} {s}" for e, s in zip(blk.energies, xs)]
    return (head + "".join(pairs[0:3]) + "\r\n" + "".join(pairs[3:7]) + "\r\n"
            + "".join(pairs[7:11]) + "\r\n")
