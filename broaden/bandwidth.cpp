// Bandwidth values, their text and their parsing.
#include "broaden/bandwidth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "element/blanks.h"
#include "element/messagenumbers.h"
#include "element/numbertext.h"
#include "element/quoting.h"

namespace zarvel {

namespace {

// FWHM / σ of a Gaussian.
const double kFwhmPerSigma = 2 * std::sqrt(2 * std::log(2.0));

}  // namespace

Bandwidth Bandwidth::relative(double deltaEOverE) {
    if (!(deltaEOverE > 0 && deltaEOverE <= kMaxRelativeBandwidth))
        throw BroadenError("the relative bandwidth must be above 0 and at most " +
                           boundNumber(kMaxRelativeBandwidth, deltaEOverE) + ", not " +
                           messageValue(deltaEOverE));
    return {Kind::relative, deltaEOverE, nullptr};
}

Bandwidth Bandwidth::absoluteEv(double fwhmEv) {
    if (!(fwhmEv > 0 && fwhmEv <= kMaxBandwidthEv))
        throw BroadenError("the bandwidth must be above 0 and at most " +
                           boundNumber(kMaxBandwidthEv, fwhmEv) + " eV, not " +
                           messageValue(fwhmEv) + " eV");
    return {Kind::absolute, fwhmEv, nullptr};
}

Bandwidth Bandwidth::computed(std::shared_ptr<BandwidthCurve> curve) {
    Bandwidth b{Kind::computed, 0, std::move(curve)};
    return b;
}

double Bandwidth::fwhmEv(double keV) const {
    switch (kind) {
        case Kind::none:
            return 0;
        case Kind::relative:
            return value * keV * 1000;
        case Kind::absolute:
            return value;
        case Kind::computed:
            if (!curve || !curve->relativeAt)
                throw BroadenError("the bandwidth " + (curve ? curve->name : std::string()) +
                                   " is not computed yet");
            return curve->relativeAt(keV) * keV * 1000;
    }
    return 0;
}

double Bandwidth::sigmaEv(double keV) const {
    return fwhmEv(keV) / kFwhmPerSigma;
}

std::string Bandwidth::text() const {
    switch (kind) {
        case Kind::none:
            return "none";
        case Kind::relative:
            return messageNumber(value) + " (relative)";
        case Kind::absolute:
            return messageNumber(value) + " eV";
        case Kind::computed:
            return (curve ? curve->name : std::string()) + " (computed)";
    }
    return {};
}

Bandwidth parseBandwidth(std::string_view text, bool crystalNames) {
    const std::string_view t = trimmedBlanks(text);
    if (t == "none") return Bandwidth::none();
    if (crystalNames && !t.empty() && std::isalpha(static_cast<unsigned char>(t.front()))) {
        std::size_t i = 0;
        while (i < t.size() && std::isalpha(static_cast<unsigned char>(t[i]))) ++i;
        const bool digits = i < t.size() && std::all_of(t.begin() + i, t.end(), [](char c) {
                                return std::isdigit(static_cast<unsigned char>(c));
                            });
        if (digits)
            return Bandwidth::computed(
                std::make_shared<BandwidthCurve>(BandwidthCurve{std::string(t), nullptr}));
    }
    double v = 0;
    const auto [end, ec] = readDouble(t.data(), t.data() + t.size(), v);
    const std::string_view rest = trimmedBlanks(std::string_view(end, t.data() + t.size() - end));
    if (ec != std::errc() || !(rest.empty() || rest == "eV"))
        throw BroadenError("the bandwidth " + quotedText(text) +
                           " is not a relative value (1.3e-4), a width in eV (1.7eV)" +
                           (crystalNames ? ", a crystal's reflection (Si111)" : "") + " or none");
    return rest.empty() ? Bandwidth::relative(v) : Bandwidth::absoluteEv(v);
}

}  // namespace zarvel
