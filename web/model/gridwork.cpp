// The 96 × 541 grid through the batch path.
#include "web/model/gridwork.h"

#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "dispersion/wavegrid.h"
#include "element/dataindex.h"
#include "element/symbols.h"

namespace zarvel {

// Takes one element at a time and adds only f″ to the sum; f′ and μ are computed and then
// overwritten by the next element.
double computeGrid96x541(const std::filesystem::path& folder) {
    const DataIndex index(DataFiles::inFolder(folder));
    std::vector<double> kev;
    // Both ends count, so the grid has kGridSteps + 1 points.
    for (int i = 0; i <= kGridSteps; ++i) kev.push_back(xkev / gridWavelength(i));
    std::vector<double> fp(kev.size()), fpp(kev.size()), mu(kev.size());
    double sum = 0;
    for (int z = 3; z <= 98; ++z) {
        const auto el = index.load(z).element;
        // A missing element adds nothing to the sum.
        if (!el) continue;
        fpCalcBatch(*el, kev, fp, fpp, mu);
        for (double v : fpp) sum += v;
    }
    return sum;
}

}  // namespace zarvel
