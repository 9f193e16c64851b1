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
from ._calc import export, crystal_export, crystal, EXPORT_FORMATS, CRYSTAL_FORMATS  # noqa: F401

__all__ = ["Dispersion", "DataSet", "DataFileError", "dispersion", "f0", "elements", "edges",
           "orbital_edges", "edge_table", "Edge", "lines", "Line", "near", "Near",
           "coster_kronig", "DEFAULT_WITHIN_EV", "LINES_SOURCE", "fluorescence",
           "Fluorescence", "FluorescingElement", "FluorescentLine",
           "data_set", "version_text", "DEFAULT_DATA", "XKEV", "MIN_KEV", "MAX_KEV",
           "scan", "ScanResult", "ScanPoint", "ScanSigma", "ScanFit", "ScanError", "ScanWarning",
           "SI111_BANDWIDTH",
           "SCAN_REMOTE_OFFSET_EV", "MAX_THREADS", "MAX_SCAN_POINTS", "material", "Material", "transmission",
           "Transmission", "MIN_OPTICS_KEV", "MAX_OPTICS_KEV", "references", "REFERENCE_TABLES", "AccuracyWarning",
           "TRUSTED_MIN_KEV"]
# zarvel-calc's export formats and crystal calculator (_calc.py).
__all__ += ["export", "crystal_export", "crystal", "EXPORT_FORMATS", "CRYSTAL_FORMATS"]
# Mirrors, multilayers and crystals (_mirror.py, imported at the end: it uses this module's
# helpers).
__all__ += ["mirror", "multilayer", "monochromator", "rocking_curve", "Monochromator"]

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
# The finder's window when none is given (eV), and where the edges and lines come from.
DEFAULT_WITHIN_EV = _zarvel.DEFAULT_WITHIN_EV
LINES_SOURCE = _zarvel.LINES_SOURCE
MAX_THREADS = _zarvel.MAX_THREADS
MAX_SCAN_POINTS = _zarvel.MAX_SCAN_POINTS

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
    threads: worker threads for a large array, 0 to MAX_THREADS (0, the default: zarvel-calc's
        default count, 3/4 of the cores, 2 to 8); the GIL is released meanwhile, and Ctrl-C
        ends the call within some 0.2 s. The values are the same for every count.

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
    if (isinstance(threads, bool) or not isinstance(threads, (int, np.integer))
            or not 0 <= threads <= MAX_THREADS):
        raise ValueError(f"threads must be a whole number from 0 to {MAX_THREADS}")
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
    """Edge energies in keV by edge name ({"K": 12.6578, "L1": 1.6539, ...}), as a dict in
    the order of XSECT.DAT: the binding energies of the data folder's orbitals, where its
    curves jump (zarvel-calc --edges lists the same for the default set). Before 2.0 this
    was keyed by orbital: that form is orbital_edges()."""
    return {name: kev for name, _orbital, kev in _zarvel.edges(element, _folder(data))}


def orbital_edges(element, data=None):
    """Binding energies in keV by orbital label ("1s1/2": 7.112, ...), in the order of
    XSECT.DAT, as a dict (what edges() returned before 2.0)."""
    return {orbital: kev for _name, orbital, kev in _zarvel.edges(element, _folder(data))}


Edge = namedtuple("Edge", ["orbital", "energy_kev", "jump_ratio", "fluorescence_yield",
                           "width_ev"])
Edge.__doc__ = """An absorption edge: the orbital ("1s1/2"), its energy in keV, the jump ratio,
the fluorescence yield of a vacancy in it and its core-hole width (FWHM, eV); None where
xraylib has none."""

Line = namedtuple("Line", ["iupac", "siegbahn", "edge", "energy_kev", "rate",
                           "fluorescence_yield"])
Line.__doc__ = """An emission line: its IUPAC name ("K-L3"), Siegbahn name ("Kα1", "" where
there is none), the edge of its vacancy ("K"), its energy in keV, its rate (its share of the
vacancy's radiative decays, 0 to 1) and the vacancy's fluorescence yield (None where xraylib
has none)."""

Near = namedtuple("Near", ["z", "element", "kind", "name", "iupac", "energy_kev",
                           "distance_ev", "rate", "fluorescence_yield"])
Near.__doc__ = """An edge or line near an energy: Z, symbol, kind ("edge" or "line"), name (the
edge, or the line's Siegbahn name, else its IUPAC one), IUPAC name, energy in keV, distance
(energy - the energy asked, eV, to 0.001 eV), the line's rate (None for an edge) and the
fluorescence yield of the edge or of the line's vacancy."""


def edge_table(element):
    """The element's absorption edges from the built-in table (xraylib's; see LINES_SOURCE),
    as a dict {edge name: Edge}, K first; the table zarvel-calc --edges prints."""
    return {name: Edge(*rest) for name, *rest in _zarvel.edge_table(element)}


def lines(element):
    """The element's emission lines (every line with a rate, xraylib's) as a dict {name:
    Line}, the name Siegbahn's where there is one ("Kα1"), else the IUPAC one ("K-N2"); by
    vacancy, K first. The table zarvel-calc --lines prints."""
    return {name: Line(*rest) for name, *rest in _zarvel.lines(element)}


def coster_kronig(element):
    """The element's Coster-Kronig yields of the L and M shells, {"L1-L2": 0.28, ...}: the
    probability that a vacancy in the first level moves to the second (L1-L3 the direct
    transition)."""
    return dict(_zarvel.coster_kronig(element))


Fluorescence = namedtuple("Fluorescence", ["note", "elements"])
Fluorescence.__doc__ = """What fluoresces at an energy: the note ("at 12.6618 keV: Se K (Kα1
11.222 keV) and Fe K (Kα1 6.404 keV) fluoresce") and a list of FluorescingElement, strongest
first."""
FluorescingElement = namedtuple("FluorescingElement", ["z", "element", "edge",
                                                       "absorbed_fraction", "lines"])
FluorescingElement.__doc__ = """An element excited above one of its edges: the deepest such
level with a fluorescence yield ("K"), its share of the crystal's photo-absorption, and its
strong lines (rate >= 5 %) as FluorescentLine, strongest first."""
FluorescentLine = namedtuple("FluorescentLine", ["name", "iupac", "energy_kev", "strength"])
FluorescentLine.__doc__ = """A line a detector would see: strength = the element's absorbed
fraction x (1 - 1/jump ratio) x the level's fluorescence yield x the line's rate, to compare
the lines of one crystal at one energy (no detector, window or reabsorption)."""


def fluorescence(composition, energy_kev, data=None):
    """Which elements of a crystal fluoresce at energy_kev, and their strong lines.

    composition: a formula ("C1500H2400N400O450S12Se8FeZn2", as zarvel-calc --formula reads
    it) or a dict {element: atoms per formula unit}. The photo-absorption of each element at
    the energy comes from the data folder (default: the installed set), that of H and He
    from xraylib's table as the crystal's (none outside 0.1 to 800 keV). Elements whose
    strongest line is below 1 % of the strongest element's are left out. Returns
    Fluorescence(note, elements).
    """
    note, elements = _zarvel.fluorescence(composition, float(energy_kev), _folder(data))
    return Fluorescence(note, [FluorescingElement(z, sym, edge, frac,
                                                  [FluorescentLine(*l) for l in lines])
                               for z, sym, edge, frac, lines in elements])


def near(energy_kev, within_ev=DEFAULT_WITHIN_EV, elements=None):
    """Every edge and line within within_ev eV of energy_kev, nearest first, as a list of
    Near: of Li to Cf, or of elements (a symbol, an atomic number, or a list of them). The
    rows of zarvel-calc --near."""
    return [Near(*row) for row in _zarvel.near(float(energy_kev), float(within_ev), elements)]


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

ScanSigma = namedtuple("ScanSigma", ["energy_ev", "fp", "fpp"])
ScanSigma.__doc__ = """The 1-sigma uncertainty of one of a scan's three energies (eV) and of f' and
f'' at it (electrons): counting noise (from the counts where the file has them, else from the
scatter of the points) and the normalisation's regions, by a seeded bootstrap."""

ScanFit = namedtuple("ScanFit", ["pre_edge_kev", "post_edge_kev", "scale", "offset",
                                 "slope_per_ev", "rms_residual_e", "points"])
ScanFit.__doc__ = """The normalisation: signal = scale * f''(E) * E0/E + offset + slope_per_ev *
(E - E0) fitted over the pre- and post-edge regions ((from, to) in keV) to the broadened free
atom's f''; the RMS of its residual in electrons and the points fitted."""

ScanResult = namedtuple("ScanResult", [
    "file", "element", "z", "edge", "edge_kev", "signal", "signal_text", "energy_kev", "fp",
    "fpp", "fp_free", "fpp_free", "peak", "inflection", "remote", "fit", "warnings", "method",
    "sigma", "noise", "edge_shift_ev", "fluorescence"])
ScanResult.__doc__ = """An analysed scan. energy_kev, fp, fpp, fp_free and fpp_free are float64
arrays at the scan's energies (experimental, and the broadened free atom's); peak (largest f''
near the edge), inflection (smallest f') and remote are ScanPoint; fit is ScanFit; warnings a
list of lines (a short region, a remote outside the scan, quirks of the file); method says in
one line how the values were obtained. edge is the level ("K"), edge_kev its tabulated energy;
signal "fluorescence", "transmission" or "absorption" (a column taken as it stands that no
label names either), signal_text how it was formed. sigma maps "peak", "inflection" and "remote" to ScanSigma
(empty for a scan of more than 20000 points); noise is "counts" or "scatter" (None without);
edge_shift_ev the calibration applied to the energies (eV); fluorescence, with scan()'s formula,
maps "peak", "inflection" and "remote" to the crystal's fluorescence note at each (empty
without)."""


def _scan_source(source):
    """A path as it is; (energies, signal) as two float64 arrays."""
    if isinstance(source, (tuple, list)):
        if len(source) != 2:
            raise TypeError("scan arrays must be (energies, signal)")
        source = (np.asarray(source[0], dtype=np.float64).ravel(),
                  np.asarray(source[1], dtype=np.float64).ravel())
    return source


def scan(path_or_arrays, element, edge=None, signal=None, pre_edge_ev=None, post_edge_ev=None,
         remote_ev=None, remote_offset_ev=SCAN_REMOTE_OFFSET_EV, smoothing_ev=0.0,
         bandwidth=SI111_BANDWIDTH, data=None, columns=None, edge_shift_ev=0.0,
         reference_scan=None, plot=None, formula=None):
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
    remote_ev: the remote energy in eV; default the scan's own inflection + remote_offset_ev
        (eV, negative for a remote below it).
    smoothing_ev: Savitzky-Golay smoothing of f'' over this width in eV (0: none); a width
        that reaches fewer than 4 points near the edge raises ScanError naming the smallest
        that acts.
    bandwidth: the beamline's bandwidth of the broadened free atom, as for dispersion().
    data: the data folder, as for dispersion().
    edge_shift_ev: the calibration, every energy moved by this (eV) before the analysis.
    reference_scan: a foil of the element measured with the sample (a path or arrays): the
        energies shifted so that its inflection lies at the tabulated edge (in place of
        edge_shift_ev).
    plot: a file name ending .svg: the picture zarvel-calc --plot writes (f' and f'' over the
        free atom's, the three energies marked), written there.
    formula: the crystal's formula (str, as for fluorescence()): ScanResult.fluorescence
        notes which of its elements fluoresce at the peak, inflection and remote, the
        notes of zarvel-calc --scan --formula; a formula that cannot be read raises
        ValueError.
    columns: for a file, its columns by role, each a label or a number from 1:
        {"energy": ..., "signal": ... (taken as it stands), "i0": ..., "intensity": ...
        (I_f or I_t, divided by i0)}; default: by the file's labels.

    The scan is normalised to the broadened free atom's f'' (a scale and a linear background
    over the two regions), f' is the free atom's plus the Kramers-Kronig transform of the
    difference. A file or arrays hold at most MAX_SCAN_POINTS points; isolated spikes of the
    signal are left out with a warning naming them. Returns ScanResult, each of its warnings
    also issued as a ScanWarning; raises ScanError (file and line) for a scan that cannot be
    read or used, ValueError for choices the core refuses; Ctrl-C ends a long analysis within
    some 0.2 s.
    """
    source = _scan_source(path_or_arrays)
    if reference_scan is not None:
        if edge_shift_ev:
            raise ValueError("edge_shift_ev and reference_scan both calibrate the energies: "
                             "give one")
        reference = _zarvel.scan(_scan_source(reference_scan), element, edge or "", signal or "",
                                 columns, None, None, None, SCAN_REMOTE_OFFSET_EV, 0.0, bandwidth,
                                 _folder(data))
        edge_shift_ev = reference["calibration_shift_ev"]
    plot = os.fspath(plot) if plot is not None else ""
    if plot and not plot.endswith(".svg"):
        raise ValueError("plot writes an SVG picture: a name ending .svg, not " + repr(plot))
    r = _zarvel.scan(source, element, edge or "", signal or "", columns, pre_edge_ev, post_edge_ev,
                     remote_ev, remote_offset_ev, smoothing_ev, bandwidth, _folder(data),
                     float(edge_shift_ev), plot, formula or "")
    del r["calibration_shift_ev"]
    r["peak"], r["inflection"], r["remote"] = (ScanPoint(*r[k]) for k in
                                               ("peak", "inflection", "remote"))
    r["fit"] = ScanFit(**r["fit"])
    r["sigma"] = {k: ScanSigma(*v) for k, v in r["sigma"].items()}
    for w in r["warnings"]:
        _warnings.warn(r["file"] + ": " + w, ScanWarning, stacklevel=2)
    return ScanResult(**r)


# The energies of the beam path's values (those of the scattering table), keV.
MIN_OPTICS_KEV = _zarvel.MIN_OPTICS_KEV
MAX_OPTICS_KEV = _zarvel.MAX_OPTICS_KEV


def _threads(threads):
    if isinstance(threads, bool) or not isinstance(threads, (int, np.integer)) or threads < 0:
        raise ValueError("threads must be a whole number >= 0")
    return int(threads)


class Material:
    """A material of the beam's path: a name of Zarvel's materials table or a formula, with
    its density. Made by zarvel.material(); its attributes are name, formula (Hill order),
    state ("solid", "liquid", "gas"), density (g/cm^3), molar_mass (g/mol), density_source,
    and pressure (bar) and temperature (K) for a gas, else None.

    Every method takes photon energies in keV (scalar or array-like, MIN_OPTICS_KEV to
    MAX_OPTICS_KEV) and returns float64 arrays of their shape, computed without the GIL
    (threads=: as dispersion's).
    """

    def __init__(self, text, density, pressure, temperature, data):
        self._request = (text, density, pressure, temperature)
        self._data = _folder(data)
        (self.name, self.formula, self.state, self.density, self.molar_mass,
         self.density_source, self.pressure, self.temperature) = _zarvel.material_info(
             text, density, pressure, temperature)

    def __repr__(self):
        return (f"zarvel.material({self.name!r}): {self.formula}, {self.density:g} g/cm^3 "
                f"({self.density_source})")

    def _values(self, energies, threads):
        e = np.asarray(energies, dtype=np.float64)
        return _zarvel.material_values(*self._request, e, self._data, _threads(threads))

    def delta_beta(self, energies, threads=0):
        """(delta, beta) of the index of refraction n = 1 - delta - i*beta:
        delta = r_e lambda^2 N sum(n_i (Z_i + f'_i)) / 2 pi, beta the same with f''_i."""
        delta, beta, _, _ = self._values(energies, threads)
        return delta, beta

    def critical_angle(self, energies, threads=0):
        """The critical angle of total external reflection sqrt(2 delta), mrad."""
        delta, _, _, _ = self._values(energies, threads)
        return 1000 * np.sqrt(2 * np.maximum(delta, 0))

    def attenuation_length(self, energies, total=True, threads=0):
        """1/mu in micrometres: from the total attenuation (photo-absorption + coherent +
        incoherent; total=True) or the photo-absorption alone (total=False, as the tables
        of Henke print it)."""
        _, _, photo, tot = self._values(energies, threads)
        return 1e4 / (tot if total else photo)

    def mu_rho(self, energies, total=True, threads=0):
        """The mass attenuation coefficient mu/rho, cm^2/g (total, or photo-absorption)."""
        _, _, photo, tot = self._values(energies, threads)
        return (tot if total else photo) / self.density


def material(name_or_formula, density=None, pressure=None, temperature=None, data=None):
    """A Material by a name of the materials table ("kapton", "air", "Si", "fused silica";
    case-insensitive) or a formula ("Cd0.9 Zn0.1 Te", "CuSO4.5H2O") with its density in
    g/cm^3. A gas (of the table, or a formula with a pressure or temperature) takes a
    pressure in bar and a temperature in K (1.01325 bar, 293.15 K by default) as an ideal
    gas. ValueError for an unknown name (with the close names of the table), a formula
    without a density, values out of range: the core's messages, as zarvel-calc's."""
    return Material(name_or_formula, density, pressure, temperature, data)


Transmission = namedtuple("Transmission", ["transmitted", "absorbed"])
Transmission.__doc__ = """The fraction of the beam the layers let through, and the fraction the
detector's sensor photo-absorbs (its quantum efficiency behind the layers; fluorescence
escape is not modelled), each a float64 array of the energies' shape; absorbed is None
without a detector."""


def _layer(layer, what):
    if isinstance(layer, (str, bytes)):
        raise TypeError(f"{what} must be a (material, thickness_mm) pair")
    try:
        mat, thickness_mm = layer
    except (TypeError, ValueError):
        raise TypeError(f"{what} must be a (material, thickness_mm) pair") from None
    if isinstance(mat, Material):
        return tuple(mat._request) + (thickness_mm,)
    return (mat, None, None, None, thickness_mm)


def transmission(layers, energies, detector=None, data=None, threads=0):
    """The transmission of a stack of layers at photon energies (keV).

    layers: (material, thickness_mm) pairs, a material being a name or formula of the table
        (as zarvel.material takes it) or a Material (a formula with its density, a gas at
        its pressure). detector: one more such pair, the sensor after the layers.
    Returns Transmission(transmitted, absorbed): exp(-sum(mu_total * t)) of the layers, and
    the fraction of the incident beam photo-absorbed in the detector,
    transmitted * (1 - exp(-mu_photo * t)) (photo-absorption only). Fractions the stack takes
    whole are 0, never subnormal. The GIL is released meanwhile.
    """
    e = np.asarray(energies, dtype=np.float64)
    specs = [_layer(l, f"layer {i + 1}") for i, l in enumerate(layers)]
    sensor = None if detector is None else _layer(detector, "detector")
    t, a = _zarvel.transmission(specs, sensor, e, _folder(data), _threads(threads))
    return Transmission(t, a)


from ._mirror import mirror, multilayer, monochromator, rocking_curve, Monochromator  # noqa: E402,F401
