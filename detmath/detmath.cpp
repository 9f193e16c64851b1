// The scalar and array forms of the kernels, the arrays once per instruction set.
#include "detmath/detmath.h"

#include <atomic>
#include <stdexcept>

#include "detmath/kernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZARVEL_DETMATH_AVX2 1
#endif

namespace zarvel::detmath {

namespace {

// Each loop compiled once for the baseline and once for AVX2 (no FMA either way).
void expBaseline(const double* x, double* y, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) y[i] = expKernel(x[i]);
}

void logBaseline(const double* x, double* y, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) y[i] = logKernel(x[i]);
}

#if ZARVEL_DETMATH_AVX2
[[gnu::target("avx2")]] void expAvx2(const double* x, double* y, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) y[i] = expKernel(x[i]);
}

[[gnu::target("avx2")]] void logAvx2(const double* x, double* y, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) y[i] = logKernel(x[i]);
}
#endif

std::atomic<Isa>& active() {
    static std::atomic<Isa> isa = supported(Isa::avx2) ? Isa::avx2 : Isa::baseline;
    return isa;
}

}  // namespace

double exp(double x) {
    return expKernel(x);
}

double log(double x) {
    return logKernel(x);
}

bool supported(Isa isa) {
    if (isa == Isa::baseline) return true;
#if ZARVEL_DETMATH_AVX2
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

Isa activeIsa() {
    return active().load(std::memory_order_relaxed);
}

void setActiveIsa(Isa isa) {
    if (!supported(isa)) throw std::invalid_argument("detmath: this CPU lacks the instruction set");
    active().store(isa, std::memory_order_relaxed);
}

void exp(Isa isa, const double* x, double* y, std::size_t n) {
#if ZARVEL_DETMATH_AVX2
    if (isa == Isa::avx2) return expAvx2(x, y, n);
#endif
    (void)isa;
    expBaseline(x, y, n);
}

void log(Isa isa, const double* x, double* y, std::size_t n) {
#if ZARVEL_DETMATH_AVX2
    if (isa == Isa::avx2) return logAvx2(x, y, n);
#endif
    (void)isa;
    logBaseline(x, y, n);
}

void exp(const double* x, double* y, std::size_t n) {
    exp(activeIsa(), x, y, n);
}

void log(const double* x, double* y, std::size_t n) {
    log(activeIsa(), x, y, n);
}

}  // namespace zarvel::detmath
