// Parratt's recursion as a product of Möbius maps: each layer takes the reflection amplitude
// under it to the one under the medium above, so that a period repeated N times is one 2×2
// matrix raised to the power N (by squaring), whatever N.
#include "optics/reflectivity.h"

#include <cmath>
#include <numbers>

#include "dispersion/constants.h"
#include "optics/opticserror.h"

namespace zarvel {

namespace {

using cplx = std::complex<double>;

/// R ↦ (a R + b) / (c R + d).
struct Mobius {
    cplx a{1}, b{0}, c{0}, d{1};
    cplx apply(cplx r) const;
};

/// a·b without the library's care for infinite parts (which makes it a call): the entries
/// here are finite.
inline cplx mul(cplx a, cplx b) {
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

/// a / b likewise (b is never 0 where it is called: see step).
inline cplx div(cplx a, cplx b) {
    const double d = 1 / (b.real() * b.real() + b.imag() * b.imag());
    return {(a.real() * b.real() + a.imag() * b.imag()) * d,
            (a.imag() * b.real() - a.real() * b.imag()) * d};
}

/// `m` after `n` (n applied first), scaled so that its largest entry is near 1: a Möbius map
/// does not change when all four entries are scaled, and the powers of an absorbing period
/// would otherwise underflow.
Mobius after(const Mobius& m, const Mobius& n) {
    Mobius p{mul(m.a, n.a) + mul(m.b, n.c), mul(m.a, n.b) + mul(m.b, n.d),
             mul(m.c, n.a) + mul(m.d, n.c), mul(m.c, n.b) + mul(m.d, n.d)};
    auto size = [](cplx z) { return std::max(std::fabs(z.real()), std::fabs(z.imag())); };
    const double s = std::max({size(p.a), size(p.b), size(p.c), size(p.d)});
    if (s > 0 && std::isfinite(s)) {
        const double inv = 1 / s;
        p.a *= inv, p.b *= inv, p.c *= inv, p.d *= inv;
    }
    return p;
}

cplx Mobius::apply(cplx r) const {
    return div(mul(a, r) + b, mul(c, r) + d);
}

Mobius power(Mobius m, int n) {
    Mobius out;
    while (n > 0) {
        if (n & 1) out = after(out, m);
        n >>= 1;
        if (n) m = after(m, m);
    }
    return out;
}

/// One medium at one angle: n² and the normal wavevector over k, q = √(sin²θ + n² − 1).
struct Wave {
    cplx n2, q;
};

class Recursion {
  public:
    Recursion(std::span<const cplx> media, double k, double sinTheta, Polarization pol)
        : m_media(media), m_k(k), m_s2(sinTheta * sinTheta), m_p(pol == Polarization::P) {}

    Wave wave(std::size_t medium) const {
        const cplx m = m_media[medium];
        return {1.0 + m, std::sqrt(m_s2 + m)};
    }
    Wave vacuum() const { return {1.0, std::sqrt(cplx(m_s2))}; }

    /// From under `cur` (thickness, roughness above it) to under `above`.
    Mobius step(const Wave& above, const Wave& cur, const MirrorGeometry::Slab& slab,
                bool withPhase = true) const {
        cplx r = m_p ? div(mul(cur.n2, above.q) - mul(above.n2, cur.q),
                           mul(cur.n2, above.q) + mul(above.n2, cur.q))
                     : div(above.q - cur.q, above.q + cur.q);
        if (!std::isfinite(r.real()) || !std::isfinite(r.imag())) r = 0;  // 0/0: same medium
        if (slab.sigma2 > 0) r *= std::exp(-2 * m_k * m_k * above.q * cur.q * slab.sigma2);
        const cplx phi = withPhase ? std::exp(cplx(0, 2 * m_k * slab.thicknessA) * cur.q) : cplx(1);
        return {phi, r, r * phi, 1};
    }

  private:
    std::span<const cplx> m_media;
    double m_k, m_s2;
    bool m_p;
};

double reflectivityOnePol(const MirrorGeometry& g, std::span<const cplx> media, double k,
                          double sinTheta, Polarization pol) {
    const Recursion rec(media, k, sinTheta, pol);
    const MirrorGeometry::Slab* curSlab = &g.substrate;
    Wave cur = rec.wave(g.substrate.medium);
    cplx r = 0;
    bool first = true;  // the substrate: semi-infinite, R = 0 under it, no phase
    for (auto bi = g.blocks.rbegin(); bi != g.blocks.rend(); ++bi) {
        const auto& slabs = bi->slabs;
        if (slabs.empty() || bi->repeat < 1) continue;
        const std::size_t m = slabs.size();
        // The waves of the block's layers: on the stack for the usual few.
        Wave few[8];
        std::vector<Wave> many(m > 8 ? m : 0);
        Wave* w = m > 8 ? many.data() : few;
        for (std::size_t i = 0; i < m; ++i) w[i] = rec.wave(slabs[i].medium);
        r = rec.step(w[m - 1], cur, *curSlab, !first).apply(r);
        first = false;
        // Up through the period from its bottom layer to its top one.
        Mobius up;
        for (std::size_t i = m - 1; i > 0; --i) up = after(rec.step(w[i - 1], w[i], slabs[i]), up);
        if (bi->repeat > 1) {
            const Mobius period = after(rec.step(w[m - 1], w[0], slabs[0]), up);
            r = power(period, bi->repeat - 1).apply(r);
        }
        r = up.apply(r);
        cur = w[0];
        curSlab = &slabs[0];
    }
    r = rec.step(rec.vacuum(), cur, *curSlab, !first).apply(r);
    const double out = std::norm(r);
    return std::isfinite(out) ? std::min(out, 1.0) : 1.0;
}

}  // namespace

Polarization parsePolarization(std::string_view text) {
    if (text == "s") return Polarization::S;
    if (text == "p") return Polarization::P;
    if (text == "unpolarized" || text == "unpolarised") return Polarization::Unpolarized;
    throw OpticsError("unknown polarization '" + std::string(text) + "' (s, p or unpolarized)");
}

const char* polarizationName(Polarization p) {
    switch (p) {
        case Polarization::S:
            return "s";
        case Polarization::P:
            return "p";
        case Polarization::Unpolarized:
            break;
    }
    return "unpolarized";
}

std::complex<double> indexSquaredMinusOne(double delta, double beta) {
    const cplx n(1 - delta, beta);
    return n * n - 1.0;
}

double reflectivityAt(const MirrorGeometry& g, std::span<const std::complex<double>> media,
                      double kPerA, double sinTheta, Polarization pol) {
    if (pol != Polarization::Unpolarized) return reflectivityOnePol(g, media, kPerA, sinTheta, pol);
    return 0.5 * (reflectivityOnePol(g, media, kPerA, sinTheta, Polarization::S) +
                  reflectivityOnePol(g, media, kPerA, sinTheta, Polarization::P));
}

Mirror periodicMultilayer(const Material& a, const Material& b, double periodNm, double gamma,
                          int n, const Material& substrate, double roughnessA,
                          const MirrorLayer* capping) {
    if (!(periodNm > 0) || !std::isfinite(periodNm))
        throw OpticsError("the period of a multilayer must be a positive number of nm");
    if (!(gamma > 0 && gamma < 1))
        throw OpticsError("the ratio Γ of a multilayer must lie between 0 and 1 (d_A / d)");
    if (n < 1 || n > kMaxRepeat)
        throw OpticsError("the number of periods must be from 1 to " + std::to_string(kMaxRepeat));
    Mirror m;
    if (capping && capping->thicknessNm > 0) m.blocks.push_back({{*capping}, 1});
    m.blocks.push_back(
        {{{a, periodNm * gamma, roughnessA}, {b, periodNm * (1 - gamma), roughnessA}}, n});
    m.substrate = {substrate, 0, roughnessA};
    return m;
}

namespace {

std::vector<Material> mediaOf(const Mirror& m, MirrorGeometry& g) {
    std::vector<Material> out;
    auto slab = [&](const MirrorLayer& l) {
        if (!(l.thicknessNm >= 0) || !std::isfinite(l.thicknessNm))
            throw OpticsError("a layer's thickness must be 0 or more nm");
        if (!(l.roughnessA >= 0) || !std::isfinite(l.roughnessA))
            throw OpticsError("a roughness must be 0 or more Å");
        out.push_back(l.material);
        return MirrorGeometry::Slab{out.size() - 1, l.thicknessNm * 10,
                                    l.roughnessA * l.roughnessA};
    };
    for (const LayerBlock& b : m.blocks) {
        if (b.repeat < 1 || b.repeat > kMaxRepeat)
            throw OpticsError("the number of periods must be from 1 to " +
                              std::to_string(kMaxRepeat));
        MirrorGeometry::Block gb;
        gb.repeat = b.repeat;
        for (const MirrorLayer& l : b.layers) gb.slabs.push_back(slab(l));
        g.blocks.push_back(std::move(gb));
    }
    g.substrate = slab(m.substrate);
    return out;
}

}  // namespace

MirrorReflectivity::MirrorReflectivity(Mirror mirror, ElementCache& elements)
    : m_mirror(std::move(mirror)), m_optics(mediaOf(m_mirror, m_geometry), elements) {}

void MirrorReflectivity::overEnergy(std::span<const double> kev, double angleMrad, Polarization pol,
                                    std::span<double> out) const {
    std::vector<std::vector<OpticalValues>> values;
    m_optics.compute(kev, values);
    std::vector<cplx> media(values.size());
    const double s = std::sin(angleMrad * 1e-3);
    for (std::size_t i = 0; i < kev.size(); ++i) {
        for (std::size_t m = 0; m < media.size(); ++m)
            media[m] = indexSquaredMinusOne(values[m][i].delta, values[m][i].beta);
        const double k = 2 * std::numbers::pi * kev[i] / xkev;
        out[i] = reflectivityAt(m_geometry, media, k, s, pol);
    }
}

void MirrorReflectivity::overAngle(double kev, std::span<const double> angleMrad, Polarization pol,
                                   std::span<double> out) const {
    std::vector<std::vector<OpticalValues>> values;
    const double e[] = {kev};
    m_optics.compute(e, values);
    std::vector<cplx> media(values.size());
    for (std::size_t m = 0; m < media.size(); ++m)
        media[m] = indexSquaredMinusOne(values[m][0].delta, values[m][0].beta);
    const double k = 2 * std::numbers::pi * kev / xkev;
    for (std::size_t i = 0; i < angleMrad.size(); ++i)
        out[i] = reflectivityAt(m_geometry, media, k, std::sin(angleMrad[i] * 1e-3), pol);
}

}  // namespace zarvel
