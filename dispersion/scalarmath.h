// glibc's scalar exp and log over arrays, kept apart from the vectorised batch code.
#pragma once

#include <cstddef>

namespace zarvel {

/// y[i] = std::exp(x[i]) for i < n, with the scalar function FPCalc calls (same bits).
void scalarExp(const double* x, double* y, std::size_t n);

/// y[i] = std::log(x[i]) for i < n, with the scalar function FPCalc calls (same bits).
void scalarLog(const double* x, double* y, std::size_t n);

/// std::log(x) through the scalar function, for the batch code's scalar paths.
double scalarLog(double x);

}  // namespace zarvel
