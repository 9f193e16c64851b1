"""Agreement of the committed data files with the reference tables.

Computes f', f'' and mu with the Python port of the program (zarvel_model,
which agrees with the C++ core to ~1e-10) from XSECT.DAT, and compares them
with data/reference/*.tsv (and, for the report only, Chantler and EPDL97).
"""
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import zarvel_model  # noqa: E402

REF = os.path.join(HERE, "reference")
Z_RANGE = range(3, 99)


def load_tsv(name):
    """dict column -> numpy array."""
    with open(os.path.join(REF, name)) as f:
        head = f.readline().rstrip("\n").split("\t")
        data = np.loadtxt(f, delimiter="\t", ndmin=2)
    return {h: data[:, i] for i, h in enumerate(head)}


def points():
    p = load_tsv("points.tsv")
    return p["energy_keV"], p["wavelength_A"]


def model_values(data_dir=HERE, kev=None):
    """(Z, point) -> arrays fp, fpp, mu of shape (99, npoints); rows below 3 unused.

    kev: the energies (keV), by default those of points.tsv."""
    if kev is None:
        kev, _ = points()
    with open(os.path.join(data_dir, "XSECT.DAT"), newline="") as f:
        text = f.read()
    fp = np.full((99, len(kev)), np.nan)
    fpp = fp.copy()
    mu = fp.copy()
    for z in Z_RANGE:
        el = zarvel_model.read_xsect(text, z)
        fp[z], fpp[z], mu[z] = el.fpcalc(kev)
    return fp, fpp, mu


def stats(values):
    a = np.abs(np.asarray(values))
    if a.size == 0:
        return float("nan"), float("nan"), float("nan")
    return float(np.median(a)), float(np.percentile(a, 95)), float(a.max())


def differences(ref, model, column, far_only=True, zsel=None):
    """model - reference for one reference column, with Z of each row."""
    z = ref["Z"].astype(int)
    p = ref["point"].astype(int)
    keep = np.ones(z.shape, dtype=bool)
    if far_only:
        keep &= ref["far"] > 0.5
    if zsel is not None:
        keep &= np.isin(z, list(zsel))
    return model[z[keep], p[keep]] - ref[column][keep], z[keep]
