#!/usr/bin/python3
"""The built-in edge and line tables against xraydb's, with Debian's Python.

data/make-lines, run again into a temporary folder, must write the committed tables and
the committed list of differences byte for byte (the tables are xraylib's as installed,
the list is current); and, read independently of make-lines, every edge and every single
transition with a rate above 1 % that xraydb lists too must lie within 1 eV of xraydb's
energy or be in that list with the same difference. Usage: lines_xraydb_test.py DATA_DIR
"""
import os
import subprocess
import sys
import tempfile

import xraydb

FILES = ["EDGES.TSV", "LINES.TSV", "COSTERKRONIG.TSV", os.path.join("reference", "lines-xraydb.tsv")]


def rows(path):
    with open(path, encoding="utf-8") as f:
        lines = [line.rstrip("\n").split("\t") for line in f if not line.startswith("#")]
    return lines[2:] if lines[0][0] == "source" else lines[1:]


def main():
    data = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(data, "make-lines"), tmp], check=True,
                       stdout=subprocess.DEVNULL)
        for name in FILES:
            with open(os.path.join(data, name), "rb") as a, open(os.path.join(tmp, name), "rb") as b:
                if a.read() != b.read():
                    failures.append(f"{name} differs from what data/make-lines writes now")

    listed = {(r[0], int(r[1]), r[2]): float(r[5]) for r in rows(os.path.join(data, FILES[3]))}
    checked = 0
    for z, _shell, name, kev, _jump, _yield in rows(os.path.join(data, "EDGES.TSV")):
        theirs = xraydb.xray_edges(int(z)).get(name)
        if theirs is None:
            continue
        checked += 1
        d = round(float(kev) * 1000 - theirs.energy, 1)
        if abs(d) > 1 and listed.get(("edge", int(z), name)) != d:
            failures.append(f"edge {z} {name}: {d} eV from xraydb, not listed")
    lines = {(int(r[0]), r[1]): (float(r[4]), float(r[5])) for r in rows(os.path.join(data, "LINES.TSV"))}
    for z in range(3, 99):
        for label, line in xraydb.xray_lines(z).items():
            if "," in line.final_level or "," in line.initial_level:
                continue  # merged by xraydb: compared with our strongest part by make-lines
            ours = lines.get((z, f"{line.initial_level}-{line.final_level}"))
            if ours is None or ours[1] <= 0.01:
                continue
            checked += 1
            d = round(ours[0] * 1000 - line.energy, 1)
            key = ("line", z, f"{line.initial_level}-{line.final_level}")
            if abs(d) > 1 and listed.get(key) != d:
                failures.append(f"line {z} {label}: {d} eV from xraydb, not listed")
    for f in failures:
        print("FAIL:", f)
    print(f"{checked} edges and lines compared with xraydb {xraydb.__version__}")
    return 1 if failures or checked < 2000 else 0


if __name__ == "__main__":
    sys.exit(main())
