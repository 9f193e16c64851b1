"""The module's edges, lines and finder against zarvel-calc --edges, --lines and --near."""

import json
import os
import subprocess

import pytest

import zarvel

CALC = os.environ["ZARVEL_CALC"]


def calc_json(*args):
    out = subprocess.run([CALC, *args, "--format", "json"], check=True, capture_output=True,
                         text=True).stdout
    return json.loads(out)


def test_se_k_edge_is_12_658_kev():
    se = zarvel.edges("Se")
    assert se["K"] == 12.6578 and round(se["K"], 3) == 12.658
    assert zarvel.orbital_edges("Se")["1s1/2"] == se["K"]


@pytest.mark.parametrize("args", [(12.658, 20, None), (7.0, 200, ["Fe", 27]), (12.64, 5, "Tl"),
                                  (80.7, 50, None)])
def test_near_equals_zarvel_calc(args):
    energy, within, elements = args
    cli = [f"--near={energy}", f"--within={within}"]
    if elements is not None:
        named = elements if isinstance(elements, list) else [elements]
        cli += ["--elements", ",".join(map(str, named))]
    want = calc_json(*cli)
    got = zarvel.near(energy, within_ev=within, elements=elements)
    assert len(got) == len(want["values"]) > 0
    for g, w in zip(got, want["values"]):
        assert (g.z, g.element, g.kind, g.name, g.iupac) == (w["Z"], w["symbol"], w["kind"],
                                                             w["name"], w["iupac"])
        assert (g.energy_kev, g.distance_ev, g.rate, g.fluorescence_yield) == (
            w["energy_keV"], w["distance_eV"], w["rate"], w["yield"])


def test_near_default_window_and_no_elements():
    hits = zarvel.near(12.658)
    assert max(abs(h.distance_ev) for h in hits) <= zarvel.DEFAULT_WITHIN_EV == 50
    assert zarvel.near(12.658, elements=[]) == []
    assert zarvel.near(12.658, 20, elements=["Se", "se", 34]) == zarvel.near(12.658, 20, "Se")


@pytest.mark.parametrize("element", ["Li", "Fe", "Se", "Cd", "Au", "U", "Cf"])
def test_lines_edges_and_coster_kronig_equal_zarvel_calc(element):
    want = calc_json("--lines", element)["values"]
    got = zarvel.lines(element)
    assert [(n, l.iupac, l.edge, l.energy_kev, l.rate, l.fluorescence_yield)
            for n, l in got.items()] == [(w["name"], w["iupac"], w["edge"], w["energy_keV"],
                                          w["rate"], w["yield"]) for w in want]
    edges = calc_json("--edges", element)
    table = zarvel.edge_table(element)
    assert [(n, e.orbital, e.energy_kev, e.jump_ratio, e.fluorescence_yield, e.width_ev)
            for n, e in table.items()] == [(w["edge"], w["orbital"], w["energy_keV"],
                                            w["jump"], w["yield"], w["width_eV"])
                                           for w in edges["values"]]
    assert zarvel.coster_kronig(element) == {c["transition"]: c["yield"]
                                             for c in edges["coster_kronig"]}
    # The data files' edges, where the curves jump, are the table's (Cd's O2 and O3 have no
    # orbital in the files).
    for name, kev in zarvel.edges(element).items():
        assert table[name].energy_kev == kev


def test_se_lines():
    se = zarvel.lines("Se")
    k = {n: l for n, l in se.items() if l.edge == "K"}
    assert max(k, key=lambda n: k[n].rate) == "Kα1"
    assert se["Kα1"] == zarvel.Line("K-L3", "Kα1", "K", 11.222, 0.56948, 0.6019)
    assert se["K-N2"].siegbahn == "" and se["Kβ2"].iupac == "K-N3"


def test_refusals_are_the_cores():
    with pytest.raises(ValueError, match="energy must be positive: 0"):
        zarvel.near(0)
    with pytest.raises(ValueError, match="within_ev: the window must be above 0"):
        zarvel.near(12.658, within_ev=-1)
    with pytest.raises(ValueError, match="unknown element 'Xx'"):
        zarvel.near(12.658, elements=["Fe", "Xx"])
    with pytest.raises(ValueError, match="No calculation possible for H or He"):
        zarvel.lines("He")
    with pytest.raises(TypeError):
        zarvel.edge_table(2.5)


SE_MET = {"C": 1500, "H": 2400, "N": 400, "O": 450, "S": 12, "Se": 8, "Fe": 1, "Zn": 2}


def test_fluorescence_of_a_se_met_protein_with_iron_and_zinc():
    f = zarvel.fluorescence("C1500H2400N400O450S12Se8FeZn2", 12.6618)
    assert f.note == ("at 12.6618 keV: Se K (Kα1 11.222 keV), Zn K (Kα1 8.639 keV), "
                      "Fe K (Kα1 6.404 keV) and S K (Kα1 2.308 keV) fluoresce")
    assert f == zarvel.fluorescence(SE_MET, 12.6618)
    # The absorbed fractions are the elements' shares of count x mu, with mu as dispersion()
    # gives it: between two elements in the ratio of their count x mu (H, whose mu comes from
    # the crystal's table, only in the sum), and together the heavy atoms' share of it.
    mu = {el: float(zarvel.dispersion(el, energy_kev=12.6618).mu_barn) for el in SE_MET if el != "H"}
    se = f.elements[0]
    for e in f.elements:
        assert e.absorbed_fraction / se.absorbed_fraction == pytest.approx(
            SE_MET[e.element] * mu[e.element] / (SE_MET["Se"] * mu["Se"]), rel=1e-12)
        assert e.edge == "K" and all(l.iupac.startswith("K-") for l in e.lines)
        assert [l.strength for l in e.lines] == sorted((l.strength for l in e.lines), reverse=True)
    without_h = sum(SE_MET[el] * m for el, m in mu.items())
    assert 0 < se.absorbed_fraction < SE_MET["Se"] * mu["Se"] / without_h
    se = f.elements[0]
    assert (se.element, se.lines[0].name, se.lines[0].energy_kev) == ("Se", "Kα1", 11.222)
    # Below the Se K edge only its L levels are excited: Zn leads.
    assert zarvel.fluorescence(SE_MET, 12.65).elements[0].element == "Zn"


def test_fluorescence_refusals():
    with pytest.raises(ValueError, match="formula 'C5Xx' at position 3"):
        zarvel.fluorescence("C5Xx", 12.0)
    with pytest.raises(ValueError, match="energy must be positive"):
        zarvel.fluorescence("Fe", -1)
    with pytest.raises(ValueError, match="above 0"):
        zarvel.fluorescence({"Fe": 0}, 12.0)
    with pytest.raises(KeyError, match="no record for Cu"):
        zarvel.fluorescence("CuFe", 8.0, data=os.environ["ZARVEL_TEST_DATA_DIR"] + "/example")
