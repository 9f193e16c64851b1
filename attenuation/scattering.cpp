// Scattering and photo-absorption cross sections through xraylib's C functions.
#include "attenuation/scattering.h"

#include <xraylib.h>

namespace zarvel {

namespace {

// Calls an xraylib function with an error slot; its message becomes an AttenuationError.
template <typename F>
double checked(F&& call) {
    xrl_error* error = nullptr;
    const double v = call(&error);
    if (error) {
        std::string message = error->message ? error->message : "xraylib error";
        xrl_error_free(error);
        throw AttenuationError("xraylib: " + message);
    }
    return v;
}

}  // namespace

double coherentBarn(int z, double kev) {
    return checked([&](xrl_error** e) { return CSb_Rayl(z, kev, e); });
}

double incoherentBarn(int z, double kev) {
    return checked([&](xrl_error** e) { return CSb_Compt(z, kev, e); });
}

double xraylibPhotoBarn(int z, double kev) {
    return checked([&](xrl_error** e) { return CSb_Photo(z, kev, e); });
}

AtomAttenuation attenuation(int z, double kev, double photoBarn) {
    return {photoBarn, coherentBarn(z, kev), incoherentBarn(z, kev)};
}

std::string scatteringSource() {
    return "xraylib " ZARVEL_XRAYLIB_VERSION;
}

}  // namespace zarvel
