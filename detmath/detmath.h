// exp and log with the same bits on every CPU and in every build, scalar and vectorised.
#pragma once

#include <cstddef>

// The functions use IEEE-754 arithmetic alone (detmath/kernels.h), so every x86-64 CPU, the
// plain x86-64 and the AVX2 code, WebAssembly (with or without SIMD) and any other IEEE
// machine give the same bits, which glibc's functions (scalar or vector) do not promise. Error
// against the correctly rounded value, the most seen over 10^7 arguments of each kind
// (tests/detmath with ZARVEL_DETMATH_ARGUMENTS=10000000, and other samples): exp 0.71 units in the
// last place (0.78 where the result is subnormal), log 0.82; the tests hold them to 0.75 (0.9) and
// 0.9, which the error analysis of the forms bears out. glibc's are within 0.51, fdlibm's
// (the core's former pair) 0.88 and 0.81. The arguments are those the dispersion computation
// meets (exp of ln σ up to its cap of 230, log of energies of 1e-3 to 1e4 keV and of the
// edge terms' ratios) and the rest of each domain.

namespace zarvel::detmath {

/// e^x; 0 below about -745.13, inf above about 709.78.
double exp(double x);

/// ln x (x > 0); -inf at ±0, NaN below 0.
double log(double x);

/// y[i] = exp(x[i]) for i < n, vectorised, the same bits as exp(x[i]); y may be x.
void exp(const double* x, double* y, std::size_t n);

/// y[i] = log(x[i]) for i < n, vectorised, the same bits as log(x[i]); y may be x.
void log(const double* x, double* y, std::size_t n);

/// The instruction sets of the array forms and of the code that inlines the kernels
/// (dispersion's batch path). The fastest one the CPU has is used; the others are there to
/// show that all give the same bits.
enum class Isa {
    baseline,  ///< plain x86-64 (SSE2) or the target's own
    avx2,      ///< x86-64 with AVX2
};

/// Whether this CPU (and this build) runs `isa`.
bool supported(Isa isa);

/// The instruction set that the array forms above and the batch path use: the fastest
/// supported one, unless setActiveIsa chose another.
Isa activeIsa();

/// Makes `isa` the active instruction set (one that is supported, else
/// std::invalid_argument), so that a test can run the baseline code on a CPU with AVX2.
void setActiveIsa(Isa isa);

/// The array forms in one instruction set (a supported one).
void exp(Isa isa, const double* x, double* y, std::size_t n);
void log(Isa isa, const double* x, double* y, std::size_t n);

}  // namespace zarvel::detmath
