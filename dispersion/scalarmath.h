// The core's scalar exp and log over arrays, kept apart from the vectorised batch code.
#pragma once

#include <cstddef>

namespace zarvel {

/// y[i] = portableExp(x[i]) for i < n, the function FPCalc calls (same bits).
void scalarExp(const double* x, double* y, std::size_t n);

/// y[i] = portableLog(x[i]) for i < n, the function FPCalc calls (same bits).
void scalarLog(const double* x, double* y, std::size_t n);

/// portableLog(x), for the batch code's scalar paths.
double scalarLog(double x);

}  // namespace zarvel
