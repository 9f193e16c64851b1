"""zarvel.material and zarvel.transmission against zarvel-calc --material and --stack (the same
doubles), their arrays, threads and errors."""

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


ENERGIES = [1.0, 5.0, 6.5, 8.04778, 12.658, 17.479, 30.0, 100.0]


@pytest.mark.parametrize("name,kwargs,args", [
    ("SiO2", {"density": 2.2}, ["--density", "2.2"]),
    ("kapton", {}, []),
    ("air", {"pressure": 0.5, "temperature": 250}, ["--pressure", "0.5", "--temperature", "250"]),
    ("Cd0.9 Zn0.1 Te", {"density": 5.8}, ["--density", "5.8"]),
])
def test_material_equals_zarvel_calc(name, kwargs, args):
    want = calc_rows(["--material", name, *args, "--energy", ",".join(map(repr, ENERGIES))])
    m = zarvel.material(name, **kwargs)
    delta, beta = m.delta_beta(ENERGIES)
    np.testing.assert_array_equal(delta, want["delta"])
    np.testing.assert_array_equal(beta, want["beta"])
    np.testing.assert_array_equal(m.attenuation_length(ENERGIES, total=False),
                                  want["attenuation_length_photo_um"])
    np.testing.assert_array_equal(m.attenuation_length(ENERGIES),
                                  want["attenuation_length_total_um"])
    np.testing.assert_array_equal(m.mu_rho(ENERGIES), want["mu_rho_cm2_g"])
    np.testing.assert_allclose(m.critical_angle(ENERGIES), want["critical_angle_mrad"],
                               rtol=1e-15)


def test_material_attributes():
    m = zarvel.material("KAPTON")
    assert (m.name, m.formula, m.state, m.density) == ("kapton", "C22 H10 N2 O5", "solid", 1.42)
    assert m.pressure is None and "NIST" in m.density_source
    gas = zarvel.material("N2", pressure=2.0265)
    assert gas.state == "gas" and gas.pressure == 2.0265 and gas.temperature == 293.15
    assert gas.density == pytest.approx(2 * zarvel.material("N2").density, rel=1e-12)


def test_transmission_equals_zarvel_calc():
    want = calc_rows(["--stack", "Kapton:50um,air:300mm,Be:0.5mm", "--detector", "Si:450um",
                      "--energy", ",".join(map(repr, ENERGIES))])
    got = zarvel.transmission([("kapton", 0.05), ("air", 300), ("Be", 0.5)], ENERGIES,
                              detector=("Si", 0.45))
    np.testing.assert_array_equal(got.transmitted, want["transmission"])
    np.testing.assert_array_equal(got.absorbed, want["absorbed"])


def test_transmission_arrays_threads_and_materials():
    e = np.linspace(5, 60, 30003).reshape(3, -1)
    gas = zarvel.material("argon", pressure=2 * 1.01325)
    layers = [(zarvel.material("Fe2O3", density=5.24), 0.001), (gas, 100)]
    one = zarvel.transmission(layers, e, threads=1)
    many = zarvel.transmission(layers, e, threads=4)
    assert one.transmitted.shape == (3, 10001) and one.absorbed is None
    np.testing.assert_array_equal(one.transmitted, many.transmitted)
    # The product of the layers' own transmissions, and the gas at 2 bar as 2 x the length.
    product = (zarvel.transmission(layers[:1], e).transmitted
               * zarvel.transmission([("argon", 200)], e).transmitted)
    np.testing.assert_allclose(one.transmitted, product, rtol=1e-12)
    assert float(zarvel.transmission([("Pb", 100)], 5.0).transmitted) == 0.0


@pytest.mark.parametrize("call,kind,message", [
    (lambda: zarvel.material("kaptn"), ValueError, "unknown material 'kaptn'"),
    (lambda: zarvel.material("Fe2O3"), ValueError, "needs a density"),
    (lambda: zarvel.material("copper", pressure=2), ValueError, "a pressure and a temperature"),
    (lambda: zarvel.material(3), TypeError, "name or a formula"),
    (lambda: zarvel.material("Si").mu_rho([8, 900]), ValueError,
     "materials take energies from 0.1 to 800 keV, not 900"),
    (lambda: zarvel.transmission([("Si", 1), ("air", -1)], 8), ValueError,
     "layer 2: the thickness must be from 0"),
    (lambda: zarvel.transmission([("Si", 1)], 8, detector=("Sx", 1)), ValueError,
     "detector: unknown material 'Sx'"),
    (lambda: zarvel.transmission(["Si"], 8), TypeError, "(material, thickness_mm) pair"),
])
def test_errors(call, kind, message):
    with pytest.raises(kind, match=message.replace("(", r"\(").replace(")", r"\)")):
        call()
