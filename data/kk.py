"""Accurate Kramers-Kronig integrals of one orbital's cross section.

f'_i(E) = c / (2 pi^2) * PV int_B^inf E'^2 sigma(E') / (E^2 - E'^2) dE'
f''_i(E) = c * E * sigma(E) / (4 pi)            (atomic units; E >= B)

Above the edge the pole is taken out (E^2 sigma(E) is subtracted from the
numerator and its integral added in closed form); the smooth remainder is
integrated in ln E' by Gauss-Legendre panels, fine near the edge and 0.05
wide elsewhere, up to 1e9 keV.
"""
import math

import numpy as np

from zarvel_model import AU, C, C1

_GL_X, _GL_W = np.polynomial.legendre.leggauss(8)
PANEL = 0.05
T_END = math.log(1.0e9)
SCALE = C / (2.0 * math.pi ** 2 * C1 * AU)  # electrons per keV*barn


def _nodes(t0):
    edges = [t0 + d for d in (0.0, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 3e-3, 1e-2, 0.025)]
    n = int(math.ceil((T_END - edges[-1]) / PANEL))
    edges = np.concatenate((edges, np.linspace(edges[-1] + PANEL, edges[-1] + n * PANEL, n)))
    a, b = edges[:-1], edges[1:]
    half = 0.5 * (b - a)
    t = (0.5 * (a + b))[:, None] + half[:, None] * _GL_X[None, :]
    w = half[:, None] * _GL_W[None, :]
    return t.ravel(), w.ravel()


def orbital_fp_fpp(orb, kev):
    """f'_i and f''_i in electrons of one xsmodel.Orbital at energies kev (keV)."""
    kev = np.atleast_1d(np.asarray(kev, dtype=float))
    t, w = _nodes(math.log(orb.bind))
    ep = np.exp(t)
    num = ep * ep * orb.sigma(ep)  # keV^2 barn
    fp = np.empty(kev.shape)
    fpp = np.zeros(kev.shape)
    for k, e in enumerate(kev):
        e2 = e * e
        if e > orb.bind:
            s_e = float(orb.sigma(e))
            den = e2 - ep * ep
            with np.errstate(all="ignore"):
                g = np.where(np.abs(den) > 1e-12 * e2, (num - e2 * s_e) / den, 0.0)
            integral = np.sum(w * g * ep) - 0.5 * s_e * e * math.log((e + orb.bind) / (e - orb.bind))
            fpp[k] = s_e / AU * C * (e / C1) / (4.0 * math.pi)
        else:
            integral = np.sum(w * num * ep / (e2 - ep * ep))
        fp[k] = SCALE * integral
    return fp, fpp
