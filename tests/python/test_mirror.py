"""zarvel.mirror, zarvel.multilayer, zarvel.monochromator and zarvel.rocking_curve against
zarvel-calc --mirror, --multilayer and --monochromator (the same doubles), their arrays,
threads and errors."""

import os
import subprocess

import numpy as np
import pytest

import zarvel

CALC = os.environ["ZARVEL_CALC"]
DATA = os.environ["ZARVEL_DATA_DIR"]


def calc_rows(args):
    """zarvel-calc's rows at 17 digits, as float arrays by column name."""
    out = subprocess.run([CALC, "--data", DATA, "--precision", "17", *args], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    head = out[0].split("\t")
    rows = [line.split("\t") for line in out[1:]]
    return {name: np.array([float(r[i]) for r in rows]) for i, name in enumerate(head)}


ENERGIES = [5.0, 8.04778, 12.658, 17.479, 30.0]


@pytest.mark.parametrize("layers,text", [
    ("Rh", "Rh"),
    ([("Pt", 30), ("Cr", 5), "SiO2"], "Pt:30nm,Cr:5nm,SiO2"),
])
@pytest.mark.parametrize("polarization", ["s", "p", "unpolarized"])
def test_mirror_equals_zarvel_calc(layers, text, polarization):
    want = calc_rows(["--mirror", text, "--angle", "3.5", "--roughness", "4", "--polarization",
                      polarization, "--energy", ",".join(map(repr, ENERGIES))])
    got = zarvel.mirror(layers, energies=ENERGIES, angle_mrad=3.5, roughness=4,
                        polarization=polarization)
    np.testing.assert_array_equal(got, want["reflectivity"])
    angles = np.linspace(0, 10, 101)
    want = calc_rows(["--mirror", text, "--angle-range", "0:10:0.1", "--energy", "10",
                      "--polarization", polarization, "--roughness", "4"])
    got = zarvel.mirror(layers, energy=10, angles_mrad=angles.reshape(101, 1), roughness=4,
                        polarization=polarization)
    assert got.shape == (101, 1)
    np.testing.assert_allclose(want["angle_mrad"], angles, rtol=0, atol=1e-12)
    np.testing.assert_allclose(got.ravel(), want["reflectivity"], rtol=1e-12, atol=1e-15)
    assert got[0, 0] == 1


def test_multilayer_equals_zarvel_calc_for_any_threads():
    want = calc_rows(["--multilayer", "W:B4C@2.52:2.5:0.5:50", "--substrate", "Si",
                      "--capping", "Si:2nm", "--angle", "25.3", "--energy-range", "8:12:0.01"])
    e = want["energy_keV"]
    one = zarvel.multilayer("W", "B4C@2.52", 2.5, 0.5, 50, "Si", energies=e, angle_mrad=25.3,
                            capping="Si:2nm", threads=1)
    many = zarvel.multilayer("W", "B4C@2.52", 2.5, 0.5, 50, "Si", energies=e, angle_mrad=25.3,
                             capping="Si:2nm", threads=4)
    np.testing.assert_array_equal(one, many)
    np.testing.assert_array_equal(one, want["reflectivity"])


def test_monochromator_equals_zarvel_calc():
    want = calc_rows(["--monochromator", "Si111", "--temperature", "77", "--energy",
                      ",".join(map(repr, ENERGIES))])
    got = zarvel.monochromator("Si", (1, 1, 1), np.array(ENERGIES), temperature=77)
    for field, column in zip(zarvel.Monochromator._fields,
                             ["bragg_angle_deg", "darwin_width_urad", "energy_width_eV",
                              "relative_bandwidth", "peak_reflectivity",
                              "integrated_reflectivity_urad"]):
        np.testing.assert_array_equal(getattr(got, field), want[column], err_msg=field)
    # Si 111 at 10 keV without a Debye–Waller factor: 28.6 µrad and 1.42e-4 (xraydb's
    # darwin_width: 28.59 µrad, 1.418e-4).
    v = zarvel.monochromator("Si", (1, 1, 1), [10], temperature=0)
    assert v.darwin_width_urad[0] == pytest.approx(28.59, rel=0.03)
    assert v.relative_bandwidth[0] == pytest.approx(1.418e-4, rel=0.03)
    curve = zarvel.rocking_curve("Si", (1, 1, 1), 10, np.linspace(-100, 100, 2001),
                                 temperature=0)
    assert curve.max() == pytest.approx(v.peak_reflectivity[0], abs=1e-3)


@pytest.mark.parametrize("call,message", [
    (lambda: zarvel.monochromator("Si", (2, 2, 2), [10]), "forbidden reflection"),
    (lambda: zarvel.monochromator("Si", (1, 1, 1), [1.5]), "no Bragg condition"),
    (lambda: zarvel.monochromator("Qz", (1, 1, 1), [10]), "unknown crystal"),
    (lambda: zarvel.mirror("Pt,Si", energies=[10], angle_mrad=3), "needs its thickness"),
    (lambda: zarvel.mirror("Rh", energies=[10]), "angle_mrad"),
    (lambda: zarvel.mirror("Rh", energies=[10], angle_mrad=3, polarization="c"),
     "unknown polarization"),
    (lambda: zarvel.multilayer("W", "C@2.2", 2.5, 1.5, 10, energies=[10], angle_mrad=25),
     "between 0 and 1"),
])
def test_errors_are_value_errors(call, message):
    with pytest.raises(ValueError, match=message):
        call()
