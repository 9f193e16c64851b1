#!/usr/bin/python3
"""zarvel-calc --mirror and --monochromator against xraydb:

  mirror_reflectivity  Rh, Pt, Pd and Si bulk mirrors at 2-6 mrad over 5-30 keV in steps of
                       1 keV, s polarisation, no roughness: within 0.02 absolute
  darwin_width         theta_fwhm and energy_fwhm of Si 111 (8.048 and 10 keV), 220, 311, 333,
                       400, Ge 111, 220 and diamond 111, sigma and pi, with B = 0
                       (--temperature 0: darwin_width applies no Debye-Waller factor): 3 %

Prints the largest deviations. Usage: mirrors_test.py ZARVEL_CALC DATA_DIR
"""
import json
import subprocess
import sys

try:
    import xraydb
except ImportError as e:
    print(f"mirrors_test: {e.name} missing for /usr/bin/python3 (Debian python3-xraydb): "
          "skipped")
    sys.exit(77)

CALC, DATA = sys.argv[1], sys.argv[2]
# The table's densities, g/cm^3, given to xraydb too, so that only the optics differ.
MIRRORS = {"Rh": 12.41, "Pt": 21.45, "Pd": 12.02, "Si": 2.33}
REFLECTIONS = [("Si", (1, 1, 1), 8.048), ("Si", (1, 1, 1), 10), ("Si", (2, 2, 0), 10),
               ("Si", (3, 1, 1), 10), ("Si", (3, 3, 3), 20), ("Si", (4, 0, 0), 12),
               ("Ge", (1, 1, 1), 10), ("Ge", (2, 2, 0), 10), ("C", (1, 1, 1), 10)]


def calc(*args):
    out = subprocess.run([CALC, "--data", DATA, "--format", "json", *args], check=True,
                         capture_output=True, text=True).stdout
    return json.loads(out)


def main():
    failures = []
    worst = (0, "")
    energies = [float(e) for e in range(5, 31)]
    for name, density in MIRRORS.items():
        d = calc("--material", name, "--energy", "10")
        if abs(d["material"]["density_g_cm3"] - density) > 0.01:
            failures.append(f"{name}: the table's density changed to "
                            f"{d['material']['density_g_cm3']}")
        for mrad in (2, 3, 4, 5, 6):
            rows = calc("--mirror", name, "--angle", str(mrad), "--energy",
                        ",".join(str(e) for e in energies))["values"]
            for row in rows:
                ref = float(xraydb.mirror_reflectivity(name, mrad * 1e-3, row["energy_keV"] * 1000,
                                                       density=density))
                dev = abs(row["reflectivity"] - ref)
                where = f"{name} {mrad} mrad {row['energy_keV']:g} keV"
                if dev > worst[0]:
                    worst = (dev, where)
                if dev > 0.02:
                    failures.append(f"{where}: {row['reflectivity']:.4f} against {ref:.4f}")
    print(f"mirror_reflectivity: largest deviation {worst[0]:.4f} ({worst[1]})")
    worst = {"theta_fwhm": (0, ""), "energy_fwhm": (0, "")}
    for crystal, hkl, kev in REFLECTIONS:
        name = ("diamond" if crystal == "C" else crystal) + "".join(str(i) for i in hkl)
        for pol in ("s", "p"):
            row = calc("--monochromator", name, "--temperature", "0", "--polarization", pol,
                       "--energy", str(kev))["values"][0]
            ref = xraydb.darwin_width(kev * 1000, crystal, hkl, polarization=pol)
            for key, ours, theirs in (("theta_fwhm", row["darwin_width_urad"],
                                       ref.theta_fwhm * 1e6),
                                      ("energy_fwhm", row["energy_width_eV"], ref.energy_fwhm)):
                dev = abs(ours - theirs) / theirs
                where = f"{name} {pol} {kev:g} keV"
                if dev > worst[key][0]:
                    worst[key] = (dev, where)
                if dev > 0.03:
                    failures.append(f"{where} {key}: {ours:.5g} against {theirs:.5g}")
    for key, (dev, where) in worst.items():
        print(f"darwin_width {key}: largest deviation {100 * dev:.2f} % ({where})")
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
