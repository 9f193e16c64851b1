// The dynamical theory of a thick perfect crystal, symmetric Bragg case (b = −1): with
// η = −(Δθ sin 2θ_B + χ₀) / (C √(χ_h χ_h̄)), R = |η − √(η² − 1)|² on the branch where it is
// at most 1 (Authier, Dynamical Theory of X-ray Diffraction, ch. 4 and 6).
#include "optics/crystals.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "attenuation/atomicweights.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "dispersion/scatfac.h"
#include "element/symbols.h"
#include "optics/opticalconstants.h"
#include "optics/opticserror.h"

namespace zarvel {

namespace {

using cplx = std::complex<double>;
constexpr double kPi = std::numbers::pi;
constexpr double kElectronRadiusA = kElectronRadiusCm * 1e8;

// Lattice constants at room temperature, Å: Si CODATA 2018 (22.5 °C); Ge and diamond the
// handbook values. Debye temperatures, K, of X-ray Debye–Waller factors (docs/optics.md).
const CubicCrystal& silicon() {
    static const CubicCrystal c = diamondStructure("Si", 14, 5.431020511, 543);
    return c;
}
const CubicCrystal& germanium() {
    static const CubicCrystal c = diamondStructure("Ge", 32, 5.6579, 290);
    return c;
}
const CubicCrystal& diamond() {
    static const CubicCrystal c = diamondStructure("diamond", 6, 3.56712, 2220);
    return c;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// (1/x) ∫₀ˣ t/(eᵗ−1) dt by Simpson's rule; π²/6x² beyond x = 50 (the rest is below 1e-20).
double debyePhi(double x) {
    if (x <= 0) return 1;
    if (x > 50) return kPi * kPi / (6 * x * x);
    const int n = 400;
    const double h = x / n;
    auto f = [](double t) { return t > 0 ? t / std::expm1(t) : 1.0; };
    double s = f(0) + f(x);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(i * h);
    return s * h / 3 / x;
}

/// The reflectivity of one polarisation at `dtheta` rad from θ_B.
struct Pol {
    double sin2, c;
    cplx chi0, sqrtHH;
    double at(double dtheta) const {
        const cplx eta = -(dtheta * sin2 + chi0) / (c * sqrtHH);
        const cplx root = std::sqrt(eta * eta - 1.0);
        return std::min(1.0, std::min(std::norm(eta - root), std::norm(eta + root)));
    }
};

struct Profile {
    double peak = 0, fwhm = 0, integral = 0;
};

/// Peak, FWHM and integral of a curve centred near `centre` with half-width `w` (rad).
Profile analyse(const std::function<double(double)>& r, double centre, double w) {
    Profile p;
    double at = centre;
    const int n = 4000;
    for (int i = 0; i <= n; ++i) {
        const double x = centre + w * (-3 + 6.0 * i / n);
        const double v = r(x);
        if (v > p.peak) p.peak = v, at = x;
    }
    const double half = p.peak / 2;
    auto cross = [&](double dir) {
        double in = at, out = at + dir * w;
        while (r(out) > half) out += dir * w;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (in + out);
            (r(mid) > half ? in : out) = mid;
        }
        return 0.5 * (in + out);
    };
    p.fwhm = cross(1) - cross(-1);
    // ∫ R dθ with θ = centre + w sinh t: the tails, R ≈ (w/2Δθ)², beyond |Δθ| = X w add w/2X.
    const double X = 2000, tmax = std::asinh(X);
    const int m = 8000;
    const double h = 2 * tmax / m;
    double s = 0;
    for (int i = 0; i <= m; ++i) {
        const double t = -tmax + i * h;
        const double g = r(centre + w * std::sinh(t)) * w * std::cosh(t);
        s += (i == 0 || i == m ? 1 : i % 2 ? 4 : 2) * g;
    }
    p.integral = s * h / 3 + w / (2 * X);
    return p;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

}  // namespace

CubicCrystal diamondStructure(std::string name, int z, double latticeA, double debyeK) {
    CubicCrystal c{std::move(name), latticeA, {}, debyeK};
    const double fcc[4][3] = {{0, 0, 0}, {0, .5, .5}, {.5, 0, .5}, {.5, .5, 0}};
    for (const auto& f : fcc)
        for (double b : {0.0, 0.25}) c.atoms.push_back({z, f[0] + b, f[1] + b, f[2] + b});
    return c;
}

const CubicCrystal* findCrystal(std::string_view name) {
    if (sameText(name, "Si") || sameText(name, "silicon")) return &silicon();
    if (sameText(name, "Ge") || sameText(name, "germanium")) return &germanium();
    if (sameText(name, "diamond") || sameText(name, "C")) return &diamond();
    return nullptr;
}

ReflectionName parseReflection(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) ++i;
    const std::string_view name = text.substr(0, i);
    std::string_view rest = text.substr(i);
    const CubicCrystal* c = findCrystal(name);
    if (!c)
        throw OpticsError("unknown crystal '" + std::string(name.empty() ? text : name) +
                          "' (Si, Ge or diamond, with a reflection: Si111, Ge220, diamond111)");
    std::vector<int> hkl;
    if (!rest.empty() && rest.front() == '(' && rest.back() == ')') {
        rest = rest.substr(1, rest.size() - 2);
        std::size_t start = 0;
        while (start <= rest.size()) {
            const std::size_t comma = std::min(rest.find(',', start), rest.size());
            const std::string part(rest.substr(start, comma - start));
            char* end = nullptr;
            const long v = std::strtol(part.c_str(), &end, 10);
            if (part.empty() || *end != '\0' || v < -99 || v > 99)
                hkl.assign(4, 0);
            else
                hkl.push_back(static_cast<int>(v));
            start = comma + 1;
        }
    } else {
        for (char ch : rest) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) {
                hkl.assign(4, 0);
                break;
            }
            hkl.push_back(ch - '0');
        }
    }
    if (hkl.size() != 3)
        throw OpticsError("'" + std::string(text) +
                          "' names no reflection: a crystal and three indices (Si111, Si(3,3,3))");
    return {c, hkl[0], hkl[1], hkl[2]};
}

double debyeWallerB(double gPerMol, double debyeK, double temperatureK) {
    if (!(debyeK > 0) || !(gPerMol > 0)) return 0;
    constexpr double h = 6.62607015e-34, u = 1.66053906660e-27;
    const double T = std::max(temperatureK, 1e-6), x = debyeK / T;
    const double m = gPerMol * u;
    // 6h²T/(m k Θ²)(φ + x/4) in m², as 6h²/(m k Θ)(φ/x + 1/4) so that T → 0 stays finite.
    return 6 * h * h / (m * kBoltzmann * debyeK) * (debyePhi(x) / x + 0.25) * 1e20;
}

std::string reflectionText(const CubicCrystal& crystal, int h, int k, int l) {
    auto idx = [](int i) { return std::to_string(i); };
    const bool digits = h >= 0 && h < 10 && k >= 0 && k < 10 && l >= 0 && l < 10;
    return crystal.name + " " +
           (digits ? idx(h) + idx(k) + idx(l) : "(" + idx(h) + "," + idx(k) + "," + idx(l) + ")");
}

std::string forbiddenReflection(const CubicCrystal& crystal, int h, int k, int l) {
    if (h == 0 && k == 0 && l == 0) return "the reflection 000 is the direct beam, no reflection";
    cplx geometric = 0;
    for (const CubicCrystal::Atom& a : crystal.atoms)
        geometric += std::polar(1.0, 2 * kPi * (h * a.x + k * a.y + l * a.z_));
    if (std::abs(geometric) < 1e-9 * static_cast<double>(crystal.atoms.size()))
        return reflectionText(crystal, h, k, l) + " is a forbidden reflection of " + crystal.name +
               "'s structure";
    return {};
}

std::string braggRefusal(const CubicCrystal& crystal, int h, int k, int l, double kev) {
    const double d = crystal.latticeA / std::sqrt(double(h * h + k * k + l * l));
    const double minKev = xkev / (2 * d);
    if (!(kev > minKev))
        return "no Bragg condition for " + reflectionText(crystal, h, k, l) + " at " + number(kev) +
               " keV: it reflects from " + number(minKev) + " keV (λ < 2d = " + number(2 * d) +
               " Å)";
    return opticsEnergyRefusal(kev);
}

MonochromatorCrystal::MonochromatorCrystal(const CubicCrystal& crystal, int h, int k, int l,
                                           ElementCache& elements)
    : m_crystal(crystal), m_h(h), m_k(k), m_l(l) {
    if (h == 0 && k == 0 && l == 0)
        throw OpticsError("the reflection 000 is the direct beam, no reflection");
    cplx geometric = 0;
    for (const CubicCrystal::Atom& a : m_crystal.atoms) {
        const TElement* el = elements.get(a.z);
        if (!el) throw OpticsError(std::string(elementSymbol(a.z)) + " is not in the data files");
        m_elements.push_back(el);
        geometric += std::polar(1.0, 2 * kPi * (h * a.x + k * a.y + l * a.z_));
    }
    if (std::abs(geometric) < 1e-9 * static_cast<double>(m_crystal.atoms.size()))
        throw OpticsError(reflectionName() + " is a forbidden reflection of " + m_crystal.name +
                          "'s structure");
}

std::string MonochromatorCrystal::reflectionName() const {
    return reflectionText(m_crystal, m_h, m_k, m_l);
}

double MonochromatorCrystal::dSpacingA() const {
    return m_crystal.latticeA / std::sqrt(double(m_h * m_h + m_k * m_k + m_l * m_l));
}

double MonochromatorCrystal::minKev() const {
    return xkev / (2 * dSpacingA());
}

std::string MonochromatorCrystal::energyRefusal(double kev) const {
    return braggRefusal(m_crystal, m_h, m_k, m_l, kev);
}

MonochromatorCrystal::Susceptibilities MonochromatorCrystal::chis(double kev, Polarization pol,
                                                                  double temperatureK) const {
    const double lambda = xkev / kev, d = dSpacingA();
    const double theta = std::asin(lambda / (2 * d));
    const double s = 1 / (2 * d);  // sin θ / λ
    cplx f0sum = 0, fh = 0, fhbar = 0;
    const double e[] = {kev};
    double fp = 0, fpp = 0, mu = 0;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const CubicCrystal::Atom& a = m_crystal.atoms[i];
        const TElement& el = *m_elements[i];
        fpCalcBatch(el, e, std::span(&fp, 1), std::span(&fpp, 1), std::span(&mu, 1));
        const TValence* neutral = TElement::FindValSym(el.Valences, "  ");
        if (!neutral)
            throw OpticsError(std::string(elementSymbol(a.z)) + " has no neutral-atom form factor");
        const double b = temperatureK > 0 ? debyeWallerB(atomicWeight(a.z),
                                                         m_crystal.debyeTemperatureK, temperatureK)
                                          : 0;
        const double dw = std::exp(-b * s * s);
        const cplx fH = (ScatFac(*neutral, s) + cplx(fp, fpp)) * dw;
        const double phase = 2 * kPi * (m_h * a.x + m_k * a.y + m_l * a.z_);
        f0sum += cplx(a.z + fp, fpp);
        fh += fH * std::polar(1.0, phase);
        fhbar += fH * std::polar(1.0, -phase);
    }
    const double g = kElectronRadiusA * lambda * lambda / (kPi * std::pow(m_crystal.latticeA, 3));
    Susceptibilities out;
    out.theta = theta;
    out.sin2 = std::sin(2 * theta);
    out.c = pol == Polarization::P ? std::abs(std::cos(2 * theta)) : 1;
    out.chi0 = -g * f0sum;
    out.chiH = -g * fh;
    out.chiHbar = -g * fhbar;
    return out;
}

std::vector<MonochromatorCrystal::Susceptibilities> MonochromatorCrystal::polarisations(
    double kev, Polarization pol, double temperatureK) const {
    if (pol != Polarization::Unpolarized) return {chis(kev, pol, temperatureK)};
    return {chis(kev, Polarization::S, temperatureK), chis(kev, Polarization::P, temperatureK)};
}

namespace {

std::function<double(double)> curveOf(const std::vector<Pol>& pols) {
    return [pols](double dtheta) {
        double r = 0;
        for (const Pol& p : pols) r += p.at(dtheta);
        return r / static_cast<double>(pols.size());
    };
}

std::vector<Pol> polsOf(const auto& sus) {
    std::vector<Pol> out;
    for (const auto& s : sus) out.push_back({s.sin2, s.c, s.chi0, std::sqrt(s.chiH * s.chiHbar)});
    return out;
}

}  // namespace

CrystalValues MonochromatorCrystal::at(double kev, Polarization pol, double temperatureK) const {
    const auto sus = polarisations(kev, pol, temperatureK);
    const auto pols = polsOf(sus);
    const Susceptibilities& s = sus.front();
    const double centre = -s.chi0.real() / s.sin2;
    const double w = s.c * std::abs(pols.front().sqrtHH) / s.sin2;
    const Profile p = analyse(curveOf(pols), centre, w);
    CrystalValues v;
    v.braggDeg = s.theta * 180 / kPi;
    v.darwinWidthUrad = p.fwhm * 1e6;
    v.relativeBandwidth = p.fwhm / std::tan(s.theta);
    v.energyWidthEv = v.relativeBandwidth * kev * 1000;
    v.peakReflectivity = p.peak;
    v.integratedUrad = p.integral * 1e6;
    v.offsetUrad = centre * 1e6;
    v.totalReflectionUrad = 2 * w * 1e6;
    v.chi0 = s.chi0;
    v.chiH = s.chiH;
    v.chiHbar = s.chiHbar;
    return v;
}

void MonochromatorCrystal::rockingCurve(double kev, Polarization pol, double temperatureK,
                                        std::span<const double> offsetUrad,
                                        std::span<double> out) const {
    const auto r = curveOf(polsOf(polarisations(kev, pol, temperatureK)));
    for (std::size_t i = 0; i < offsetUrad.size(); ++i) out[i] = r(offsetUrad[i] * 1e-6);
}

double MonochromatorCrystal::peakReflectivity(double kev, Polarization pol,
                                              double temperatureK) const {
    const auto sus = polarisations(kev, pol, temperatureK);
    const auto pols = polsOf(sus);
    const auto r = curveOf(pols);
    const Susceptibilities& s = sus.front();
    const double centre = -s.chi0.real() / s.sin2;
    const double w = s.c * std::abs(pols.front().sqrtHH) / s.sin2;
    // The peak lies on the plateau |Δθ − centre| ≤ w: a coarse search, then golden sections.
    double best = centre, peak = 0;
    const int n = 64;
    for (int i = 0; i <= n; ++i) {
        const double x = centre + w * (-1.5 + 3.0 * i / n);
        if (const double v = r(x); v > peak) peak = v, best = x;
    }
    double lo = best - 3 * w / n, hi = best + 3 * w / n;
    const double g = 0.5 * (std::sqrt(5.0) - 1);
    for (int i = 0; i < 40; ++i) {
        const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
        if (r(a) > r(b))
            hi = b;
        else
            lo = a;
    }
    return std::max(peak, r(0.5 * (lo + hi)));
}

double MonochromatorCrystal::doubleCrystalBandwidth(double kev, Polarization pol,
                                                    double temperatureK) const {
    const auto sus = polarisations(kev, pol, temperatureK);
    const auto pols = polsOf(sus);
    const auto r = curveOf(pols);
    const Susceptibilities& s = sus.front();
    const double w = s.c * std::abs(pols.front().sqrtHH) / s.sin2;
    const Profile p = analyse([&](double x) { return r(x) * r(x); }, -s.chi0.real() / s.sin2, w);
    return p.fwhm / std::tan(s.theta);
}

}  // namespace zarvel
