// Scattering and photo-absorption cross sections from the built-in table of xraylib's values.
#include "attenuation/scattering.h"

#include "attenuation/scatteringtable.h"
#include "element/messagenumbers.h"

namespace zarvel {

namespace {

double tableBarns(int z, CrossSection kind, double kev) {
    const ScatteringTable& t = builtInScatteringTable();
    if (const auto v = t.barns(z, kind, kev)) return *v;
    const char* what = kind == CrossSection::Coherent     ? "coherent"
                       : kind == CrossSection::Incoherent ? "incoherent"
                                                          : "photo-absorption";
    if (!t.barns(z, kind, t.minKeV()))
        throw AttenuationError(t.source() + ": no " + what +
                               " cross section of Z = " + std::to_string(z));
    throw AttenuationError(t.source() + ": " + what + " cross sections from " +
                           boundNumber(t.minKeV(), kev) + " to " + boundNumber(t.maxKeV(), kev) +
                           " keV only, not " + messageValue(kev) + " keV");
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
