"""Mirrors, multilayers and monochromator crystals: zarvel.mirror, zarvel.multilayer,
zarvel.monochromator and zarvel.rocking_curve (docs/optics.md)."""
from collections import namedtuple

import numpy as np

from . import _zarvel, _folder, _threads

ROOM_TEMPERATURE_K = _zarvel.ROOM_TEMPERATURE_K

Monochromator = namedtuple("Monochromator", [
    "bragg_angle_deg", "darwin_width_urad", "energy_width_ev", "relative_bandwidth",
    "peak_reflectivity", "integrated_reflectivity_urad"])


def _layers_text(layers):
    """A mirror's text, "Pt:30nm,Cr:5nm,SiO2", from itself or from a list whose items are
    (material, thickness_nm) and whose last is the substrate's material."""
    if isinstance(layers, str):
        return layers
    items = list(layers)
    if not items:
        raise ValueError("a mirror needs at least its substrate")
    parts = []
    for i, item in enumerate(items):
        if isinstance(item, str):
            parts.append(item)
        else:
            material, nm = item
            parts.append(f"{material}:{float(nm)!r}nm")
    return ",".join(parts)


def _reflect(kind, text, substrate, capping, roughness, energies, angle_mrad, energy,
             angles_mrad, polarization, data, threads):
    args = (kind, text, substrate, capping or "", float(roughness))
    if (angles_mrad is None) == (angle_mrad is None):
        raise ValueError("give angle_mrad (over energies) or angles_mrad (at one energy)")
    if angles_mrad is not None:
        if energy is None or energies is not None:
            raise ValueError("angles_mrad takes one energy=, not energies=")
        return _zarvel.mirror_over_angle(*args, float(energy),
                                         np.asarray(angles_mrad, dtype=np.float64),
                                         polarization, _folder(data), _threads(threads))
    if energies is None:
        raise ValueError("angle_mrad takes energies=")
    return _zarvel.mirror_over_energy(*args, np.asarray(energies, dtype=np.float64),
                                      float(angle_mrad), polarization, _folder(data),
                                      _threads(threads))


def mirror(layers, energies=None, angle_mrad=None, *, energy=None, angles_mrad=None,
           roughness=0.0, polarization="s", data=None, threads=0):
    """The specular reflectivity of a mirror, by Parratt's recursion with Névot–Croce
    roughness.

    layers: "Pt:30nm,Cr:5nm,SiO2" as zarvel-calc --mirror takes it, or a list of
        (material, thickness_nm) pairs, top first, ending with the substrate's material
        ("Rh" alone: a bulk mirror; "B4C@2.52" gives a formula its density).
    energies (keV) with angle_mrad, or energy (keV) with angles_mrad: the grazing angle(s).
    roughness: rms of every interface, Å. polarization: "s", "p" or "unpolarized".
    Returns the reflectivities, an array of the energies' (or angles') shape.
    """
    return _reflect("mirror", _layers_text(layers), "", "", roughness, energies, angle_mrad,
                    energy, angles_mrad, polarization, data, threads)


def multilayer(a, b, period_nm, gamma, n, substrate="Si", energies=None, angle_mrad=None, *,
               capping=None, energy=None, angles_mrad=None, roughness=0.0, polarization="s",
               data=None, threads=0):
    """The reflectivity of n periods of a over b (d = period_nm, gamma = d_a / d) on the
    substrate, under an optional capping layer "MATERIAL:THICKNESS"; as zarvel.mirror
    otherwise."""
    text = f"{a}:{b}:{float(period_nm)!r}:{float(gamma)!r}:{int(n)}"
    return _reflect("multilayer", text, substrate, capping, roughness, energies, angle_mrad,
                    energy, angles_mrad, polarization, data, threads)


def _crystal(crystal, hkl):
    h, k, l = (int(i) for i in hkl)
    return str(crystal), h, k, l


def monochromator(crystal, hkl, energies, temperature=ROOM_TEMPERATURE_K, polarization="s",
                  data=None, threads=0):
    """A crystal's reflection ("Si", (1, 1, 1)) at photon energies (keV): a thick perfect
    crystal in the symmetric Bragg case, by dynamical theory.

    temperature: K, for the Debye–Waller factor (0: none). Returns Monochromator of arrays
    of the energies' shape: the Bragg angle (degrees), the rocking curve's FWHM (µrad) and
    in energy (eV), dE/E, the peak reflectivity and the integrated reflectivity (µrad).
    """
    e = np.asarray(energies, dtype=np.float64)
    return Monochromator(*_zarvel.crystal_values(*_crystal(crystal, hkl), e, polarization,
                                                 float(temperature), _folder(data),
                                                 _threads(threads)))


def rocking_curve(crystal, hkl, energy, offsets_urad, temperature=ROOM_TEMPERATURE_K,
                  polarization="s", data=None):
    """The reflectivity of the reflection at `energy` (keV) at each angle offset from the
    Bragg angle (µrad): an array of the offsets' shape."""
    return _zarvel.rocking_curve(*_crystal(crystal, hkl), float(energy),
                                 np.asarray(offsets_urad, dtype=np.float64), polarization,
                                 float(temperature), _folder(data))
