// Scalar exp and log in a file of their own: the batch file declares vector variants of
// both, which its compiler may then use in any loop.
#include "dispersion/scalarmath.h"

#include <cmath>

#include "element/portablemath.h"

namespace zarvel {

void scalarExp(const double* x, double* y, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) y[i] = portableExp(x[i]);
}

void scalarLog(const double* x, double* y, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) y[i] = portableLog(x[i]);
}

double scalarLog(double x) {
    return portableLog(x);
}

}  // namespace zarvel
