// The piecewise-linear transform in closed form, point by point or through a tree of moments.
#include "scan/kramerskronig.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace zarvel {

namespace {

// I(x) = P∫ Δ(E′)/(x − E′) dE′ for the piecewise-linear Δ, any real x. On each segment
// Δ(E′) = Δ_seg(x) − m (x − E′), whose integral is Δ_seg(x)·ln|(x − e_j)/(x − e_j+1)| − m h.
// Gathered by node, the factor of ln|x − e_j| is (m_j − m_j−1)(x − e_j), with m_−1 = 0 and
// m_n = 0 and the end values Δ_0 and Δ_n as jumps, so no term is singular at a node.
double pole(std::span<const double> e, std::span<const double> d, double x) {
    const std::size_t n = e.size();
    if (n < 2) return 0;
    double sum = 0;
    double mPrev = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double m = j + 1 < n ? (d[j + 1] - d[j]) / (e[j + 1] - e[j]) : 0;
        double c = (m - mPrev) * (x - e[j]);
        if (j == 0) c += d[0];
        if (j + 1 == n) c -= d[n - 1];
        const double dist = std::fabs(x - e[j]);
        if (c != 0 && dist > 0) sum += c * std::log(dist);
        mPrev = m;
    }
    // Σ −m_j h_j = −(Δ_n − Δ_0).
    return sum - (d[n - 1] - d[0]);
}

// Points of a leaf of the tree.
constexpr std::size_t kLeafPoints = 32;
// A group enters by its moments when its centre is this many half widths from the energy.
constexpr double kFarHalfWidths = 3;

}  // namespace

double differenceKK(std::span<const double> e, std::span<const double> d, double energyEv) {
    // 2E′/(E² − E′²) = 1/(E − E′) − 1/(E + E′), and ∫Δ/(E + E′) = −I(−E).
    return (pole(e, d, energyEv) + pole(e, d, -energyEv)) / std::numbers::pi;
}

DifferenceKK::DifferenceKK(std::span<const double> e, std::span<const double> d,
                           std::function<void(std::size_t)> progress)
    : m_e(e), m_d(d), m_progress(std::move(progress)) {
    const std::size_t n = e.size();
    if (n <= kDirectKKPoints) return;
    m_a.resize(n);
    double mPrev = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double m = j + 1 < n ? (d[j + 1] - d[j]) / (e[j + 1] - e[j]) : 0;
        m_a[j] = m - mPrev;
        mPrev = m;
    }
    m_nodes.reserve(2 * (n / kLeafPoints + 1));
    build(0, n);
}

int DifferenceKK::build(std::size_t lo, std::size_t hi) {
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.emplace_back();
    {
        Node& node = m_nodes.back();
        node.lo = lo;
        node.hi = hi;
        node.centre = (m_e[lo] + m_e[hi - 1]) / 2;
        node.half = (m_e[hi - 1] - m_e[lo]) / 2;
        double moment[kTerms + 2] = {};
        const double scale = node.half > 0 ? 1 / node.half : 0;
        for (std::size_t j = lo; j < hi; ++j) {
            const double u = (m_e[j] - node.centre) * scale;
            double p = m_a[j];
            for (int k = 0; k < kTerms + 2; ++k, p *= u) moment[k] += p;
        }
        node.a0 = moment[0];
        node.a1 = moment[1];
        for (int k = 1; k <= kTerms; ++k) {
            node.c[k] = moment[k] / k;
            node.dm[k] = moment[k + 1] / k;
        }
    }
    if (m_progress) m_progress(hi - lo);
    if (hi - lo > kLeafPoints) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const int left = build(lo, mid);
        const int right = build(mid, hi);
        m_nodes[index].left = left;
        m_nodes[index].right = right;
    }
    return index;
}

// Σ a_j (r − u_j) ln|r − u_j| with r = x − centre, u_j = e_j − centre, |u_j| ≤ half < |r|:
// ln|r − u| = ln|r| − Σ_k (u/r)^k / k, so with t = half/r the sum is
// ln|r|·(r A_0 − half A_1) − Σ_k t^k (r A_k − half A_(k+1)) / k.
double DifferenceKK::far(const Node& node, double x) const {
    const double r = x - node.centre;
    const double t = node.half / r, t2 = t * t;
    // Horner's rule in t² on the odd and the even terms apart: four chains at once.
    static_assert(kTerms % 2 == 0);
    double co = 0, ce = 0, dOdd = 0, dEven = 0;
    for (int k = kTerms - 1; k >= 1; k -= 2) {
        co = co * t2 + node.c[k];
        ce = ce * t2 + node.c[k + 1];
        dOdd = dOdd * t2 + node.dm[k];
        dEven = dEven * t2 + node.dm[k + 1];
    }
    const double sc = t * (co + t * ce), sd = t * (dOdd + t * dEven);
    return std::log(std::fabs(r)) * (r * node.a0 - node.half * node.a1) - r * sc + node.half * sd;
}

double DifferenceKK::near(const Node& leaf, double x) const {
    double sum = 0;
    for (std::size_t j = leaf.lo; j < leaf.hi; ++j) {
        const double u = x - m_e[j];
        if (u != 0 && m_a[j] != 0) sum += m_a[j] * u * std::log(std::fabs(u));
    }
    return sum;
}

// The end values as jumps, and Σ −m_j h_j = −(Δ_n − Δ_0).
double DifferenceKK::ends(double x) const {
    const std::size_t n = m_e.size();
    double sum = 0;
    const double first = std::fabs(x - m_e[0]), last = std::fabs(x - m_e[n - 1]);
    if (m_d[0] != 0 && first > 0) sum += m_d[0] * std::log(first);
    if (m_d[n - 1] != 0 && last > 0) sum -= m_d[n - 1] * std::log(last);
    return sum - (m_d[n - 1] - m_d[0]);
}

double DifferenceKK::pole(double x) const {
    double sum = 0;
    int stack[128];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const Node& node = m_nodes[static_cast<std::size_t>(stack[--top])];
        if (node.half > 0 && std::fabs(x - node.centre) >= kFarHalfWidths * node.half) {
            sum += far(node, x);
        } else if (node.left < 0) {
            sum += near(node, x);
        } else {
            stack[top++] = node.left;
            stack[top++] = node.right;
        }
    }
    return sum + ends(x);
}

std::vector<double> DifferenceKK::atPoints() const {
    const std::size_t n = m_e.size();
    std::vector<double> out(n);
    if (m_nodes.empty()) {
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = differenceKK(m_e, m_d, m_e[i]);
            if (m_progress) m_progress(1);
        }
        return out;
    }
    constexpr int q = 16;
    double node[q], weight[q];
    for (int k = 0; k < q; ++k) {
        const double angle = std::numbers::pi * (k + 0.5) / q;
        node[k] = std::cos(angle);
        weight[k] = (k % 2 ? -1 : 1) * std::sin(angle);
    }
    std::vector<int> interpolated, each, direct;
    for (const Node& leaf : m_nodes) {
        if (leaf.left >= 0) continue;
        // The groups seen from the whole leaf: far enough for the series at every point of it
        // and smooth over it (interpolated), far enough for the series only (each point), or
        // neither (the leaves summed point by point).
        interpolated.clear();
        each.clear();
        direct.clear();
        int stack[128];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const int index = stack[--top];
            const Node& other = m_nodes[static_cast<std::size_t>(index)];
            const double distance = std::fabs(other.centre - leaf.centre);
            if (&other != &leaf && other.half > 0 &&
                distance >= kFarHalfWidths * other.half + leaf.half) {
                (distance - other.half >= 3 * leaf.half ? interpolated : each).push_back(index);
            } else if (other.left < 0) {
                direct.push_back(index);
            } else {
                stack[top++] = other.left;
                stack[top++] = other.right;
            }
        }
        double value[q] = {};
        if (!interpolated.empty())
            for (int k = 0; k < q; ++k) {
                const double x = leaf.centre + leaf.half * node[k];
                for (int index : interpolated)
                    value[k] += far(m_nodes[static_cast<std::size_t>(index)], x);
            }
        for (std::size_t i = leaf.lo; i < leaf.hi; ++i) {
            const double x = m_e[i];
            double sum = 0;
            if (!interpolated.empty()) {
                // The barycentric form of the interpolant through Chebyshev points.
                const double u = (x - leaf.centre) / leaf.half;
                double top = 0, bottom = 0;
                int exact = -1;
                for (int k = 0; k < q && exact < 0; ++k) {
                    if (u == node[k]) exact = k;
                    const double w = weight[k] / (u - node[k]);
                    top += w * value[k];
                    bottom += w;
                }
                sum += exact >= 0 ? value[exact] : top / bottom;
            }
            for (int index : each) sum += far(m_nodes[static_cast<std::size_t>(index)], x);
            for (int index : direct) sum += near(m_nodes[static_cast<std::size_t>(index)], x);
            out[i] = (sum + ends(x) + pole(-x)) / std::numbers::pi;
        }
        if (m_progress) m_progress(leaf.hi - leaf.lo);
    }
    return out;
}

double DifferenceKK::operator()(double energyEv) const {
    if (m_nodes.empty()) return differenceKK(m_e, m_d, energyEv);
    return (pole(energyEv) + pole(-energyEv)) / std::numbers::pi;
}

}  // namespace zarvel
