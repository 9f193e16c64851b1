// The uncertainties of the three energies: a seeded bootstrap whose 1σ intervals cover the
// truth of synthetic scans about as often as 1σ should, from counts and from the scatter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scan/analysis.h"
#include "scan/scannoise.h"
#include "synthetic.h"

namespace zarvel {
namespace {

using test::WhiteLine;

// A small scan (196 points): 5 eV steps from −150 eV, 0.5 eV from −30 to +40 eV, 5 eV to
// +200.
std::vector<double> smallScan(double e0) {
    std::vector<double> e;
    for (double x = -150; x < -30; x += 5) e.push_back(e0 + x);
    for (double x = -30; x < 40; x += 0.5) e.push_back(e0 + x);
    for (double x = 40; x <= 200; x += 5) e.push_back(e0 + x);
    return e;
}

struct Truth {
    double peakE = 0, inflE = 0;
};

// 200 seeded scans of a white line with Poisson noise, their counts known: the fraction whose
// stated 1σ covers the truth, for each of the nine numbers (energy, f′, f″ of each energy).
// f′ and f″ at the stated energies (the truth there) cover it in 60–76 % of the scans. The
// energies are held to a wider band: the peak's (some 60 %) and the inflection's and
// remote's (some 78 %, a conservative σ) lie at its edges.
TEST(ScanUncertainty, OneSigmaCoversTheTruthOfSeededScans) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const WhiteLine line{12, 2, e0 + 2};
    auto trueAt = [&](double E) {
        const Dispersion f = c.at(E / 1000);
        return std::pair{f.real() + line.fp(E), f.imag() + line.fpp(E)};
    };
    Truth truth;
    double best = -1e9, lowest = 1e9;
    for (double x = e0 - 20; x <= e0 + 30; x += 0.01) {
        const auto [fp, fpp] = trueAt(x);
        if (fpp > best) best = fpp, truth.peakE = x;
        if (fp < lowest) lowest = fp, truth.inflE = x;
    }
    int covered[3][3] = {};
    const int scans = 200;
    // Each scan's grid moved by its own fraction of a step, as beamlines' grids fall; four
    // threads, each with its own curves.
    std::vector<ScanResult> results(scans);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            BroadenedCurves own(se);
            for (int s = t; s < scans; s += 4) {
                std::vector<double> energies = smallScan(e0);
                const double shift = (s * 0.618034) - std::floor(s * 0.618034);
                for (double& x : energies) x += shift;
                Scan scan = test::syntheticScan(own, line, 1000 + s, energies);
                for (double y : scan.signal) scan.sigma.push_back(std::sqrt(y));
                results[s] = analyseScan(scan, se);
            }
        });
    for (std::thread& w : workers) w.join();
    for (const ScanResult& r : results) {
        ASSERT_TRUE(r.uncertainty.has_value());
        const ScanValue* v[3] = {&r.peak, &r.inflection, &r.remote};
        const ScanSigma* u[3] = {&r.uncertainty->peak, &r.uncertainty->inflection,
                                 &r.uncertainty->remote};
        const double trueE[3] = {truth.peakE, truth.inflE, truth.inflE + 150};
        for (int k = 0; k < 3; ++k) {
            const auto [fp, fpp] = trueAt(v[k]->energyEv);
            covered[k][0] += std::fabs(v[k]->energyEv - trueE[k]) <= u[k]->energyEv;
            covered[k][1] += std::fabs(v[k]->fp - fp) <= u[k]->fp;
            covered[k][2] += std::fabs(v[k]->fpp - fpp) <= u[k]->fpp;
        }
    }
    const char* names[3] = {"peak", "inflection", "remote"};
    const char* what[3] = {"energy", "f'", "f''"};
    for (int k = 0; k < 3; ++k)
        for (int q = 0; q < 3; ++q) {
            const double share = covered[k][q] / double(scans);
            std::printf("%s %s %.3f\n", names[k], what[q], share);
            const bool energy = q == 0;
            EXPECT_GE(share, energy ? 0.55 : 0.60) << names[k] << " " << what[q];
            EXPECT_LE(share, energy ? 0.85 : 0.76) << names[k] << " " << what[q];
        }
}

// Without counts, the noise comes from the scatter about a local cubic: on a Poisson scan of
// the white line its mean over the edge is within 20 % of the counts' √N, and the result
// says which it took.
TEST(ScanUncertainty, ScatterEstimatesTheNoise) {
    const TElement& se = test::dataElement(34);
    BroadenedCurves c(se);
    const double e0 = test::seKEdgeEv(c);
    const Scan scan = test::syntheticScan(c, {12, 2, e0 + 2}, 9);
    const std::vector<double> sigma = scatterNoise(scan.energyEv, scan.signal);
    double got = 0, want = 0;
    for (std::size_t i = 0; i < sigma.size(); ++i) {
        got += sigma[i];
        want += std::sqrt(scan.signal[i]);
    }
    EXPECT_NEAR(got / want, 1, 0.2);
    const ScanResult r = analyseScan(scan, se);
    ASSERT_TRUE(r.uncertainty.has_value());
    EXPECT_FALSE(r.uncertainty->fromCounts);
    EXPECT_GT(r.uncertainty->peak.fpp, 0);
    ScanOptions none;
    none.uncertainties = false;
    EXPECT_FALSE(analyseScan(scan, se, none).uncertainty.has_value());
}

// The reader's counts: I_f and I_0 in whole numbers give each point its Poisson σ, values that
// are no counts none.
TEST(ScanUncertainty, CountsOfAFile) {
    auto file = [](const char* i0) {
        std::string t = "# XDI/1.0\n# Column.1: energy eV\n# Column.2: i0\n# Column.3: ifluor\n";
        for (int i = 0; i < 12; ++i) t += std::to_string(12600 + 2 * i) + " " + i0 + " 400\n";
        return t;
    };
    const Scan counts = parseScan(file("10000"), "counts.xdi");
    ASSERT_EQ(counts.sigma.size(), counts.signal.size());
    // σ(I_f/I_0) = (I_f/I_0)·√(1/I_f + 1/I_0).
    EXPECT_NEAR(counts.sigma[0], 0.04 * std::sqrt(1 / 400.0 + 1 / 10000.0), 1e-12);
    EXPECT_TRUE(parseScan(file("1.5e-9"), "amps.xdi").sigma.empty());
}

}  // namespace
}  // namespace zarvel
