#!/usr/bin/python3
"""The Python port of the computation (data/zarvel_model.py, which tunes the tables and
makes docs/accuracy.md) against zarvel-calc: f', f'' and mu of every element of a data set
at zarvel-calc's own 541 grid energies, so that the port and the C++ core cannot drift apart.

The two agree to about 1e-9 (1.1e-9 at worst, f' of Th near 12.7 keV): the same formulas
in the same order, apart from the last bits of libm's exp and log against numpy's and
zarvel-calc's 15 printed digits. The bound, 1e-8 in electrons for f' and f'' and 1e-8
relative for mu, leaves a margin of nine; a change of any formula, of a constant or of the
reader's rules on one side only is far above it.

Usage: zarvel_model_test.py ZARVEL_CALC DATA_DIR
"""
import os
import subprocess
import sys

import numpy as np

TOLERANCE = 1e-8


def main():
    calc, data = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, os.path.join(here, "..", "..", "data"))
    sys.dont_write_bytecode = True  # nothing written into the source tree
    import zarvel_model

    zs = range(3, 99)
    out = subprocess.run([calc, "--data", data, "--precision", "15", "--grid"]
                         + [str(z) for z in zs], capture_output=True, text=True, check=True)
    rows = np.array([[float(x) for i, x in enumerate(line.split("\t")) if i != 1]
                     for line in out.stdout.splitlines()[1:]])
    with open(os.path.join(data, "XSECT.DAT"), newline="") as f:
        text = f.read()
    worst = (0.0, None)
    failures = []
    for z in zs:
        r = rows[rows[:, 0] == z]
        if len(r) != 541:
            failures.append(f"Z = {z}: {len(r)} rows from zarvel-calc, expected 541")
            continue
        fp, fpp, mu = zarvel_model.read_xsect(text, z).fpcalc(r[:, 2])
        for name, port, core, scale in (("f'", fp, r[:, 3], 1.0), ("f''", fpp, r[:, 4], 1.0),
                                        ("mu", mu, r[:, 5], np.maximum(r[:, 5], 1e-30))):
            diff = np.abs(port - core) / scale
            i = int(np.argmax(diff))
            if diff[i] > worst[0]:
                worst = (diff[i], f"{name} of Z = {z} at {r[i, 2]} keV")
            if diff[i] > TOLERANCE:
                failures.append(f"{name} of Z = {z} at {r[i, 2]} keV: port {port[i]!r}, "
                                f"zarvel-calc {core[i]!r}")
    print(f"largest difference: {worst[0]:.1e} ({worst[1]})")
    for f in failures[:20]:
        print("DIFFERS:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
