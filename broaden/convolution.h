// Convolution of a complex dispersion curve f′ + i f″ across one edge with the core-hole
// Lorentzian (tails rolled off) and the beamline's Gaussian.
#pragma once

#include <complex>
#include <functional>
#include <limits>

namespace zarvel {

/// f′ + i f″, electrons.
using Dispersion = std::complex<double>;

/// Beyond about k·γ from its centre the Lorentzian's 1/t² tails are rolled off to 1/t⁴: the
/// kernel is (k·L_γ − L_kγ)/(k − 1), positive, of unit area, its half width within 2 % of γ
/// and its peak (k + 1)/k of the Lorentzian's. A Lorentzian line shape holds near resonance
/// only; its far tails would move f″ by 0.8 % of the edge jump still 20 Γ away.
inline constexpr double kTailRolloff = 15;
/// The kernel is integrated over ±kWindowRolloffs·k·γ (30 Γ), where all but 2e-4 of it lies;
/// the Cromer–Liberman quadrature's node poles (from 2.4 % above an edge on) mostly stay
/// outside, so their sharp features are kept as FPCalc gives them.
inline constexpr double kWindowRolloffs = 4;
/// The Gaussian is integrated over ±kGaussSigmas·σ.
inline constexpr double kGaussSigmas = 6;
/// A level's convolved share replaces its free-atom share fully within kFullReachWidths·Γ
/// (+ kFullReachSigmas·σ) of its edge and fades to it by kZeroReachWidths·Γ
/// (+ kZeroReachSigmas·σ): beyond that the values are the free atom's. There the convolution
/// would differ from the free atom by under 0.01 e for a plain edge, but a share that curves
/// strongly (the delayed rise of the M4 and M5 shells of heavy atoms, an interpolation kink
/// of the cross-section table) would otherwise step where the convolution stops.
inline constexpr double kFullReachWidths = 10;
inline constexpr double kZeroReachWidths = 20;
inline constexpr double kFullReachSigmas = 4;
inline constexpr double kZeroReachSigmas = 8;

/// The kernel of one edge, eV.
struct EdgeKernel {
    double gammaEv = 0;             ///< Lorentzian half width Γ/2; 0: no Lorentzian
    double rolloff = kTailRolloff;  ///< k; infinity for a plain Lorentzian
    double windowEv = 0;            ///< the Lorentzian part is integrated over ±windowEv
    double sigmaEv = 0;             ///< Gaussian standard deviation; 0: no Gaussian
};

/// The Lorentzian part of the kernel at `t` eV from its centre, per eV.
double edgeLorentzian(double t, double gammaEv, double rolloff);

/// (G ⊗ K ⊗ g)(x): `g` (f′ + i f″ of an energy in eV) convolved with the kernel, at `x` eV.
/// `g` may be singular at `edgeEv` only (a logarithm in f′, a step in f″); the quadrature is
/// split there and its nodes crowd towards it, so `g` is never evaluated at the edge itself.
/// Each part is normalised over its range, so a constant comes out exactly. About 32 calls of
/// `g` without a Gaussian, 768 with one.
Dispersion convolveAtEdge(const std::function<Dispersion(double)>& g, double x, double edgeEv,
                          const EdgeKernel& kernel);

}  // namespace zarvel
