#!/usr/bin/python3
"""Write the two data sets, ATOMDATA.ASC, XSECT.DAT and DATASET, for Li (3) to Cf (98).

Sources: xraylib (orbital cross sections, binding energies, configurations),
cctbx (form-factor fits, radii), periodictable (isotopes), and the committed
table etot.tsv (total energies of Dirac-Slater atoms, made by etot/make-etot).
The sets differ only in the energy term ElEterm (see DATASETS): the default
set goes into OUTPUT_DIR, the older one into OUTPUT_DIR/cromer-liberman-1981.
Each DATASET file names its set, describes it and gives its revision: the day
of the run (SOURCE_DATE_EPOCH, if set, fixes it) and the generator's inputs.
Usage: generate.py [OUTPUT_DIR]   (default: the folder of this script)
Worker processes: ZARVEL_DATA_JOBS (default: the CPU count, at most 8).
"""
import datetime
import hashlib
import os
import re
import subprocess
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import periodictable  # noqa: E402
import xraylib  # noqa: E402
from cctbx.eltbx import covalent_radii, van_der_waals_radii, xray_scattering  # noqa: E402

import tables  # noqa: E402
import xsmodel  # noqa: E402
Z_FIRST, Z_LAST = 3, 98

# Speed of light in atomic units for the energy term |E_tot|/mc^2 = |E_tot|/c^2
# (E_tot in hartree): 1/alpha of CODATA 2018, 137.035999084, to 7 digits.
# The core's own c (137.0367, zarvel_model.C) belongs to its f' and f''
# formulas; the term is a physical quantity of the atom and takes today's value.
C_TERM = 137.0360

# Short name, description, factor of |E_tot|/c^2, subfolder (None: the default set).
DATASETS = [
    ("kissel-pratt",
     "energy term |E_tot|/mc^2 of Kissel & Pratt 1990, as in International Tables C 4.2.6; "
     "xraylib cross sections, Dirac-Slater E_tot from ld1.x, cctbx form factors",
     1.0, None),
    ("cromer-liberman-1981",
     "energy term (5/3)|E_tot|/mc^2 of Cromer & Liberman 1970, 1981; "
     "xraylib cross sections, Dirac-Slater E_tot from ld1.x, cctbx form factors",
     5.0 / 3.0, "cromer-liberman-1981"),
]


# The Debian packages whose data or arithmetic the files are made from, and their modules.
INPUT_PACKAGES = [("xraylib", "python3-xraylib"), ("cctbx", "python3-cctbx"),
                  ("periodictable", "python3-periodictable"), ("numpy", "python3-numpy"),
                  ("scipy", "python3-scipy")]


def upstream_version(module, package):
    """The upstream version of a package: Debian's without epoch, revision or repack suffix
    ("1:1.24.2-1+deb12u1" -> "1.24.2"), else the module's own."""
    try:
        v = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                           text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        v = ""
    if v:
        v = v.split(":", 1)[-1].rsplit("-", 1)[0]
        return re.split(r"[+~]", v)[0]
    return str(getattr(__import__(module), "__version__", "unknown"))


def revision():
    """The DATASET revision line: "2026-12-22 from xraylib 4.0.0, ..., etot.tsv afc5d1a1"
    (the day in UTC, the packages' versions, the first 8 hex digits of etot.tsv's SHA-256)."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    when = (datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc) if epoch
            else datetime.datetime.now(datetime.timezone.utc))
    with open(os.path.join(HERE, "etot.tsv"), "rb") as f:
        etot = hashlib.sha256(f.read()).hexdigest()[:8]
    inputs = [f"{m} {upstream_version(m, p)}" for m, p in INPUT_PACKAGES]
    return f"{when:%Y-%m-%d} from " + ", ".join(inputs) + f", etot.tsv {etot}"


def jobs():
    """Worker processes: ZARVEL_DATA_JOBS, or the CPU count but at most 8."""
    env = os.environ.get("ZARVEL_DATA_JOBS", "")
    if env:
        return max(1, int(env))
    return max(1, min(os.cpu_count() or 1, 8))


def total_energies():
    """Z -> |E_tot| in hartree, from etot.tsv."""
    etot = {}
    with open(os.path.join(HERE, "etot.tsv")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            z, _, _, e = line.rstrip("\n").split("\t")
            etot[int(z)] = abs(float(e))
    return etot


def energy_terms(factor=1.0):
    """Z -> ElEterm = factor * |E_tot| / c^2 in electrons (factor 1: Kissel-Pratt)."""
    return {z: factor * e / (C_TERM * C_TERM) for z, e in total_energies().items()}


def symbol(z):
    return xraylib.AtomicNumberToSymbol(z)


# --- cross-section file ------------------------------------------------------

def xsect_blocks(z):
    """The element's blocks written once for each data set's energy term."""
    blocks = tables.choose_blocks(z, xsmodel.orbitals(z))
    return ["".join(tables.block_text(b, symbol(z), energy_terms(factor)[z]) for b in blocks)
            for _, _, factor, _ in DATASETS]


# --- atom data file ----------------------------------------------------------

def field(v, width=7):
    """A number right-aligned in `width` columns with at least one leading blank."""
    for d in range(5, -1, -1):
        s = f"{v:.{d}f}"
        if len(s) <= width - 1:
            return s.rjust(width)
    raise ValueError(f"{v} does not fit {width} columns")


def valence_lines(z):
    sym = symbol(z)
    up = sym.upper().ljust(2)
    lines = []
    pattern = re.compile(rf"^{sym}(?:(\d)([+-]))?$")
    for entry in xray_scattering.it1992_iterator():
        m = pattern.match(entry.label())
        if not m:
            continue
        val = "  " if m.group(1) is None else m.group(2) + m.group(1)
        fit = xray_scattering.it1992(entry.label(), True).fetch()
        coeffs = []
        for a, b in zip(fit.array_of_a(), fit.array_of_b()):
            coeffs += [a, b]
        coeffs.append(fit.c())
        lines.append(f"   {up}{val}     " + "".join(field(c) for c in coeffs))
    if not any(line[5:7] == "  " for line in lines):
        raise SystemExit(f"no neutral-atom form factor for Z={z}")
    return lines


def isotope_lines(z):
    el = periodictable.elements[z]
    up = el.symbol.upper().ljust(2)
    lines = []
    for a in el.isotopes:
        iso = el[a]
        bc = getattr(iso.neutron, "b_c", None)
        if not ((iso.abundance or 0) > 0 or bc is not None):
            continue
        blen = " " * 5 if bc is None else field(bc, 6)[1:]
        lines.append(f"   {up}_{a:<3}   {field(iso.mass)} {blen}")
    return lines


BLOCK_COLOUR = {"s": 1, "p": 2, "d": 3, "f": 4}


def block_of(z):
    """s, p, d or f: the subshell that the last electrons fill."""
    if z in (57, 89):
        return "d"
    if 58 <= z <= 71 or 90 <= z <= 103:
        return "f"
    period_starts = [3, 11, 19, 37, 55, 87]
    start = max(p for p in period_starts if p <= z)
    k = z - start
    if k < 2:
        return "s"
    if start >= 19 and k < 12:
        return "d"
    return "p" if start < 55 or k >= 26 else "d"


def size_line(z):
    sym = symbol(z)
    up = sym.upper().ljust(2)
    cov = covalent_radii.table(sym).radius()
    vdw = van_der_waals_radii.vdw.table[sym]
    head = f"   {up}_SIZ".ljust(16)
    return (head + field(cov, 6) + "   " + field(vdw, 6) + field(0.5 * cov, 6)
            + f"{BLOCK_COLOUR[block_of(z)]:5d}")


def atom_record(z):
    sym = symbol(z)
    up = sym.upper().ljust(2)
    lines = valence_lines(z) + isotope_lines(z) + [
        size_line(z),
        f"   {up}_ZNAME {periodictable.elements[z].name.capitalize()}",
        f"   {up}_ZSRC cctbx it1992, periodictable, cctbx radii",
    ]
    assert all(len(line) <= 80 for line in lines)
    return [f"{z} {len(lines)}"] + lines


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    zs = range(Z_FIRST, Z_LAST + 1)
    with Pool(jobs()) as pool:
        blocks = pool.map(xsect_blocks, zs, chunksize=1)
    atoms = "".join(line + "\r\n" for z in zs for line in atom_record(z))
    made = revision()
    for k, (name, description, _, sub) in enumerate(DATASETS):
        folder = out if sub is None else os.path.join(out, sub)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "XSECT.DAT"), "w", newline="") as f:
            f.write("".join(b[k] for b in blocks))
        with open(os.path.join(folder, "ATOMDATA.ASC"), "w", newline="") as f:
            f.write(atoms)
        with open(os.path.join(folder, "DATASET"), "w", newline="") as f:
            f.write(f"{name}\n{description}\n{made}\n")


if __name__ == "__main__":
    main()
