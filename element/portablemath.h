// exp and log with the same bits on every platform, for every computed value of the core.
#pragma once

namespace zarvel {

// The C libraries round exp and log differently in the last place now and then (glibc's and
// the WebAssembly build's musl disagree on about one exp in 1500), and an export that prints
// full precision shows it. These two are the classic fdlibm algorithms (error below one unit
// in the last place) written in plain IEEE double arithmetic without fused operations, so
// every build gives the same doubles.

/// e^x; +infinity above 709.78, 0 below -745.13, NaN for NaN.
double portableExp(double x);

/// ln x; -infinity at 0, NaN below 0 or for NaN, +infinity at +infinity.
double portableLog(double x);

}  // namespace zarvel
