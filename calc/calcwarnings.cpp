// The run's energies against the trusted range and the elements' edges.
#include "calc/calcwarnings.h"

#include <algorithm>
#include <string>

#include "references/trust.h"

namespace zarvel {

namespace {

constexpr std::size_t kChunk = 65'536;  // energies made at a time

}  // namespace

void warnPoints(const CalcOptions& opt, const CalcElements& elements, std::ostream& err) {
    const std::size_t n = opt.points.size();
    std::vector<double> wl, kev;
    for (const auto& el : elements) {
        PointChecker check(*el, opt.broadening.has_value());
        for (std::size_t first = 0; first < n; first += kChunk) {
            const std::size_t count = std::min(kChunk, n - first);
            wl.resize(count);
            kev.resize(count);
            opt.points.fill(first, count, wl.data(), kev.data());
            check.add(kev);
        }
        for (const std::string& w : check.warnings("--broaden or --scan"))
            err << "zarvel-calc: warning: " << w << "\n";
    }
}

}  // namespace zarvel
