// Per-atom scattering cross sections and xraylib's photo-absorption of H and He, from the
// built-in table of xraylib's values: what a total attenuation needs beside our own
// photo-absorption.
#pragma once

#include <stdexcept>
#include <string>

namespace zarvel {

/// An element or energy outside the table (0.1 to 800 keV; H to Cf, photo-absorption H and
/// He only).
class AttenuationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Coherent (Rayleigh) scattering cross section of element `z` at `kev` keV, barns per atom.
double coherentBarn(int z, double kev);

/// Incoherent (Compton) scattering cross section of element `z` at `kev` keV, barns per atom.
double incoherentBarn(int z, double kev);

/// xraylib's photo-absorption cross section of H or He (`z` 1 or 2) at `kev` keV, barns
/// per atom: our data files do not hold them.
double xraylibPhotoBarn(int z, double kev);

/// The three parts of the total attenuation cross section of one atom, barns per atom.
struct AtomAttenuation {
    double photo = 0;       ///< photo-absorption
    double coherent = 0;    ///< Rayleigh scattering
    double incoherent = 0;  ///< Compton scattering
    double total() const { return photo + coherent + incoherent; }
};

/// The attenuation of element `z` at `kev` keV with the given photo-absorption cross
/// section (barns per atom, ours) and the table's scattering cross sections.
AtomAttenuation attenuation(int z, double kev, double photoBarn);

/// "xraylib 4.0.0": the library and version the table's cross sections come from.
std::string scatteringSource();

}  // namespace zarvel
