"""The Python module zarvel against zarvel-calc, at scale, and its errors."""

import json
import os
import signal
import subprocess
import threading
import warnings

import numpy as np
import pytest

import zarvel

CALC = os.environ["ZARVEL_CALC"]
DATA = os.environ["ZARVEL_DATA_DIR"]
EXAMPLE = os.environ["ZARVEL_TEST_DATA_DIR"] + "/example"
NO_BLOCK = os.environ["ZARVEL_TEST_DATA_DIR"] + "/no-xsect-block"  # Fe without its cross sections
SCAN = os.environ["ZARVEL_TEST_DATA_DIR"] + "/scans/se-znse.xdi"  # a measured Se K scan


def calc_rows(args):
    """zarvel-calc's rows at 17 digits, as float arrays by column name."""
    out = subprocess.run([CALC, "--data", DATA, "--precision", "17", *args], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    head = out[0].split("\t")
    rows = [line.split("\t") for line in out[1:]]
    return {name: np.array([float(r[i]) for r in rows]) for i, name in enumerate(head)
            if name != "symbol"}


# Light to heavy, at wavelengths across the grid, on and next to edges.
ELEMENTS = ["Li", "O", "Si", "Fe", "Ag", "Gd", "Au", "U", "Cf"]
WAVELENGTHS = [0.16, 0.3, 0.7093, 1.0, 1.54051, 1.743, 2.2909, 3.0]


@pytest.mark.parametrize("element", ELEMENTS)
def test_wavelengths_equal_zarvel_calc(element):
    want = calc_rows(["--wavelength", ",".join(map(str, WAVELENGTHS)), element])
    got = zarvel.dispersion(element, wavelength_a=WAVELENGTHS)
    # 17 significant digits read back as the same double: equal, not close.
    np.testing.assert_array_equal(got.fp, want["fp"])
    np.testing.assert_array_equal(got.fpp, want["fpp"])
    np.testing.assert_array_equal(got.mu_barn, want["mu_barn"])


@pytest.mark.parametrize("element", ["Fe", "U"])
def test_energies_and_edges_agree_with_zarvel_calc(element):
    # zarvel-calc turns an energy into a wavelength and back (a unit in the last place of
    # the energy, which can cross an edge lying exactly there); the module computes at the
    # energy given. So: a relative 1e-6 either side of every edge, and a few lines; there the
    # logarithmic edge term turns that unit into ~1e-10 of f', hence rtol 1e-9.
    edges = zarvel.edges(element).values()
    energies = [e * f for e in edges for f in (1 - 1e-6, 1 + 1e-6)] + [4.0, 8.04778, 17.47934]
    energies = sorted(e for e in set(energies) if e >= 0.001)
    want = calc_rows(["--energy", ",".join(repr(e) for e in energies), element])
    got = zarvel.dispersion(element, energy_kev=energies)
    np.testing.assert_allclose(got.fp, want["fp"], rtol=1e-9, atol=1e-9)
    np.testing.assert_allclose(got.fpp, want["fpp"], rtol=1e-9, atol=1e-9)
    np.testing.assert_allclose(got.mu_barn, want["mu_barn"], rtol=1e-9)


def test_f0_equals_zarvel_calc():
    want = calc_rows(["--wavelength", "1.54051", "--sthl", "0,0.25,0.5,1.5", "U"])
    np.testing.assert_array_equal(zarvel.f0("U", [0, 0.25, 0.5, 1.5]), want["f0"])


def test_scalars_give_zero_dimensional_arrays_and_shapes_are_kept():
    d = zarvel.dispersion("Fe", energy_kev=8.04778)
    assert d.fp.shape == () and d.fpp.dtype == np.float64
    assert float(d.fp) == zarvel.dispersion(26, energy_kev=[8.04778]).fp[0]
    grid = np.linspace(5, 15, 12).reshape(3, 4)
    assert zarvel.dispersion("fe", energy_kev=grid).mu_barn.shape == (3, 4)
    assert zarvel.f0("Fe", 0.0).shape == ()
    # f0 at sin(theta)/lambda = 0 is a1 + a2 + a3 + a4 + c of the fit: 25.99 for Fe, 24.00
    # for Fe2+ (data/ATOMDATA.ASC).
    assert float(zarvel.f0("Fe", 0.0)) == pytest.approx(25.99, abs=0.01)
    assert float(zarvel.f0("Fe", 0.0, valence="+2")) == pytest.approx(24.0, abs=0.01)


def test_a_million_energies():
    e = np.linspace(1.0, 100.0, 1_000_000)
    d = zarvel.dispersion("Fe", energy_kev=e)
    assert d.fp.shape == (1_000_000,)
    assert np.all(np.isfinite(d.fp)) and np.all(d.mu_barn > 0)
    # Each value is the one-energy result, wherever it sits in the batch.
    for i in [0, 1, 255, 256, 499_999, 777_777, 999_999]:
        one = zarvel.dispersion("Fe", energy_kev=e[i])
        assert (float(one.fp), float(one.fpp), float(one.mu_barn)) == (
            d.fp[i], d.fpp[i], d.mu_barn[i])


def test_every_thread_count_gives_the_same_bits():
    # Sizes around the split and its blocks of 64, and one of three steps between which
    # signals are checked; energies across Fe's K edge.
    for n in [16_383, 16_384, 100_003, 300_007]:
        e = np.linspace(5.0, 9.0, n)
        one = zarvel.dispersion("Fe", energy_kev=e, threads=1)
        for threads in [0, 2, 3, 7]:
            d = zarvel.dispersion("Fe", energy_kev=e, threads=threads)
            for got, want in zip(d, one):
                np.testing.assert_array_equal(got, want)
    for bad in [-1, 2**32, zarvel.MAX_THREADS + 1, 1.5]:
        with pytest.raises(ValueError, match=f"threads must be a whole number from 0 to "
                                             f"{zarvel.MAX_THREADS}"):
            zarvel.dispersion("Fe", energy_kev=8.0, threads=bad)


class Interrupted(Exception):
    pass


def big_step_scan():
    e = np.linspace(12500, 12900, zarvel.MAX_SCAN_POINTS)
    return zarvel.scan((e, np.where(e < 12658, 0.2, 1.2)), "Se")


# A SIGINT 0.2 s into a call of seconds is acted on inside it: its handler's exception comes
# out of the call, which returns nothing (were it acted on only after the call, the result
# would be assigned first).
@pytest.mark.parametrize("call", [
    big_step_scan,
    lambda: zarvel.dispersion("Fe", energy_kev=np.linspace(1, 100, 10**7), threads=1),
    lambda: zarvel.dispersion("Se", energy_kev=np.linspace(12.6, 12.7, 10**5), broaden=True),
], ids=["scan", "dispersion", "broadened"])
def test_long_calls_answer_a_signal(call):
    def stop(signum, frame):
        raise Interrupted()
    previous = signal.signal(signal.SIGINT, stop)
    timer = threading.Timer(0.2, os.kill, (os.getpid(), signal.SIGINT))
    result = None
    try:
        timer.start()
        with pytest.raises(Interrupted):
            result = call()
    finally:
        timer.join()
        signal.signal(signal.SIGINT, previous)
    assert result is None


def test_node_energies_and_edges_take_their_neighbours_values():
    # Au at 104.94184 keV lies on a node energy (BB/X of its 2p1/2 orbital): f' there was
    # +141.8 e against -1.52 and -0.98 e on either side. It must lie between them.
    au = zarvel.dispersion("Au", energy_kev=[104.9418, 104.94184, 104.942])
    assert min(au.fp[0], au.fp[2]) <= au.fp[1] <= max(au.fp[0], au.fp[2])
    # Exactly at Fe's K edge f'' belongs above the edge, as mu does: the f'' that mu implies
    # (sigma in bohr^2 times E in hartree times c/(4 pi)), not the 0.48 e of below.
    e = 7.112
    fe = zarvel.dispersion("Fe", energy_kev=e)
    implied = float(fe.mu_barn) / 28002200.0 * (e / 0.02721) * 137.0367 / (4 * np.pi)
    assert float(fe.fpp) == pytest.approx(implied, rel=1e-12)
    assert float(fe.fpp) > 3.5


def test_elements_and_edges():
    els = zarvel.elements()
    assert els[0] == (3, "Li") and els[-1] == (98, "Cf") and len(els) == 96
    assert zarvel.elements(data=EXAMPLE) == [(26, "Fe")]
    fe = zarvel.edges("Fe")
    assert list(fe)[:4] == ["K", "L1", "L2", "L3"] and fe["K"] == pytest.approx(7.112, abs=1e-3)
    # The orbital-keyed form of before 2.0, the same energies in the same order.
    orbitals = zarvel.orbital_edges("Fe")
    assert list(orbitals)[:2] == ["1s1/2", "2s1/2"]
    assert list(orbitals.values()) == list(fe.values())


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", newline="") as f:
        f.write(text)


# Broadened: the same values as zarvel-calc --broaden, each bandwidth as the option gives it.
@pytest.mark.parametrize("bandwidth, option", [
    (zarvel.SI111_BANDWIDTH, []), (5e-4, ["--bandwidth", "5e-4"]), ("1.7eV", ["--bandwidth", "1.7eV"]),
    (None, ["--bandwidth", "none"]), ("none", ["--bandwidth", "none"])])
def test_broadened_values_equal_zarvel_calc(bandwidth, option):
    energies = [8.0, 12.64, 12.655, 12.6578, 12.66, 12.7, 20.0]
    want = calc_rows(["--broaden", *option, "--energy", ",".join(map(repr, energies)), "Se"])
    got = zarvel.dispersion("Se", energy_kev=energies, broaden=True, bandwidth=bandwidth)
    np.testing.assert_array_equal(got.fp, want["fp"])
    np.testing.assert_array_equal(got.fpp, want["fpp"])
    np.testing.assert_array_equal(got.mu_barn, want["mu_barn"])
    free = zarvel.dispersion("Se", energy_kev=energies)
    # The edge is broadened, the far points are the free atom's.
    assert got.fp[3] > free.fp[3] + 1 and (got.fp[0], got.fp[-1]) == (free.fp[0], free.fp[-1])


# A Se-Met protein crystal with an iron and two zinc sites.
SE_MET = "C1500H2400N400O450S12Se8FeZn2"


def calc_scan(args):
    out = subprocess.run([CALC, "--data", DATA, "--scan", SCAN, "--element", "Se", "--format",
                          "json", *args], check=True, capture_output=True, text=True).stdout
    return json.loads(out)


# The module's scan is zarvel-calc's: the same curve, MAD energies and fit for the same choices.
@pytest.mark.parametrize("kwargs, args", [
    ({}, []),
    ({"pre_edge_ev": (12640, 12510), "post_edge_ev": (12700, 12830), "smoothing_ev": 1.5},
     ["--pre-edge", "12510:12640", "--post-edge", "12700:12830", "--smooth", "1.5"]),
    ({"remote_offset_ev": -100, "edge": "k"}, ["--remote=-100", "--edge", "K"]),
    ({"remote_ev": 12900, "bandwidth": "3eV"}, ["--remote", "12900", "--bandwidth", "3eV"]),
    ({"signal": "transmission"}, ["--signal", "transmission"]),
    ({"formula": SE_MET}, ["--formula", SE_MET]),
])
def test_scan_equals_zarvel_calc(kwargs, args):
    want = calc_scan(args)
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        got = zarvel.scan(SCAN, "Se", **kwargs)
    # Each warning of the result is also a Python warning, naming the scan.
    assert [str(w.message) for w in caught] == [SCAN + ": " + w for w in want["warnings"]]
    assert (got.element, got.z, got.edge, got.signal) == ("Se", 34, want["edge"], want["signal"])
    assert got.edge_kev == want["edge_keV"] and got.warnings == want["warnings"]
    assert got.method == want["method"]
    # The crystal's fluorescence notes, with a formula only.
    assert got.fluorescence == want.get("fluorescence", {})
    assert bool(got.fluorescence) == ("formula" in kwargs)
    for name in ("peak", "inflection", "remote"):
        point = getattr(got, name)
        for field in ("energy_keV", "fp", "fpp", "fp_free", "fpp_free"):
            assert getattr(point, field.lower()) == want[name][field], (name, field)
    for field in ("fp", "fpp", "fp_free", "fpp_free", "energy_keV"):
        np.testing.assert_array_equal(getattr(got, field.lower()),
                                      [row[field] for row in want["values"]])
    for name in ("peak", "inflection", "remote"):
        assert got.sigma[name] == (want[name]["energy_sigma_eV"], want[name]["fp_sigma"],
                                   want[name]["fpp_sigma"])
    assert got.noise == want["uncertainty"]["noise"] == "scatter"
    fit = want["fit"]
    assert got.fit.pre_edge_kev == tuple(fit["pre_edge_keV"])
    assert got.fit.post_edge_kev == tuple(fit["post_edge_keV"])
    assert (got.fit.scale, got.fit.offset, got.fit.slope_per_ev, got.fit.rms_residual_e,
            got.fit.points) == (fit["scale"], fit["offset"], fit["slope_per_eV"],
                                fit["rms_residual_e"], fit["points"])


# Arrays of a fluorescence signal that is the broadened free atom itself (scaled, on a linear
# background) give back the broadened free atom, in eV or keV alike.
def test_scan_of_arrays_returns_the_broadened_free_atom():
    e_ev = np.arange(12458.0, 12859.0, 2.0)
    fpp = zarvel.dispersion("Se", energy_kev=e_ev / 1000, broaden=True).fpp
    e0 = zarvel.edges("Se")["K"] * 1000
    signal = 3.0 * fpp * e0 / e_ev + 0.4 + 2e-4 * (e_ev - e0)
    r = zarvel.scan((e_ev, signal), "Se")
    assert (r.edge, r.signal, r.file) == ("K", "fluorescence", "arrays")
    free = zarvel.dispersion("Se", energy_kev=r.energy_kev, broaden=True)
    np.testing.assert_allclose(r.fpp, free.fpp, atol=0.05)
    np.testing.assert_allclose(r.fp, free.fp, atol=0.05)
    np.testing.assert_allclose(r.fpp_free, free.fpp, atol=1e-12)
    assert r.fit.scale == pytest.approx(3.0, rel=1e-3)
    in_kev = zarvel.scan([list(e_ev / 1000), list(signal)], 34)
    np.testing.assert_allclose(in_kev.fpp, r.fpp, atol=1e-9)
    assert in_kev.peak.energy_kev == pytest.approx(r.peak.energy_kev, abs=1e-9)


# A file's columns chosen by number or label, as zarvel-calc --column chooses them.
def test_scan_columns_equal_zarvel_calcs(tmp_path):
    rows = [line.split() for line in open(SCAN) if not line.startswith("#")]
    write(tmp_path, "cols.dat", "energy junk i0 counts\n" + "".join(
        f"{r[0]} 1 {r[2]} {float(r[2]) * np.log(float(r[2]) / float(r[1])):.17g}\n" for r in rows))
    path = os.path.join(tmp_path, "cols.dat")
    got = zarvel.scan(path, "Se", columns={"i0": 3, "intensity": "counts"})
    out = subprocess.run([CALC, "--data", DATA, "--scan", path, "--element", "Se", "--format",
                          "json", "--column", "i0=3", "--column", "intensity=counts"],
                         check=True, capture_output=True, text=True).stdout
    want = json.loads(out)
    assert got.signal == want["signal"] == "fluorescence" and got.warnings == want["warnings"]
    assert (got.peak.energy_kev, got.peak.fpp) == (want["peak"]["energy_keV"], want["peak"]["fpp"])
    # The count over i0 is the original's transmission signal.
    assert got.peak.fpp == pytest.approx(zarvel.scan(SCAN, "Se").peak.fpp, abs=1e-6)


# A scan too short to normalise soundly is analysed with a warning, in its result and as a
# Python warning; one without a pre-edge is refused.
def test_short_scans_warn_or_are_refused():
    e_ev = np.arange(12558.0, 12704.0, 1.0)   # ends 45 eV above the edge
    signal = np.where(e_ev < 12658, 1.0, 3.0)
    with pytest.warns(zarvel.ScanWarning, match=r"^arrays: short post-edge region"):
        r = zarvel.scan((e_ev, signal), "Se")
    assert r.warnings and r.warnings[0].startswith("short post-edge region")
    with pytest.raises(zarvel.ScanError, match="too short to normalise"):
        zarvel.scan((e_ev[95:], signal[95:]), "Se")


# Arrays measured downwards are the same scan ascending, with a warning; a smoothing width too
# narrow for the steps raises ScanError naming the smallest that acts.
def test_downward_arrays_and_narrow_smoothing():
    e_ev = np.arange(12458.0, 12859.0, 2.0)
    fpp = zarvel.dispersion("Se", energy_kev=e_ev / 1000, broaden=True).fpp
    signal = 3.0 * fpp * 12658 / e_ev + 0.4
    up = zarvel.scan((e_ev, signal), "Se")
    with pytest.warns(zarvel.ScanWarning, match="runs downwards in energy"):
        down = zarvel.scan((e_ev[::-1], signal[::-1]), "Se")
    assert (down.peak, down.inflection) == (up.peak, up.inflection)
    with pytest.raises(zarvel.ScanError, match="the smallest that acts there is 8 eV"):
        zarvel.scan((e_ev, signal), "Se", smoothing_ev=5)


# A reference foil calibrates as zarvel-calc --reference-scan does; its shift equals
# edge_shift_ev given by hand.
def test_reference_scan_calibrates():
    foil = os.path.join(os.path.dirname(SCAN), "se-elemental.xdi")
    got = zarvel.scan(SCAN, "Se", reference_scan=foil)
    want = json.loads(subprocess.run([CALC, "--data", DATA, "--scan", SCAN, "--reference-scan",
                                      foil, "--format", "json"], check=True, capture_output=True,
                                     text=True).stdout)
    assert got.edge_shift_ev == want["energy_shift_eV"] != 0
    assert got.inflection.energy_kev == want["inflection"]["energy_keV"]
    assert zarvel.scan(SCAN, "Se", edge_shift_ev=got.edge_shift_ev).peak == got.peak
    with pytest.raises(ValueError, match="both calibrate"):
        zarvel.scan(SCAN, "Se", reference_scan=foil, edge_shift_ev=1)


# plot= writes zarvel-calc --plot's picture; a name that is no .svg is refused.
def test_scan_plot_is_zarvel_calcs(tmp_path):
    mine, theirs = os.path.join(tmp_path, "a.svg"), os.path.join(tmp_path, "b.svg")
    zarvel.scan(SCAN, "Se", plot=mine)
    subprocess.run([CALC, "--data", DATA, "--scan", SCAN, "--plot", theirs], check=True,
                   capture_output=True)
    assert open(mine, "rb").read() == open(theirs, "rb").read()
    with pytest.raises(ValueError, match="SVG"):
        zarvel.scan(SCAN, "Se", plot=os.path.join(tmp_path, "a.png"))


# A formula that cannot be read is refused in zarvel-calc's words.
def test_scan_with_a_bad_formula_is_refused():
    with pytest.raises(ValueError, match=r"^formula 'C2Xq' at position 3: unknown element symbol"):
        zarvel.scan(SCAN, "Se", formula="C2Xq")


def test_scan_errors_name_the_file_and_line(tmp_path):
    write(tmp_path, "bad.dat", "12600 1\n12601 x\n")
    path = os.path.join(tmp_path, "bad.dat")
    with pytest.raises(zarvel.ScanError) as e:
        zarvel.scan(path, "Se")
    assert str(e.value) == path + ':2: not a number: "x"'
    assert (e.value.file, e.value.line) == (path, 2) and isinstance(e.value, ValueError)
    with pytest.raises(zarvel.ScanError) as e:
        zarvel.scan(os.path.join(tmp_path, "none.xdi"), "Se")
    assert "none.xdi: cannot be read" in str(e.value) and e.value.line == 0
    # A name with a line break stays one line in the message; the attribute is the name.
    write(tmp_path, "new\nline.dat", "")
    path = os.path.join(tmp_path, "new\nline.dat")
    with pytest.raises(zarvel.ScanError) as e:
        zarvel.scan(path, "Se")
    assert str(e.value) == path.replace("\n", "\\n") + ": empty file"
    assert e.value.file == path


def test_a_spike_is_left_out_with_a_warning():
    e = np.arange(12500.0, 12900.0, 10.0)
    signal = np.where(e < 12658, 0.2, 1.2)
    signal[16] = 1e308
    with pytest.warns(zarvel.ScanWarning, match="point 17: the signal 1e[+]308 stands alone"):
        r = zarvel.scan((e, signal), "Se")
    assert np.all(np.isfinite(r.fp)) and np.all(np.abs(r.fpp) < 34)
    assert np.isfinite(r.peak.fpp) and abs(r.peak.fpp) < 34


@pytest.mark.parametrize("call, kind, message", [
    (lambda: zarvel.dispersion("Xx", energy_kev=8), ValueError, "unknown element 'Xx'"),
    (lambda: zarvel.dispersion(105, energy_kev=8), ValueError, "unknown element '105'"),
    (lambda: zarvel.dispersion("He", energy_kev=8), ValueError, "No calculation possible for H or He"),
    (lambda: zarvel.dispersion(1, energy_kev=8), ValueError, "No calculation possible for H or He"),
    (lambda: zarvel.dispersion(2.5, energy_kev=8), TypeError, "symbol (str) or an atomic number"),
    (lambda: zarvel.dispersion("Cu", energy_kev=8, data=EXAMPLE), KeyError,
     "ATOMDATA.ASC has no record for Cu (Z = 29)"),
    (lambda: zarvel.dispersion("Fe", energy_kev=8, data=NO_BLOCK), KeyError,
     "XSECT.DAT has no block for Fe (Z = 26)"),
    (lambda: zarvel.dispersion("Fe"), ValueError, "exactly one of"),
    (lambda: zarvel.dispersion("Fe", energy_kev=8, wavelength_a=1), ValueError, "exactly one of"),
    (lambda: zarvel.dispersion("Fe", energy_kev=[8, -1]), ValueError, "energy must be positive"),
    (lambda: zarvel.dispersion("Fe", energy_kev=np.nan), ValueError, "energy must be positive"),
    (lambda: zarvel.dispersion("Fe", energy_kev=10000.0001), ValueError,
     "energy must be from 0.001 to 10000 keV"),
    (lambda: zarvel.dispersion("Fe", wavelength_a=1e-9), ValueError, "wavelength must be from"),
    (lambda: zarvel.f0("Fe", -0.1), ValueError, "sthl must not be negative"),
    (lambda: zarvel.f0("Fe", 0.1, valence="+7"), KeyError, "Fe has no form factor for valence '+7'"),
    # Input of any value or text gets the module's own errors, never RuntimeError.
    (lambda: zarvel.dispersion(2**70, energy_kev=8), ValueError,
     "unknown element '1180591620717411303424'"),
    (lambda: zarvel.dispersion(-2**70, energy_kev=8), ValueError, "unknown element '-"),
    (lambda: zarvel.dispersion("\udcff", energy_kev=8), ValueError, "unknown element '\\udcff'"),
    (lambda: zarvel.dispersion("Fe\x00", energy_kev=8), ValueError, "unknown element 'Fe\\0'"),
    (lambda: zarvel.dispersion(np.int64(200), energy_kev=8), ValueError, "unknown element '200'"),
    (lambda: zarvel.dispersion(np.bool_(True), energy_kev=8), TypeError, "atomic number (int)"),
    (lambda: zarvel.dispersion(True, energy_kev=8), TypeError, "atomic number (int)"),
    (lambda: zarvel.f0("Fe", 0.1, valence="\udcff"), KeyError,
     "valence '\\\\udcff'"),  # KeyError's text is the message's repr
    (lambda: zarvel.f0("Fe", np.nan), ValueError, "sthl must be finite: nan"),
    (lambda: zarvel.f0("Fe", np.inf), ValueError, "sthl must be finite: inf"),
    # Broadening and scans: the core's messages.
    (lambda: zarvel.dispersion("Se", energy_kev=12.66, broaden=True, bandwidth=2), ValueError,
     "the relative bandwidth must be above 0 and at most 0.01, not 2"),
    (lambda: zarvel.dispersion("Se", energy_kev=12.66, broaden=True, bandwidth="wide"),
     ValueError, "the bandwidth 'wide' is not a relative value"),
    (lambda: zarvel.dispersion("Se", energy_kev=12.66, broaden=True, bandwidth=True), TypeError,
     "bandwidth must be"),
    (lambda: zarvel.scan(SCAN, "He"), ValueError, "No calculation possible for H or He"),
    (lambda: zarvel.scan(SCAN, "Se", signal="xanes"), ValueError,
     "unknown signal 'xanes' (fluorescence or transmission)"),
    (lambda: zarvel.scan(SCAN, "Se", pre_edge_ev=(12500, 12700), post_edge_ev=(12650, 12800)),
     ValueError, "the pre-edge region must lie below the post-edge region"),
    (lambda: zarvel.scan(SCAN, "Se", post_edge_ev=(12700, 12700)), ValueError,
     "the post-edge region is empty"),
    (lambda: zarvel.scan(SCAN, "Se", pre_edge_ev=12500), TypeError, "pre_edge_ev must be (from, to)"),
    (lambda: zarvel.scan(SCAN, "Se", smoothing_ev=-1), ValueError,
     "the smoothing width cannot be negative"),
    (lambda: zarvel.scan(SCAN, "Se", remote_ev=-5), ValueError, "the remote energy must be positive"),
    (lambda: zarvel.scan(SCAN, "Se", remote_offset_ev=1e10), zarvel.ScanError,
     "the remote energy must be from 0.001 to 10000 keV"),
    (lambda: zarvel.scan(SCAN, "Fe"), zarvel.ScanError, "does not cross the Fe K edge"),
    (lambda: zarvel.scan(SCAN, "Se", edge="N7"), zarvel.ScanError, "Se has no 'N7' edge"),
    (lambda: zarvel.scan(([12600, 12700, 12800], [1, 2]), "Se"), zarvel.ScanError,
     "arrays: 3 energies but 2 signal values"),
    (lambda: zarvel.scan(([1, 2], [1, 2], [3]), "Se"), TypeError, "(energies, signal)"),
    (lambda: zarvel.scan(SCAN, "Se", columns={"it": 2}), ValueError,
     "unknown column role 'it' (energy, signal, i0 or intensity)"),
    (lambda: zarvel.scan(SCAN, "Se", columns={"intensity": "ifluor"}), zarvel.ScanError,
     "no column 'ifluor' (columns: energy, itrans, i0)"),
    (lambda: zarvel.scan(SCAN, "Se", columns={"i0": 2.5}), TypeError, "columns maps a role"),
    (lambda: zarvel.scan(([12600.0] * 2, [1.0] * 2), "Se", columns={"i0": 2}), TypeError,
     "columns choose a file's columns"),
    (lambda: zarvel.scan((np.linspace(12500, 12800, 50), np.full(50, np.nan)), "Se"),
     zarvel.ScanError, "arrays: the signal is not a finite number"),
    (lambda: zarvel.scan((np.linspace(12500, 12800, zarvel.MAX_SCAN_POINTS + 1),
                          np.ones(zarvel.MAX_SCAN_POINTS + 1)), "Se"),
     zarvel.ScanError, "arrays: 1000001 points, more than the 1000000 a scan may have"),
])
def test_bad_input_raises_with_the_core_message(call, kind, message):
    with pytest.raises(kind) as e:
        call()
    assert message in str(e.value)


def test_data_file_errors_name_the_file_and_line(tmp_path):
    with pytest.raises(zarvel.DataFileError) as e:
        zarvel.dispersion("Fe", energy_kev=8, data=tmp_path)
    assert e.value.code == 2 and "ATOMDATA.ASC: file not found" in str(e.value)
    assert isinstance(e.value, OSError)

    write(tmp_path, "ATOMDATA.ASC", "26 4\r\n   FE\r\nA\r\nB\r\nC\r\n")
    write(tmp_path, "XSECT.DAT", "Fe 26   1s1/2 0   7.112   7.2 x3.5\r\n")
    for call in (lambda: zarvel.dispersion("Fe", energy_kev=8, data=tmp_path),
                 lambda: zarvel.edges("Fe", data=tmp_path),
                 lambda: zarvel.elements(data=tmp_path)):
        with pytest.raises(zarvel.DataFileError) as e:
            call()
        assert "Runtime error 106" in str(e.value)
        assert 'XSECT.DAT, line 1: not a number "x3.5"' in str(e.value)
        assert (e.value.code, e.value.line) == (106, 1)
        assert e.value.file.endswith("XSECT.DAT")


def test_numpy_integers_are_atomic_numbers():
    for z in (np.int64(26), np.int32(26), np.uint8(26)):
        assert zarvel.dispersion(z, energy_kev=8).fp == zarvel.dispersion(26, energy_kev=8).fp
        assert zarvel.edges(z) == zarvel.edges("Fe")


# Data files and folders whose bytes are not UTF-8 give DataFileError (or the element's
# KeyError), with the bytes shown escaped, never UnicodeDecodeError.
def test_bytes_that_are_not_utf8_give_the_modules_errors(tmp_path):
    with open(os.path.join(tmp_path, "ATOMDATA.ASC"), "wb") as f:
        f.write(b"26 4\r\n   FE\r\n\xe9\xff\r\nB\r\nC\r\n")
    with open(os.path.join(tmp_path, "XSECT.DAT"), "wb") as f:
        f.write(b"Fe 26   1s1/2 0   7.112   7.2 x\xe93.5\r\n")
    for call in (lambda: zarvel.dispersion("Fe", energy_kev=8, data=tmp_path),
                 lambda: zarvel.elements(data=tmp_path)):
        with pytest.raises(zarvel.DataFileError) as e:
            call()
        assert "\\xe9" in str(e.value)

    folder = os.path.join(os.fsencode(tmp_path), b"caf\xe9")
    os.mkdir(folder)
    for name in ("ATOMDATA.ASC", "XSECT.DAT"):
        os.symlink(os.path.join(DATA, name), os.path.join(folder, name.encode()))
    assert zarvel.dispersion("Fe", energy_kev=8, data=folder).fp == \
        zarvel.dispersion("Fe", energy_kev=8).fp
    assert zarvel.dispersion("Fe", energy_kev=8, data=os.fsdecode(folder)).fp == \
        zarvel.dispersion("Fe", energy_kev=8).fp
    with pytest.raises(zarvel.DataFileError) as e:
        zarvel.dispersion("Fe", energy_kev=8, data=os.path.join(folder, b"none"))
    assert e.value.file == os.fsdecode(os.path.join(folder, b"none", b"ATOMDATA.ASC"))


# The three front ends name the same version and data set: zarvel-calc, the window program
# (answered before its toolkit starts) and the module.
@pytest.mark.parametrize("folder", [DATA, DATA + "/cromer-liberman-1981", EXAMPLE])
def test_version_is_zarvel_calcs_and_the_windows(folder):
    text = zarvel.version_text(data=folder)
    programs = [CALC] + ([os.environ["ZARVEL_WINDOW"]] if os.environ.get("ZARVEL_WINDOW") else [])
    for program in programs:
        out = subprocess.run([program, "--data", folder, "--version"], check=True,
                             capture_output=True, text=True).stdout
        assert out == text, program
    assert text.startswith("Zarvel " + zarvel.__version__ + "\nData set: ")
    name, description, revision = zarvel.data_set(data=folder)
    if os.path.exists(os.path.join(folder, "DATASET")):
        with open(os.path.join(folder, "DATASET")) as f:
            lines = [line.strip() for line in f]
        assert (name, description, revision) == tuple((lines + ["", ""])[:3])
        assert revision == "" or ", revision " + revision in text
    else:
        assert (name, description, revision) == (os.path.normpath(os.path.abspath(folder)), "", "")


def test_references_are_zarvel_calcs_columns():
    # zarvel.references and dispersion(references=True) against zarvel-calc --references at
    # 17 digits: the same tables, NaN where the CLI leaves a field empty, the same spread.
    out = subprocess.run([CALC, "--data", DATA, "--precision", "17", "--references",
                          "--energy", "2.9682,40", "At"], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    head = out[0].split("\t")
    rows = [dict(zip(head, line.split("\t"))) for line in out[1:]]
    kev = [2.9682, 40.0]
    got = zarvel.dispersion("At", kev, data=DATA, references=True)
    for i, row in enumerate(rows):
        for name in ["chantler_fp", "chantler_fpp", "henke_fp", "henke_fpp", "epdl97_fp",
                     "epdl97_fpp", "spread_fp", "spread_fpp"]:
            want = float(row[name]) if row[name] else float("nan")
            value = getattr(got, name)[i]
            assert (np.isnan(want) and np.isnan(value)) or value == want, (name, value, want)
    assert rows[0]["note"].startswith("tables differ by 4.5 e")
    refs = zarvel.references(85, kev, tables="henke")
    assert list(refs) == ["henke_fp", "henke_fpp"] and np.isnan(refs["henke_fp"][1])
    with pytest.raises(ValueError, match="unknown reference table 'x'"):
        zarvel.references("At", kev, tables=["x"])


def test_accuracy_warnings_below_the_trusted_energy_and_at_an_edge():
    # Still computed, with one AccuracyWarning (a UserWarning) of each kind.
    with pytest.warns(zarvel.AccuracyWarning, match=r"Cs at 0\.0893 keV: below 1 keV") as w:
        d = zarvel.dispersion("Cs", [0.0893], data=DATA)
    assert len(w) == 1 and issubclass(zarvel.AccuracyWarning, UserWarning)
    assert np.isfinite(d.fp[0])
    with pytest.warns(zarvel.AccuracyWarning, match=r"at the K edge \(7\.112 keV\).*broaden=True"):
        zarvel.dispersion("Fe", [7.112, 8.0], data=DATA)
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        zarvel.dispersion("Fe", [7.112], data=DATA, broaden=True)
        zarvel.dispersion(np.int64(26), [8.0], data=DATA)
