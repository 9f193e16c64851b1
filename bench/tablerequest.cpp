// Parsing of the bench table programs' command line.
#include "tablerequest.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "dispersion/batchthreads.h"
#include "dispersion/constants.h"
#include "element/symbols.h"

namespace zarvel::bench {

namespace {

bool parseNumber(std::string_view text, double& v) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc{} && r.ptr == text.data() + text.size();
}

}  // namespace

void Points::point(std::size_t i, double& wavelength, double& kev) const {
    if (grid) {
        wavelength = gridWavelength(static_cast<int>(i));
        kev = xkev / wavelength;
    } else {
        kev = from + static_cast<double>(i) * step;
        wavelength = xkev / kev;
    }
}

std::optional<TableRequest> parseTableRequest(int argc, char** argv) {
    TableRequest r;
    r.threads = defaultBatchThreads();  // zarvel-calc's default
    for (int a = 1; a < argc; ++a) {
        const std::string_view arg = argv[a];
        if (arg == "--threads" && a + 1 < argc) {
            r.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++a])));
        } else if (arg == "--grid") {
            r.points = Points{};
        } else if (arg == "--energy-range" && a + 1 < argc) {
            const std::string_view range = argv[++a];
            const auto c1 = range.find(':'), c2 = range.rfind(':');
            double to = 0;
            Points& p = r.points;
            if (c1 == c2 || !parseNumber(range.substr(0, c1), p.from) ||
                !parseNumber(range.substr(c1 + 1, c2 - c1 - 1), to) ||
                !parseNumber(range.substr(c2 + 1), p.step) || !(p.step > 0))
                return std::nullopt;
            p.grid = false;
            p.count = static_cast<std::size_t>((to - p.from) / p.step + 1e-9) + 1;
        } else {
            int z = atomicNumberOf(arg);
            if (z == 0) z = std::atoi(argv[a]);
            if (z < 3 || z > 98) return std::nullopt;
            r.atomicNumbers.push_back(z);
        }
    }
    if (r.atomicNumbers.empty()) return std::nullopt;
    return r;
}

}  // namespace zarvel::bench
