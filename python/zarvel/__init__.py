"""Zarvel: anomalous dispersion of X-rays by atoms (f', f'' and mu), Cromer-Liberman method.

The same core and data files as the Zarvel window and zarvel-calc. Every function takes
``data=``, the folder holding ATOMDATA.ASC and XSECT.DAT; by default the installed data set
(share/zarvel), or the source tree's data/ folder when used from the build tree.

Errors: ValueError for bad input (unknown element, H or He, a value out of range), KeyError
when the data files have no record for the element (or no such valence), and
zarvel.DataFileError (an OSError with ``code``, ``file`` and ``line``) for a missing or
malformed data file. Every limit and message is the core's, as zarvel-calc gives them.

__version__ is the program's version; version_text() adds the data set and its revision,
as ``zarvel-calc --version`` prints them.
"""

from collections import namedtuple
import os

import numpy as np

from . import _zarvel
from ._paths import DEFAULT_DATA

__all__ = ["Dispersion", "DataSet", "DataFileError", "dispersion", "f0", "elements", "edges",
           "data_set", "version_text", "DEFAULT_DATA", "XKEV", "MIN_KEV", "MAX_KEV"]

__version__ = _zarvel.__version__
DataFileError = _zarvel.DataFileError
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


def dispersion(element, energy_kev=None, wavelength_a=None, data=None):
    """f', f'' and mu of one element at photon energies or wavelengths.

    element: chemical symbol ("Fe", "fe") or atomic number (26, or a NumPy integer), Li to Cf.
    energy_kev: photon energies in keV (scalar or array-like), MIN_KEV to MAX_KEV
        ({min_kev:g} to {max_kev:g} keV); or
    wavelength_a: wavelengths in angstrom (the energy is XKEV / wavelength, with
        h·c = XKEV = {xkev} keV·Å of CODATA 2018).
    Give exactly one of the two.
    data: folder of ATOMDATA.ASC and XSECT.DAT (default: the installed data set).

    Returns Dispersion(fp, fpp, mu_barn): fp and fpp in electrons, mu_barn in barns per
    atom, float64 arrays of the input's shape (0-d arrays for a scalar; float(x) or x[()]
    gives the number). Values equal zarvel-calc's at the same wavelengths.
    """
    if (energy_kev is None) == (wavelength_a is None):
        raise ValueError("give exactly one of energy_kev and wavelength_a")
    energy = energy_kev is not None
    values = np.asarray(energy_kev if energy else wavelength_a, dtype=np.float64)
    fp, fpp, mu = _zarvel.dispersion(element, values, energy, _folder(data))
    return Dispersion(fp, fpp, mu)


if dispersion.__doc__:  # None under python -OO
    dispersion.__doc__ = dispersion.__doc__.format(min_kev=MIN_KEV, max_kev=MAX_KEV, xkev=XKEV)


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
