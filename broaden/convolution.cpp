// Split, crowded Gauss–Legendre quadrature of the edge kernel.
#include "broaden/convolution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zarvel {

namespace {

// Gauss–Legendre nodes and weights on [0, 1], from Newton's iteration on P_n.
template <int N>
struct Legendre {
    std::array<double, N> x{}, w{};
    Legendre() {
        for (int i = 0; i < N; ++i) {
            double z = std::cos(std::numbers::pi * (i + 0.75) / (N + 0.5));
            double dp = 0;
            for (int iter = 0; iter < 100; ++iter) {
                double p0 = 1, p1 = z;
                for (int k = 2; k <= N; ++k) {
                    const double p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = N * (z * p1 - p0) / (z * z - 1);
                const double dz = p1 / dp;
                z -= dz;
                if (std::fabs(dz) < 1e-16) break;
            }
            x[i] = (1 - z) / 2;
            w[i] = 1 / ((1 - z * z) * dp * dp);  // 2/((1 − z²)P′²) halved for [0, 1]
        }
    }
};

// Nodes per piece: the Lorentzian's two pieces and the Gaussian's.
const Legendre<16> kInnerRule;
const Legendre<12> kOuterRule;

// ∫ h(y) dy from the singular point c to the far end d, with the nodes crowded towards c
// by y = c + (d − c)·u³: a logarithm at c becomes u² ln u, which the rule integrates
// closely, and a step at c is met from one side only.
template <class Rule, class H>
void crowded(const Rule& rule, double c, double d, H&& h) {
    const double len = d - c;
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
        const double u = rule.x[i];
        h(c + len * u * u * u, rule.w[i] * std::fabs(len) * 3 * u * u);
    }
}

// ∫_a^b h(y) dy with the nodes crowded to both ends by the quintic smoothstep
// y = a + (b − a)·u³(10 − 15u + 6u²), whose derivative 30u²(1 − u)² vanishes there: for the
// Lorentzian over θ, whose pieces meet the edge at one end and the kernel's far tail, where
// K/L_γ falls and t = γ tan θ runs fast, at the other.
template <class Rule, class H>
void crowdedBoth(const Rule& rule, double a, double b, H&& h) {
    const double len = b - a;
    for (std::size_t i = 0; i < rule.x.size(); ++i) {
        const double u = rule.x[i];
        const double phi = u * u * u * (10 - 15 * u + 6 * u * u);
        const double dphi = 30 * u * u * (1 - u) * (1 - u);
        h(a + len * phi, rule.w[i] * len * dphi);
    }
}

// The standard normal quantile: z with Φ(z) = p, by Newton's iteration on erfc.
double normalQuantile(double p) {
    double z = 0;
    for (int i = 0; i < 60; ++i) {
        const double cdf = 0.5 * std::erfc(-z / std::numbers::sqrt2);
        const double pdf = std::exp(-0.5 * z * z) / std::sqrt(2 * std::numbers::pi);
        const double dz = (cdf - p) / std::max(pdf, 1e-300);
        z -= std::clamp(dz, -2.0, 2.0);
        if (std::fabs(dz) < 1e-13) break;
    }
    return z;
}

// The Lorentzian part at one centre y: over θ with t = γ tan θ, where the Lorentzian's
// weight is dθ/π and the rolled-off kernel K is that times K/L_γ.
Dispersion lorentzian(const std::function<Dispersion(double)>& g, double y, double edgeEv,
                      const EdgeKernel& k) {
    if (!(k.gammaEv > 0)) return g(y);
    const double gamma = k.gammaEv;
    const double thetaMax = std::atan(k.windowEv / gamma);
    const bool plain = std::isinf(k.rolloff);
    const double a = plain ? 1 : k.rolloff / (k.rolloff - 1);
    const double b = plain ? 0 : 1 / (k.rolloff - 1);
    const double kk = plain ? 0 : k.rolloff * k.rolloff;
    Dispersion sum = 0;
    double mass = 0;
    auto node = [&](double theta, double w) {
        const double t = gamma * std::tan(theta);
        // K/L_γ = a − b·L_kγ/L_γ = a − b·k(t² + γ²)/(t² + k²γ²).
        const double ratio =
            plain ? 1 : a - b * k.rolloff * (t * t + gamma * gamma) / (t * t + kk * gamma * gamma);
        sum += w * ratio * g(y - t);
        mass += w * ratio;
    };
    const double split = y - edgeEv;
    if (std::fabs(split) < k.windowEv) {
        const double thetaSplit = std::atan(split / gamma);
        crowdedBoth(kInnerRule, -thetaMax, thetaSplit, node);
        crowdedBoth(kInnerRule, thetaSplit, thetaMax, node);
    } else {
        crowdedBoth(kInnerRule, -thetaMax, 0, node);
        crowdedBoth(kInnerRule, 0, thetaMax, node);
    }
    return sum / mass;
}

}  // namespace

double edgeLorentzian(double t, double gammaEv, double rolloff) {
    const auto L = [t](double g) { return g / (std::numbers::pi * (t * t + g * g)); };
    if (std::isinf(rolloff)) return L(gammaEv);
    return (rolloff * L(gammaEv) - L(rolloff * gammaEv)) / (rolloff - 1);
}

Dispersion convolveAtEdge(const std::function<Dispersion(double)>& g, double x, double edgeEv,
                          const EdgeKernel& kernel) {
    if (!(kernel.sigmaEv > 0)) return lorentzian(g, x, edgeEv, kernel);
    // Over the Gaussian's cumulative probability p, where its weight is uniform: s = σ·z(p).
    const double sigma = kernel.sigmaEv;
    const double pMin = 0.5 * std::erfc(kGaussSigmas / std::numbers::sqrt2);
    const double pMax = 1 - pMin;
    Dispersion sum = 0;
    double mass = 0;
    auto node = [&](double p, double w) {
        sum += w * lorentzian(g, x - sigma * normalQuantile(p), edgeEv, kernel);
        mass += w;
    };
    // The inner centre x − s meets the edge at s = x − edge.
    const double split = (x - edgeEv) / sigma;
    const double pSplit =
        std::fabs(split) < kGaussSigmas ? 0.5 * std::erfc(-split / std::numbers::sqrt2) : 0.5;
    crowded(kOuterRule, pSplit, pMin, node);
    crowded(kOuterRule, pSplit, pMax, node);
    return sum / mass;
}

}  // namespace zarvel
