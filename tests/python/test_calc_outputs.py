"""zarvel.export, crystal_export and crystal against zarvel-calc's own output, byte for byte."""

import json
import os
import subprocess

import numpy as np
import pytest

import zarvel

CALC = os.environ["ZARVEL_CALC"]
DATA = os.environ["ZARVEL_DATA_DIR"]


def calc_bytes(args):
    return subprocess.run([CALC, "--data", DATA, *args], check=True,
                          capture_output=True).stdout


# Every element-table format, with the options each takes.
EXPORTS = [
    ("tsv", dict(wavelength_a=[0.71073, 1.54051, 2.2909]), ["--wavelength", "0.71073,1.54051,2.2909"]),
    ("tsv-comment-precision", dict(format="tsv", energy_kev=8.04778, precision=9, comment=True,
                                   sthl=[0, 0.5]),
     ["--energy", "8.04778", "--precision", "9", "--comment", "--sthl", "0,0.5"]),
    ("csv", dict(format="csv", energy_kev=np.array([7.1, 7.2])), ["--format", "csv", "--energy", "7.1,7.2"]),
    ("json", dict(format="json", wavelength_a=1.54051), ["--format", "json", "--wavelength", "1.54051"]),
    ("json-broadened", dict(format="json", energy_kev=7.112, broaden=True, bandwidth="1.7eV"),
     ["--format", "json", "--energy", "7.112", "--broaden", "--bandwidth", "1.7eV"]),
    ("shelxl", dict(format="shelxl", wavelength_a=0.71073), ["--format", "shelxl", "--wavelength", "0.71073"]),
    ("cif", dict(format="cif", wavelength_a=1.54051), ["--format", "cif", "--wavelength", "1.54051"]),
    ("refmac", dict(format="refmac", energy_kev=12.658), ["--format", "refmac", "--energy", "12.658"]),
    ("phenix", dict(format="phenix", wavelength_a=0.9795), ["--format", "phenix", "--wavelength", "0.9795"]),
    ("laue-range", dict(format="laue", laue=(0.5, 2.0, 0.1)),
     ["--format", "laue", "--wavelength-range", "0.5:2.0:0.1"]),
    ("laue-grid", dict(format="laue", grid=True), ["--format", "laue", "--grid"]),
    ("tsv-grid", dict(grid=True), ["--grid"]),
]


@pytest.mark.parametrize("kwargs,args", [e[1:] for e in EXPORTS], ids=[e[0] for e in EXPORTS])
def test_export_gives_zarvel_calc_bytes(kwargs, args):
    elements = ["Fe", 29, "Se"]
    assert zarvel.export(elements, data=DATA, **kwargs).encode() == \
        calc_bytes(args + ["Fe", "29", "Se"])


CRYSTAL = dict(formula="C12H10FeN2O4", wavelength_a=0.71073, z=4, cell_volume=1854.2,
               thickness_mm=0.2)
CRYSTAL_ARGS = ["--formula", "C12H10FeN2O4", "--wavelength", "0.71073", "--z", "4",
                "--cell-volume", "1854.2", "--thickness-mm", "0.2"]


@pytest.mark.parametrize("fmt", zarvel.CRYSTAL_FORMATS)
def test_crystal_export_gives_zarvel_calc_bytes(fmt):
    assert zarvel.crystal_export(format=fmt, data=DATA, **CRYSTAL).encode() == \
        calc_bytes(CRYSTAL_ARGS + ["--format", fmt])


def test_crystal_numbers_are_the_json_ones():
    # A density in place of the cell, at an energy: the other way of calling it.
    got = zarvel.crystal("CuSO4.5H2O", energy_kev=8.04778, density=2.286, data=DATA)
    want = json.loads(calc_bytes(["--formula", "CuSO4.5H2O", "--energy", "8.04778",
                                  "--density", "2.286", "--format", "json"]))
    assert got == want
    assert got["density_g_per_cm3"] == 2.286
    assert sorted(a["symbol"] for a in got["atoms"]) == ["Cu", "H", "O", "S"]


@pytest.mark.parametrize("call,message", [
    (lambda: zarvel.export("Xx", wavelength_a=1.0), "unknown element 'Xx'"),
    # An element that looks like an option stays an element.
    (lambda: zarvel.export("--grid", wavelength_a=1.0), "--grid"),
    (lambda: zarvel.export("Fe", "shelxl", wavelength_a=[1.0, 1.5]), "one wavelength"),
    (lambda: zarvel.export("Fe", "xml", wavelength_a=1.0), "xml"),
    (lambda: zarvel.crystal("C12H10FeN2O4", wavelength_a=0.71073, z=4), "--cell-volume"),
    (lambda: zarvel.crystal("C1(", wavelength_a=0.71073, density=1.0), "formula"),
], ids=["UnknownElement", "OptionLikeElement", "SeveralPointsForShelxl", "UnknownFormat",
        "ZWithoutCell", "BadFormula"])
def test_refusals_are_zarvel_calcs_messages(call, message):
    with pytest.raises(ValueError) as e:
        call()
    assert message in str(e.value)
    assert not str(e.value).startswith("zarvel-calc:")


def test_missing_data_file_raises_data_file_error(tmp_path):
    with pytest.raises(zarvel.DataFileError) as e:
        zarvel.export("Fe", wavelength_a=1.0, data=tmp_path)
    assert e.value.code == 2 and e.value.file.endswith("ATOMDATA.ASC")
