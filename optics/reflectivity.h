// The specular reflectivity of a layered mirror: Parratt's recursion over a stack of layers
// on a substrate, with Névot–Croce roughness at every interface, for s, p or unpolarised
// X-rays, over grazing angle at one energy or over energy at one angle.
#pragma once

#include <complex>
#include <span>
#include <string>
#include <vector>

#include "crystal/elementcache.h"
#include "optics/material.h"
#include "optics/opticalconstants.h"

namespace zarvel {

/// The polarisation of the incident beam: the electric field normal to the plane of
/// incidence (s, σ), in it (p, π), or half of each.
enum class Polarization { S, P, Unpolarized };

/// "s", "p", "unpolarized" (also "unpolarised"); throws OpticsError for any other text.
Polarization parsePolarization(std::string_view text);
const char* polarizationName(Polarization p);

/// One layer of a mirror: a material, its thickness, and the rms roughness of its top
/// interface.
struct MirrorLayer {
    Material material;
    double thicknessNm = 0;  ///< nm, ≥ 0
    double roughnessA = 0;   ///< Å, rms, of the interface above this layer
};

/// Layers repeated `repeat` times, top first: a coating (repeat 1), or the period of a
/// multilayer (A over B, repeated N times).
struct LayerBlock {
    std::vector<MirrorLayer> layers;
    int repeat = 1;
};

/// A mirror: blocks of layers, the top block first, on a semi-infinite substrate (its
/// thickness is not used; its roughness is that of its top interface).
struct Mirror {
    std::vector<LayerBlock> blocks;
    MirrorLayer substrate;
};

/// The thickest repeat of a multilayer.
inline constexpr int kMaxRepeat = 100000;

/// A periodic multilayer N × (A, B) on `substrate`: period d nm, Γ = d_A / d (0 < Γ < 1),
/// A the top of each period, under an optional capping layer (its thickness 0 for none).
/// Every interface takes `roughnessA`. Throws OpticsError for a period ≤ 0, Γ outside (0, 1)
/// or N outside 1 to kMaxRepeat.
Mirror periodicMultilayer(const Material& a, const Material& b, double periodNm, double gamma,
                          int n, const Material& substrate, double roughnessA,
                          const MirrorLayer* capping = nullptr);

/// The index of a medium as the recursion takes it: n² − 1 with n = 1 − δ + iβ, the sign of
/// β that makes a wave exp(i k z) decay (so that Im kz ≥ 0 below the surface).
std::complex<double> indexSquaredMinusOne(double delta, double beta);

/// The reflectivity |r|² at one grazing angle of a mirror given as its media: `media[i]` is
/// n² − 1 of medium i; `geometry` says which medium each layer is. This is the recursion
/// itself, which MirrorReflectivity calls; tests call it on hand-made media.
struct MirrorGeometry {
    struct Slab {
        std::size_t medium;  ///< index into the media
        double thicknessA;   ///< Å
        double sigma2;       ///< roughness², Å², of the interface above
    };
    struct Block {
        std::vector<Slab> slabs;  ///< top first
        int repeat = 1;
    };
    std::vector<Block> blocks;  ///< top first
    Slab substrate;
};
double reflectivityAt(const MirrorGeometry& g, std::span<const std::complex<double>> media,
                      double kPerA, double sinTheta, Polarization pol);

/// A mirror whose materials are loaded once; compute is const and may run on several
/// threads at once.
class MirrorReflectivity {
  public:
    /// Loads the elements of every material from `elements`, which must outlive this
    /// object. Throws OpticsError for a negative thickness or roughness, as MaterialOptics.
    MirrorReflectivity(Mirror mirror, ElementCache& elements);

    const Mirror& mirror() const { return m_mirror; }

    /// The reflectivity at grazing angle `angleMrad` (mrad, ≥ 0) at every energy of `kev`
    /// (keV, accepted by opticsEnergyRefusal) into `out` (the same size).
    void overEnergy(std::span<const double> kev, double angleMrad, Polarization pol,
                    std::span<double> out) const;
    /// The reflectivity at `kev` at every grazing angle of `angleMrad` (mrad, ≥ 0).
    void overAngle(double kev, std::span<const double> angleMrad, Polarization pol,
                   std::span<double> out) const;

  private:
    Mirror m_mirror;
    MirrorGeometry m_geometry;
    MaterialOptics m_optics;  ///< one material per medium
};

}  // namespace zarvel
