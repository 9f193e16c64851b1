// exp and log against MPFR's correctly rounded values, and the same bits in every form.
#include "detmath/detmath.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace zarvel::detmath {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Arguments per domain: 10^5 (10^6 over the ten domains, a few seconds), or a tenth of
// ZARVEL_DETMATH_ARGUMENTS (the error figures of detmath.h are from 10^7).
std::size_t argumentsPerDomain() {
    const char* env = std::getenv("ZARVEL_DETMATH_ARGUMENTS");
    const std::size_t total = env != nullptr ? std::strtoull(env, nullptr, 10) : 1'000'000;
    return std::max<std::size_t>(1, total / 10);
}

// Arguments of one domain, from a fixed seed: mt19937_64's output is fixed by the standard,
// and the mapping to doubles uses IEEE operations and the kernels alone (this file is
// compiled without contraction too), so every CPU and library gives the same arguments.
class Arguments {
  public:
    explicit Arguments(std::uint64_t seed) : m_rng(seed) {}
    double unit() { return static_cast<double>(m_rng() >> 11) * 0x1p-53; }  // [0, 1)
    double uniform(double a, double b) { return a + (b - a) * unit(); }
    double logUniform(double a, double b) { return a * exp(log(b / a) * unit()); }
    // A positive finite double, every bit pattern alike likely (subnormals included).
    double anyPositive() {
        const std::uint64_t bits = 1 + m_rng() % (std::bit_cast<std::uint64_t>(kInf) - 1);
        return std::bit_cast<double>(bits);
    }

  private:
    std::mt19937_64 m_rng;
};

// |got − exact| in units in the last place of the exact value's binade (2^-1074 below the
// normal range); 0 where both are the same infinity.
class Reference {
  public:
    Reference() {
        mpfr_init2(m_exact, 160);
        mpfr_init2(m_diff, 160);
    }
    ~Reference() {
        mpfr_clear(m_exact);
        mpfr_clear(m_diff);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    double ulpError(bool isExp, double x, double got) {
        mpfr_set_d(m_exact, x, MPFR_RNDN);
        if (isExp)
            mpfr_exp(m_exact, m_exact, MPFR_RNDN);
        else
            mpfr_log(m_exact, m_exact, MPFR_RNDN);
        const double rounded = mpfr_get_d(m_exact, MPFR_RNDN);
        if (std::isinf(rounded) || std::isinf(got)) return rounded == got ? 0.0 : kInf;
        if (mpfr_zero_p(m_exact)) return got == 0 ? 0.0 : kInf;  // log(1)
        const long ulpExponent = std::max<long>(mpfr_get_exp(m_exact) - 53, -1074);
        mpfr_set_d(m_diff, got, MPFR_RNDN);
        mpfr_sub(m_diff, m_diff, m_exact, MPFR_RNDN);
        mpfr_mul_2si(m_diff, m_diff, -ulpExponent, MPFR_RNDN);
        return std::fabs(mpfr_get_d(m_diff, MPFR_RNDN));
    }

  private:
    mpfr_t m_exact, m_diff;
};

struct Domain {
    const char* name;
    bool isExp;
    double bound;  // ulp, as detmath.h states it
    double (*draw)(Arguments&);
};

void PrintTo(const Domain& d, std::ostream* os) {
    *os << d.name;
}

// What the dispersion computation meets (ln σ of the tables: -29 to 20; log ratios of the
// edge terms: 1 + 2e-8 to 2e9 above an edge, 2.5e-7 to 1 − 1.5e-5 below), and the rest of
// each domain.
const Domain kDomains[] = {
    {"ExpOfLnSigma", true, 0.75, [](Arguments& a) { return a.uniform(-30, 25); }},
    {"ExpUpToTheCap", true, 0.75, [](Arguments& a) { return a.uniform(-30, 230); }},
    {"ExpNormalResults", true, 0.75, [](Arguments& a) { return a.uniform(-708.39, 709.78); }},
    {"ExpSubnormalResults", true, 0.9, [](Arguments& a) { return a.uniform(-745.2, -708.39); }},
    {"ExpReducedInterval", true, 0.75,
     [](Arguments& a) {
         const double r = a.logUniform(1e-300, 0.35);
         return a.unit() < 0.5 ? -r : r;
     }},
    {"LogOfEnergies", false, 0.9, [](Arguments& a) { return a.logUniform(1e-3, 1e4); }},
    {"LogAboveEdge", false, 0.9, [](Arguments& a) { return 1 + a.logUniform(1e-16, 2e9); }},
    {"LogBelowEdge", false, 0.9, [](Arguments& a) { return 1 - a.logUniform(1e-16, 1); }},
    {"LogNearOne", false, 0.9, [](Arguments& a) { return a.uniform(0.99, 1.01); }},
    {"LogAnyPositive", false, 0.9, [](Arguments& a) { return a.anyPositive(); }},
};

std::vector<double> argumentsOf(const Domain& d, std::size_t n, std::uint64_t seed) {
    Arguments a(seed);
    std::vector<double> x(n);
    for (double& v : x) v = d.draw(a);
    return x;
}

class WithinBound : public ::testing::TestWithParam<Domain> {};

TEST_P(WithinBound, OfTheCorrectlyRoundedValue) {
    const Domain& d = GetParam();
    const std::vector<double> x = argumentsOf(d, argumentsPerDomain(), 22);
    std::vector<double> y(x.size());
    if (d.isExp)
        exp(x.data(), y.data(), x.size());
    else
        log(x.data(), y.data(), x.size());
    Reference ref;
    double worst = 0, worstAt = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double e = ref.ulpError(d.isExp, x[i], y[i]);
        if (!(e <= worst)) worst = e, worstAt = x[i];
    }
    std::printf("%s: worst %.4f ulp at %.17g over %zu arguments\n", d.name, worst, worstAt,
                x.size());
    EXPECT_LE(worst, d.bound) << "at " << worstAt;
}

INSTANTIATE_TEST_SUITE_P(Domains, WithinBound, ::testing::ValuesIn(kDomains),
                         [](const auto& info) { return std::string(info.param.name); });

struct Special {
    const char* name;
    bool isExp;
    double x, expected;  // the IEEE-754 value of the function there
};

void PrintTo(const Special& s, std::ostream* os) {
    *os << s.name;
}

const Special kSpecials[] = {
    {"ExpOfZero", true, 0.0, 1.0},
    {"ExpOfMinusZero", true, -0.0, 1.0},
    {"ExpOfInf", true, kInf, kInf},
    {"ExpOfMinusInf", true, -kInf, 0.0},
    {"ExpJustBelowOverflow", true, 709.782712893384, 0x1.fffffffffff2ap+1023},
    {"ExpJustAboveOverflow", true, 709.7827128933841, kInf},
    {"ExpToTheLeastSubnormal", true, -745.1332191019411, 0x1p-1074},
    {"ExpBeyondUnderflow", true, -745.1332191019412, 0.0},
    {"ExpFarBelow", true, -1e308, 0.0},
    {"LogOfOne", false, 1.0, 0.0},
    {"LogOfTwo", false, 2.0, 0x1.62e42fefa39efp-1},
    {"LogOfZero", false, 0.0, -kInf},
    {"LogOfMinusZero", false, -0.0, -kInf},
    {"LogOfInf", false, kInf, kInf},
    {"LogOfTheLeastSubnormal", false, 0x1p-1074, -0x1.74385446d71c3p+9},
    {"LogOfTheLargest", false, 0x1.fffffffffffffp+1023, 0x1.62e42fefa39efp+9},
};

class AtSpecial : public ::testing::TestWithParam<Special> {};

TEST_P(AtSpecial, GivesTheIeeeValue) {
    const Special& s = GetParam();
    const double got = s.isExp ? exp(s.x) : log(s.x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(s.expected))
        << got << " instead of " << s.expected;
}

INSTANTIATE_TEST_SUITE_P(Values, AtSpecial, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetMath, NaNWhereNoValue) {
    for (double x : {-1.0, -0x1p-1074, -kInf, std::nan("")}) EXPECT_TRUE(std::isnan(log(x))) << x;
    EXPECT_TRUE(std::isnan(exp(std::nan(""))));
}

// Arguments of every domain and the special ones, in one array.
std::vector<double> mixedArguments() {
    std::vector<double> x;
    std::uint64_t seed = 1;
    for (const Domain& d : kDomains) {
        const std::vector<double> part = argumentsOf(d, 2000, seed++);
        x.insert(x.end(), part.begin(), part.end());
    }
    for (const Special& s : kSpecials) x.push_back(s.x);
    x.push_back(std::nan(""));
    return x;
}

using Form = void (*)(Isa, const double*, double*, std::size_t);

// The array forms in `isa` at every length up to 130 (each vector width and remainder), in
// place too, against the scalar function.
void expectScalarBits(Isa isa, bool isExp) {
    const std::vector<double> x = mixedArguments();
    const Form form = isExp ? Form{exp} : Form{log};
    std::vector<double> y(x.size());
    form(isa, x.data(), y.data(), x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double scalar = isExp ? exp(x[i]) : log(x[i]);
        if (std::isnan(scalar)) {
            EXPECT_TRUE(std::isnan(y[i])) << x[i];
            continue;
        }
        ASSERT_EQ(std::bit_cast<std::uint64_t>(y[i]), std::bit_cast<std::uint64_t>(scalar))
            << (isExp ? "exp" : "log") << " of " << x[i];
    }
    for (std::size_t n = 0; n <= 130; ++n) {
        std::vector<double> part(x.begin() + 7, x.begin() + 7 + n);  // an odd start
        form(isa, part.data(), part.data(), n);
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_TRUE(std::bit_cast<std::uint64_t>(part[i]) ==
                            std::bit_cast<std::uint64_t>(y[7 + i]) ||
                        (std::isnan(part[i]) && std::isnan(y[7 + i])))
                << "length " << n << ", element " << i;
    }
}

TEST(DetMath, BaselineArraysGiveTheScalarBits) {
    expectScalarBits(Isa::baseline, true);
    expectScalarBits(Isa::baseline, false);
}

TEST(DetMath, Avx2ArraysGiveTheScalarBits) {
    if (!supported(Isa::avx2)) GTEST_SKIP() << "this CPU (or build) has no AVX2";
    expectScalarBits(Isa::avx2, true);
    expectScalarBits(Isa::avx2, false);
}

// FNV-1a over the bits of exp and log at 10^5 arguments of the domains: the value this
// code gave when it was written, alike with GCC 12 (-O0, -O2 in both instruction sets,
// -march=native), clang 14 and emscripten 3.1.6 (WebAssembly with and without SIMD).
// Another CPU, compiler or build that changes one bit changes it; a deliberate change of
// the kernels changes it too, and must say by how much the results move.
TEST(DetMath, BitsAreTheSameOnEveryMachine) {
    std::uint64_t hash = 0xcbf29ce484222325;
    std::uint64_t seed = 100;
    for (const Domain& d : kDomains) {
        const std::vector<double> x = argumentsOf(d, 10'000, seed++);
        for (double v : x) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(d.isExp ? exp(v) : log(v));
            for (int b = 0; b < 64; b += 8) hash = (hash ^ ((bits >> b) & 0xff)) * 0x100000001b3;
        }
    }
    EXPECT_EQ(hash, 0xb20242b4e7c1b993u);
}

}  // namespace
}  // namespace zarvel::detmath
