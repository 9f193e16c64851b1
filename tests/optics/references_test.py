#!/usr/bin/python3
"""zarvel-calc --material against the references, at 5-30 keV away from edges (more than 3 %
from every K, L and M edge of a component), for every solid and liquid of the materials
table and the gases at 1 atm:

  delta, beta  the range spanned by xraydb's xray_delta_beta (Chantler's f1, f2) and the
               same formula on xraylib's Fi, Fii (EPDL97): delta within 0.5 % of it, beta
               within 5 %, the critical angle within 0.3 %
  mu/rho       the range spanned by xraydb's material_mu (Elam), Chantler's total
               (xraydb mu_chantler, by mass fractions) and xraylib's CS_Total_CP: 1 %

The deviation is the distance from the range over the range's nearer end (0 inside it).
Prints the largest figures, and those at 1-5 keV, which are reported, not bounded.

Usage: references_test.py ZARVEL_CALC DATA_DIR
"""
import json
import math
import subprocess
import sys

try:
    import xraydb
    import xraylib
except ImportError as e:
    print(f"references_test: {e.name} missing for /usr/bin/python3 (Debian python3-xraydb, "
          "python3-xraylib): skipped")
    sys.exit(77)

R_E = 2.8179403262e-13  # cm
HC = 12.398419843  # keV A
AVOGADRO = 6.02214076e23
BOUNDS = {"delta": 0.005, "beta": 0.05, "critical": 0.003, "mu_rho": 0.01}
# The shells whose edges the energies keep away from: K, L1-L3, M1-M5.
SHELLS = [xraylib.K_SHELL, xraylib.L1_SHELL, xraylib.L2_SHELL, xraylib.L3_SHELL,
          xraylib.M1_SHELL, xraylib.M2_SHELL, xraylib.M3_SHELL, xraylib.M4_SHELL,
          xraylib.M5_SHELL]


def edges(zs):
    out = []
    for z in zs:
        for s in SHELLS:
            try:
                out.append(xraylib.EdgeEnergy(z, s))
            except ValueError:
                pass
    return out


def far_from_edges(e, edge_list):
    return all(abs(e - x) > 0.03 * x for x in edge_list)


def deviation(ours, refs):
    lo, hi = min(refs), max(refs)
    if lo <= ours <= hi:
        return 0.0
    near = lo if ours < lo else hi
    return abs(ours - near) / abs(near)


def materials(data):
    with open(f"{data}/MATERIALS.TSV") as f:
        lines = [l.rstrip("\n").split("\t") for l in f if not l.startswith("#")]
    return [row[0] for row in lines[2:]]


def ours(calc, data, name, energies):
    out = subprocess.run([calc, "--data", data, "--material", name, "--format", "json",
                          "--energy", ",".join(repr(e) for e in energies)],
                         capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def check(calc, data, low, high, step, bounded):
    worst = {k: (0.0, "") for k in BOUNDS}
    count = 0
    for name in materials(data):
        probe = ours(calc, data, name, [10.0])
        m = probe["material"]
        formula = m["formula"].replace(" ", "")
        density = m["density_g_cm3"]
        cd = xraylib.CompoundParser(formula)
        zs, fractions = cd["Elements"], cd["massFractions"]
        atoms = dict(zip(zs, [cd["nAtoms"][i] for i in range(len(zs))]))
        mass = sum(n * xraylib.AtomicWeight(z) for z, n in atoms.items())
        edge_list = edges(zs)
        energies = [round(low + i * step, 6) for i in range(int((high - low) / step) + 1)]
        energies = [e for e in energies if far_from_edges(e, edge_list)]
        if not energies:
            continue
        count += 1
        rows = ours(calc, data, name, energies)["values"]
        for row in rows:
            e = row["energy_keV"]
            d_chantler, b_chantler, _ = xraydb.xray_delta_beta(formula, density, e * 1000)
            lam = HC / e * 1e-8
            scale = R_E * lam * lam * density * AVOGADRO / mass / (2 * math.pi)
            d_epdl = scale * sum(n * (z + xraylib.Fi(z, e)) for z, n in atoms.items())
            b_epdl = scale * sum(n * abs(xraylib.Fii(z, e)) for z, n in atoms.items())
            mu_elam = xraydb.material_mu(formula, e * 1000, density=density) / density
            mu_chantler = sum(w * float(xraydb.mu_chantler(xraylib.AtomicNumberToSymbol(z),
                                                           e * 1000))
                              for z, w in zip(zs, fractions))
            mu_xraylib = xraylib.CS_Total_CP(formula, e)
            found = {
                "delta": deviation(row["delta"], [d_chantler, d_epdl]),
                "beta": deviation(row["beta"], [b_chantler, b_epdl]),
                "critical": deviation(row["critical_angle_mrad"],
                                      [1000 * math.sqrt(2 * d_chantler),
                                       1000 * math.sqrt(2 * d_epdl)]),
                "mu_rho": deviation(row["mu_rho_cm2_g"], [mu_elam, mu_chantler, mu_xraylib]),
            }
            for k, v in found.items():
                if v > worst[k][0]:
                    worst[k] = (v, f"{name} at {e} keV")
    label = f"{low}-{high} keV"
    print(f"references_test: {count} materials at {label} away from edges")
    failed = False
    for k, (v, where) in worst.items():
        over = bounded and v > BOUNDS[k]
        failed |= over
        bound = f" (bound {100 * BOUNDS[k]:.1f} %)" if bounded else ""
        print(f"  {k:8s} largest deviation from the references' range {100 * v:.3f} %"
              f"{bound}{' EXCEEDED' if over else ''}: {where}")
    return failed, count


def main():
    calc, data = sys.argv[1], sys.argv[2]
    failed, count = check(calc, data, 5.0, 30.0, 0.5, True)
    check(calc, data, 1.0, 5.0, 0.25, False)
    if count < 30:
        print("references_test: fewer than 30 materials")
        failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
