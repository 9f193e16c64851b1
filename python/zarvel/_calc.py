"""zarvel-calc's outputs from Python: the element tables in every export format and the
crystal calculator, run by zarvel-calc's own library inside the process (_zarvel.calc), so
that the text is the bytes zarvel-calc prints for the same request and every limit and
message is its own.
"""

import json
import os

import numpy as np

from . import _zarvel
from ._paths import DEFAULT_DATA

# Element-table formats and crystal formats, as zarvel-calc --format names them.
EXPORT_FORMATS = ("tsv", "csv", "json", "shelxl", "cif", "refmac", "phenix", "laue")
CRYSTAL_FORMATS = ("summary", "shelxl", "cif", "json", "tsv")


def _number(x):
    # The shortest text that reads back as the same double.
    return repr(float(x))


def _numbers(values):
    return ",".join(_number(v) for v in np.asarray(values, dtype=np.float64).ravel())


def _run(args, data):
    """zarvel-calc's output for args (after --data), as text; its message as an error."""
    folder = os.fsencode(DEFAULT_DATA if data is None else data)
    status, out, err = _zarvel.calc([b"--data=" + folder] + args)
    if status == 0:
        return out.decode("utf-8")
    message = err.decode("utf-8", "replace").strip()
    message = message.removeprefix("zarvel-calc: ")
    if status == 1:
        # A data file missing or malformed raises DataFileError, with its file and line.
        _zarvel.elements(folder)
    raise ValueError(message)


def _point(energy_kev, wavelength_a, several=True):
    """The --energy or --wavelength option of the one given, or [] for neither."""
    if energy_kev is not None and wavelength_a is not None:
        raise ValueError("give at most one of energy_kev and wavelength_a")
    if energy_kev is not None:
        return ["--energy=" + (_numbers(energy_kev) if several else _number(energy_kev))]
    if wavelength_a is not None:
        return ["--wavelength=" + (_numbers(wavelength_a) if several else _number(wavelength_a))]
    return []


def _element(e):
    if isinstance(e, (int, np.integer)) and not isinstance(e, bool):
        return str(int(e))
    if isinstance(e, str):
        return e
    raise TypeError("an element is a symbol or an atomic number, not %r" % (e,))


def export(elements, format="tsv", energy_kev=None, wavelength_a=None, grid=False, laue=None,
           precision=None, comment=False, sthl=None, broaden=False, bandwidth=None, data=None):
    """The text zarvel-calc --format FORMAT prints for the elements, byte for byte.

    elements: a symbol or atomic number, or a list of them, in the order of the rows.
    format: tsv (default), csv, json, shelxl, cif, refmac, phenix or laue.
    The points: energy_kev (keV) or wavelength_a (angstrom), each a number or an array; or
        grid=True, the 541 wavelengths of the window's curves; or laue=(from, to, step), a
        wavelength range in angstrom (with format "laue"; laue with grid=True takes the grid).
        shelxl, cif, refmac and phenix take one wavelength or energy.
    precision: significant digits of tsv and csv (default 6). comment: a "# data set" line
        before a tsv table. sthl: sin(theta)/lambda values (1/angstrom) adding f0 columns.
    broaden, bandwidth: the edges broadened as measured, as zarvel-calc --broaden
        [--bandwidth BW] (bandwidth relative, or a text in eV such as "1.7eV").
    data: the data folder (default: the installed data set).

    Raises ValueError with zarvel-calc's message for what it refuses, DataFileError for a
    missing or malformed data file.
    """
    if isinstance(elements, (str, int, np.integer)):
        elements = [elements]
    args = ["--format=" + str(format)] + _point(energy_kev, wavelength_a)
    if grid:
        args.append("--grid")
    if laue is not None:
        start, stop, step = laue
        args.append("--wavelength-range=%s:%s:%s" % (_number(start), _number(stop), _number(step)))
    if precision is not None:
        args.append("--precision=%d" % precision)
    if comment:
        args.append("--comment")
    if sthl is not None:
        args.append("--sthl=" + _numbers(sthl))
    if broaden:
        args.append("--broaden")
    if bandwidth is not None:
        args.append("--bandwidth=" + (bandwidth if isinstance(bandwidth, str)
                                      else _number(bandwidth)))
    # After "--" an element is never read as an option.
    return _run(args + ["--"] + [_element(e) for e in elements], data)


def crystal_export(formula, format="summary", energy_kev=None, wavelength_a=None, z=None,
                   cell_volume=None, density=None, thickness_mm=None, data=None):
    """The text zarvel-calc --formula FORMULA --format FORMAT prints, byte for byte.

    formula: "C12H10FeN2O4", "Ca3(PO4)2", "CuSO4.5H2O".
    format: summary (default), shelxl (SFAC, DISP, UNIT), cif, json or tsv.
    energy_kev (keV) or wavelength_a (angstrom): the one point.
    z with cell_volume (angstrom^3), or density (g/cm^3, z optional); thickness_mm: the
        crystal's thickness for its transmission, mm.
    data: the data folder (default: the installed data set).

    Raises ValueError with zarvel-calc's message for what it refuses, DataFileError for a
    missing or malformed data file.
    """
    args = ["--formula=" + str(formula), "--format=" + str(format)]
    args += _point(energy_kev, wavelength_a, several=False)
    if z is not None:
        args.append("--z=%d" % z)
    for option, value in (("--cell-volume", cell_volume), ("--density", density),
                          ("--thickness-mm", thickness_mm)):
        if value is not None:
            args.append(option + "=" + _number(value))
    return _run(args, data)


def crystal(formula, energy_kev=None, wavelength_a=None, z=None, cell_volume=None, density=None,
            thickness_mm=None, data=None):
    """The crystal's numbers as zarvel-calc --formula ... --format json gives them, as a dict.

    The same arguments as crystal_export. Keys (the JSON's): formula, formula_sum,
    wavelength_A, energy_keV, Z, molar_mass_g_per_mol, cell_volume_A3, density_g_per_cm3,
    density_from, mu_per_mm, mu_over_rho_cm2_per_g, attenuation_length_um, thickness_mm,
    transmission, F000, F000_no_dispersion, atoms (a dict per element: symbol,
    atomic_number, count_per_formula, count_per_cell, fp, fpp, photo_barn, coherent_barn,
    incoherent_barn, total_barn, source) and sources; every number with the digits of the
    JSON text.
    """
    return json.loads(crystal_export(formula, "json", energy_kev, wavelength_a, z, cell_volume,
                                     density, thickness_mm, data))
