// Scattering and photo-absorption cross sections from the built-in table of xraylib's values.
#include "attenuation/scattering.h"

#include "attenuation/scatteringtable.h"
#include "element/numbertext.h"

namespace zarvel {

namespace {

std::string number(double v) {
    char buf[32];
    return std::string(buf, writeGeneral(buf, buf + sizeof buf, v, 6).ptr);
}

double tableBarns(int z, CrossSection kind, double kev) {
    const ScatteringTable& t = builtInScatteringTable();
    if (const auto v = t.barns(z, kind, kev)) return *v;
    const char* what = kind == CrossSection::Coherent     ? "coherent"
                       : kind == CrossSection::Incoherent ? "incoherent"
                                                          : "photo-absorption";
    if (!t.barns(z, kind, t.minKeV()))
        throw AttenuationError(t.source() + ": no " + what +
                               " cross section of Z = " + std::to_string(z));
    throw AttenuationError(t.source() + ": " + what + " cross sections from " + number(t.minKeV()) +
                           " to " + number(t.maxKeV()) + " keV only, not " + number(kev) + " keV");
}

}  // namespace

double coherentBarn(int z, double kev) {
    return tableBarns(z, CrossSection::Coherent, kev);
}

double incoherentBarn(int z, double kev) {
    return tableBarns(z, CrossSection::Incoherent, kev);
}

double xraylibPhotoBarn(int z, double kev) {
    return tableBarns(z, CrossSection::Photo, kev);
}

AtomAttenuation attenuation(int z, double kev, double photoBarn) {
    return {photoBarn, coherentBarn(z, kev), incoherentBarn(z, kev)};
}

std::string scatteringSource() {
    return builtInScatteringTable().source();
}

}  // namespace zarvel
