"""Zarvel: anomalous dispersion of X-rays by atoms (f', f'' and mu), Cromer-Liberman method.

The same core and data files as the Zarvel window and zarvel-calc. Every function takes
``data=``, the folder holding ATOMDATA.ASC and XSECT.DAT; by default the installed data set
(share/zarvel), or the source tree's data/ folder when used from the build tree.

Errors: ValueError for bad input (unknown element, H or He, a value out of range), KeyError
when the data files have no record for the element (or no such valence), and
zarvel.DataFileError (an OSError with ``code``, ``file`` and ``line``) for a missing or
malformed data file; zarvel.ScanError (a ValueError with ``file`` and ``line``) for a scan
that cannot be read or analysed. Every limit and message is the core's, as zarvel-calc gives
them.

__version__ is the program's version; version_text() adds the data set and its revision,
as ``zarvel-calc --version`` prints them.
"""

from collections import namedtuple
import os
import warnings as _warnings

import numpy as np

from . import _zarvel
from ._paths import DEFAULT_DATA

__all__ = ["Dispersion", "DataSet", "DataFileError", "dispersion", "f0", "elements", "edges",
           "data_set", "version_text", "DEFAULT_DATA", "XKEV", "MIN_KEV", "MAX_KEV",
           "scan", "ScanResult", "ScanPoint", "ScanFit", "ScanError", "ScanWarning",
           "SI111_BANDWIDTH",
           "SCAN_REMOTE_OFFSET_EV", "references", "REFERENCE_TABLES", "AccuracyWarning", "TRUSTED_MIN_KEV"]

__version__ = _zarvel.__version__
DataFileError = _zarvel.DataFileError
ScanError = _zarvel.ScanError
# The default bandwidth of the broadened curves (relative FWHM of a Si(111) monochromator)
# and the default remote of a scan above its edge, eV: the core's values.
SI111_BANDWIDTH = _zarvel.SI111_BANDWIDTH
SCAN_REMOTE_OFFSET_EV = _zarvel.SCAN_REMOTE_OFFSET_EV
# h·c in keV·Å, and the photon energies of the computation in keV: the core's values.
XKEV = _zarvel.XKEV
MIN_KEV = _zarvel.MIN_KEV
MAX_KEV = _zarvel.MAX_KEV

Dispersion = namedtuple("Dispersion", ["fp", "fpp", "mu_barn"])
Dispersion.__doc__ = """f' and f'' (electrons) and the photo-absorption cross section mu_barn
(barns per atom), each a float64 NumPy array of the shape of the energies given."""


def _folder(data):
    # The folder's bytes as the file system holds them, so that a name that is not UTF-8
    # still finds its files.
    return os.fsencode(DEFAULT_DATA if data is None else data)


def dispersion(element, energy_kev=None, wavelength_a=None, data=None, broaden=False,
               bandwidth=SI111_BANDWIDTH, threads=0, references=False):
    """f', f'' and mu of one element at photon energies or wavelengths.

    element: chemical symbol ("Fe", "fe") or atomic number (26, or a NumPy integer), Li to Cf.
    energy_kev: photon energies in keV (scalar or array-like), MIN_KEV to MAX_KEV
        ({min_kev:g} to {max_kev:g} keV); or
    wavelength_a: wavelengths in angstrom (the energy is XKEV / wavelength, with
        h·c = XKEV = {xkev} keV·Å of CODATA 2018).
    Give exactly one of the two.
    data: folder of ATOMDATA.ASC and XSECT.DAT (default: the installed data set).
    broaden: the free atom as an edge is measured (zarvel-calc --broaden): f' and f''
        convolved near each edge with its level's core-hole Lorentzian (Campbell & Papp's
        widths, through xraylib), then with a Gaussian of the beamline's bandwidth; mu in
        proportion to f''. More than 20 widths from an edge the values are the free atom's.
    bandwidth: with broaden, the Gaussian's FWHM: relative (default SI111_BANDWIDTH =
        {si111:g}, a Si(111) monochromator), a text in eV ("1.7eV") or relative ("2e-4"),
        or None (or "none") for the core hole alone.
    threads: worker threads for a large array (0, the default: zarvel-calc's default count,
        3/4 of the cores, 2 to 8); the GIL is released meanwhile. The values are the same
        for every count.

    Returns Dispersion(fp, fpp, mu_barn): fp and fpp in electrons, mu_barn in barns per
    atom, float64 arrays of the input's shape (0-d arrays for a scalar; float(x) or x[()]
    gives the number). Values equal zarvel-calc's at the same wavelengths.
    references: True (every table) or names among REFERENCE_TABLES: a namedtuple with
        zarvel-calc --references' columns instead: fp, fpp, mu_barn, then each table's
        <name>_fp and <name>_fpp (NaN outside its range) and spread_fp, spread_fpp.
    """
    if (energy_kev is None) == (wavelength_a is None):
        raise ValueError("give exactly one of energy_kev and wavelength_a")
    energy = energy_kev is not None
    values = np.asarray(energy_kev if energy else wavelength_a, dtype=np.float64)
    if isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 0:
        raise ValueError("threads must be a whole number >= 0")
    fp, fpp, mu = _zarvel.dispersion(element, values, energy, _folder(data), bool(broaden),
                                     bandwidth, int(threads))
    kev = values if energy else XKEV / values
    for text in _zarvel.point_warnings(element, np.ravel(kev), _folder(data), bool(broaden)):
        _warnings.warn(text, AccuracyWarning, stacklevel=2)
    if references is not False and references is not None:
        tables = None if references is True else references
        return _with_references(element, kev, Dispersion(fp, fpp, mu), data, broaden,
                                bandwidth, threads, tables)
    return Dispersion(fp, fpp, mu)


if dispersion.__doc__:  # None under python -OO
    dispersion.__doc__ = dispersion.__doc__.format(min_kev=MIN_KEV, max_kev=MAX_KEV, xkev=XKEV,
                                                   si111=SI111_BANDWIDTH)


# Below this energy (keV) the free-atom values may be far from the published tables
# (docs/accuracy.md); dispersion still computes there, with an AccuracyWarning.
TRUSTED_MIN_KEV = _zarvel.TRUSTED_MIN_KEV


class AccuracyWarning(UserWarning):
    """A value computed where it is not to be read like any other: below TRUSTED_MIN_KEV,
    or within 0.1 eV of a tabulated edge (the free atom's logarithmic singularity of f')."""


# The published tables zarvel.references looks up: "chantler", "henke", "epdl97".
REFERENCE_TABLES = tuple(_zarvel.REFERENCE_TABLES.split(", "))


def references(element, energy_kev, tables=None):
    """The published tables' f' and f'' of one element at photon energies (keV).

    tables: names among REFERENCE_TABLES (default: all): Chantler's FFAST (xraydb), Henke
    1993 (periodictable, 10 eV-30 keV) and EPDL97 as xraylib's Fi, Fii give it, built into
    the module from data/CHANTLER.TSV, HENKE.TSV, EPDL97.TSV (docs/data.md: the f'
    conventions and each table's interpolation).
    Returns a dict of float64 arrays of the energies' shape, "chantler_fp",
    "chantler_fpp", ... in the order of `tables`, electrons; NaN outside a table's range
    (never extrapolated). The same numbers as zarvel-calc --references.
    """
    names = list(REFERENCE_TABLES if tables is None else
                 ([tables] if isinstance(tables, str) else tables))
    kev = np.asarray(energy_kev, dtype=np.float64)
    return _zarvel.references(element, kev, names)


def _with_references(element, kev, result, data, broaden, bandwidth, threads, tables):
    # zarvel-calc --references' columns: the tables, and the spread of f' and f'' among
    # both data sets and the tables in range (NaN-free; the other set where installed).
    cols = {"fp": result.fp, "fpp": result.fpp, "mu_barn": result.mu_barn}
    refs = references(element, kev, tables)
    cols.update(refs)
    fps, fpps = [result.fp], [result.fpp]
    other = _zarvel.other_data_set(os.fsdecode(_folder(data)))
    if other is not None:
        o = _zarvel.dispersion(element, kev, True, os.fsencode(other), bool(broaden), bandwidth,
                               int(threads))
        fps.append(o[0])
        fpps.append(o[1])
    fps += [v for k, v in refs.items() if k.endswith("_fp")]
    fpps += [v for k, v in refs.items() if k.endswith("_fpp")]
    with np.errstate(invalid="ignore"):
        cols["spread_fp"] = np.nanmax(fps, axis=0) - np.nanmin(fps, axis=0)
        cols["spread_fpp"] = np.nanmax(fpps, axis=0) - np.nanmin(fpps, axis=0)
    return namedtuple("DispersionReferences", list(cols))(**cols)


def f0(element, sthl, valence="", data=None):
    """Form factor f0 (electrons) at sin(theta)/lambda = sthl (1/angstrom, >= 0).

    element: symbol or atomic number. sthl: scalar or array-like, in 1/angstrom.
    valence: "" for the neutral atom, else the two characters after the symbol in
    ATOMDATA.ASC ("+1", "+2", "-1", ...). Returns a float64 array of sthl's shape (0-d for
    a scalar), from the nine-coefficient fit of that valence state.
    """
    values = np.asarray(sthl, dtype=np.float64)
    return _zarvel.f0(element, values, valence, _folder(data))


def elements(data=None):
    """(Z, symbol) of every element with a record in the data files, in order of Z."""
    return _zarvel.elements(_folder(data))


def edges(element, data=None):
    """Binding energies in keV by orbital label ("1s1/2": 7.112, ...), in the order of
    XSECT.DAT, as a dict."""
    return dict(_zarvel.edges(element, _folder(data)))


DataSet = namedtuple("DataSet", ["name", "description", "revision"])
DataSet.__doc__ = """A data folder's set, from its DATASET file: the short name ("kissel-pratt"),
a line of description and the revision (when and from what it was made); a folder without
the file is named by its path, with the other two empty."""


def data_set(data=None):
    """The data set of the folder (default: the installed one), as DataSet."""
    return DataSet(*_zarvel.data_set(_folder(data)))


def version_text(data=None):
    """The program's version and the data set with its revision, two lines, the same text
    as ``zarvel-calc --version`` and ``zarvel --version`` print for the same folder."""
    return _zarvel.version_text(_folder(data))


class ScanWarning(UserWarning):
    """Something to mind about an analysed scan (a short normalisation region, a remote outside
    the scan, a quirk of the file): each of ScanResult.warnings, also issued as this."""


ScanPoint = namedtuple("ScanPoint", ["energy_kev", "fp", "fpp", "fp_free", "fpp_free"])
ScanPoint.__doc__ = """One energy of a scan (keV): the experimental f' and f'' and the broadened
free atom's, electrons."""

ScanFit = namedtuple("ScanFit", ["pre_edge_kev", "post_edge_kev", "scale", "offset",
                                 "slope_per_ev", "rms_residual_e", "points"])
ScanFit.__doc__ = """The normalisation: signal = scale * f''(E) * E0/E + offset + slope_per_ev *
(E - E0) fitted over the pre- and post-edge regions ((from, to) in keV) to the broadened free
atom's f''; the RMS of its residual in electrons and the points fitted."""

ScanResult = namedtuple("ScanResult", [
    "file", "element", "z", "edge", "edge_kev", "signal", "signal_text", "energy_kev", "fp",
    "fpp", "fp_free", "fpp_free", "peak", "inflection", "remote", "fit", "warnings", "method"])
ScanResult.__doc__ = """An analysed scan. energy_kev, fp, fpp, fp_free and fpp_free are float64
arrays at the scan's energies (experimental, and the broadened free atom's); peak (largest f''
near the edge), inflection (smallest f') and remote are ScanPoint; fit is ScanFit; warnings a
list of lines (a short region, a remote outside the scan, quirks of the file); method says in
one line how the values were obtained. edge is the level ("K"), edge_kev its tabulated energy;
signal "fluorescence" or "transmission", signal_text how it was formed."""


def scan(path_or_arrays, element, edge=None, signal=None, pre_edge_ev=None, post_edge_ev=None,
         remote_ev=None, remote_offset_ev=SCAN_REMOTE_OFFSET_EV, smoothing_ev=0.0,
         bandwidth=SI111_BANDWIDTH, data=None, columns=None):
    """Experimental f' and f'' from a measured edge scan, as zarvel-calc --scan gives them.

    path_or_arrays: a scan file (str or path-like: XDI 1.0, the classic MAD scan format, or
        columns of numbers; energies in eV or keV), or (energies, signal) arrays, energies in
        eV or keV, told apart by their range.
    element: the element whose edge was scanned (symbol or atomic number).
    edge: "K", "L3", ... (any case); default: the file's, else the element's edge the scan
        crosses nearest its middle.
    signal: "fluorescence" or "transmission": for a file, the kind to take where it holds
        both (default fluorescence); for arrays, what the signal is (I_f/I_0, or
        ln(I_0/I_t)); default fluorescence.
    pre_edge_ev, post_edge_ev: the normalisation regions, (from, to) in eV; default from the
        scan's start to 15 eV below the edge, and from 35 eV above it to the scan's end.
    remote_ev: the remote energy in eV; default the edge + remote_offset_ev (eV, negative
        for a remote below the edge).
    smoothing_ev: Savitzky-Golay smoothing of f'' over this width in eV (0: none).
    bandwidth: the beamline's bandwidth of the broadened free atom, as for dispersion().
    data: the data folder, as for dispersion().
    columns: for a file, its columns by role, each a label or a number from 1:
        {"energy": ..., "signal": ... (taken as it stands), "i0": ..., "intensity": ...
        (I_f or I_t, divided by i0)}; default: by the file's labels.

    The scan is normalised to the broadened free atom's f'' (a scale and a linear background
    over the two regions), f' is the free atom's plus the Kramers-Kronig transform of the
    difference. Returns ScanResult, each of its warnings also issued as a ScanWarning; raises
    ScanError (file and line) for a scan that cannot be read or used, ValueError for choices
    the core refuses.
    """
    source = path_or_arrays
    if isinstance(source, (tuple, list)):
        if len(source) != 2:
            raise TypeError("scan arrays must be (energies, signal)")
        source = (np.asarray(source[0], dtype=np.float64).ravel(),
                  np.asarray(source[1], dtype=np.float64).ravel())
    r = _zarvel.scan(source, element, edge or "", signal or "", columns, pre_edge_ev, post_edge_ev,
                     remote_ev, remote_offset_ev, smoothing_ev, bandwidth, _folder(data))
    r["peak"], r["inflection"], r["remote"] = (ScanPoint(*r[k]) for k in
                                               ("peak", "inflection", "remote"))
    r["fit"] = ScanFit(**r["fit"])
    for w in r["warnings"]:
        _warnings.warn(r["file"] + ": " + w, ScanWarning, stacklevel=2)
    return ScanResult(**r)
