// zarvel-calc --formula: the crystal calculation of crystal/ on the data files of the run.
#include "calc/calccrystal.h"

#include <cerrno>
#include <memory>

#include "calc/calcrun.h"
#include "crystal/elementcache.h"
#include "crystal/formats.h"
#include "crystal/properties.h"
#include "element/datafileerror.h"
#include "element/dataindex.h"
#include "export/datasource.h"

namespace zarvel {

int runCrystal(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const DataFiles files = opt.dataDir.empty() ? DataFiles{} : DataFiles::inFolder(opt.dataDir);
    // Both files are read once, whatever the number of elements in the formula.
    auto index = std::make_shared<const DataIndex>(files);
    ElementCache elements([index](int z) { return index->load(z).element; });

    CrystalInput in;
    in.formula = *opt.formula;
    const CalcPoint point = opt.points[0];
    in.kev = point.kev;
    if (!point.energyGiven) in.wavelength = point.wavelength;
    in.z = opt.cellZ;
    in.cellVolume = opt.cellVolume;
    in.density = opt.density;
    in.thicknessMm = opt.thicknessMm;
    std::string text;
    try {
        text = crystalText(computeCrystal(in, elements), opt.crystalFormat,
                           readDataSource(opt.dataDir));
    } catch (const DataFileError& e) {
        err << "zarvel-calc: " << e.runtimeMessage() << " " << e.what() << "\n";
        return 1;
    } catch (const CrystalError& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out || !out.flush()) return writeFailed(err);
    return 0;
}

}  // namespace zarvel
