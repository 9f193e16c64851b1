// The Beam path window's model: the stack of what is typed over the range and at the energy.
#include "optics/beampathmodel.h"

#include <cmath>

#include "element/numbers.h"
#include "element/quoting.h"
#include "export/textformat.h"
#include "optics/crystals.h"
#include "optics/mirrortext.h"

namespace zarvel {

namespace {

// Turns a typed row into a layer. `what` goes in front of a refusal, so that the message tells
// which of several rows is at fault, as in "layer 2: …".
Layer layerOf(const BeamRow& row, const std::string& what) {
    try {
        Layer l;
        l.thicknessMm = parseThickness(row.thickness);
        l.material = resolveMaterial({row.material, {}, {}, {}});
        return l;
    } catch (const OpticsError& e) {
        throw OpticsError(what + ": " + e.what());
    }
}

std::string layerText(const Layer& l) {
    return l.material.name + " " + thicknessText(l.thicknessMm);
}

double rangeEnd(const std::string& text, const char* what) {
    const auto v = parseReal(text);
    // Checked for being finite before the energy limits, so that text such as "inf" gets the
    // message about an energy in keV if it parses at all.
    if (!v || !std::isfinite(*v))
        throw OpticsError(std::string("the range's ") + what +
                          " must be an energy in keV: " + quotedText(text));
    if (std::string refusal = opticsEnergyRefusal(*v, text); !refusal.empty())
        throw OpticsError(std::string("the range's ") + what + ": " + refusal);
    return *v;
}

}  // namespace

// Sets the starting rows only; the curves and values stay empty until update() runs.
BeamPathModel::BeamPathModel(const DataFiles& files)
    : m_elements(files),
      m_layers{{"kapton", "50 \xC2\xB5m"}, {"air", "300 mm"}},
      m_detector(BeamRow{"Si", "450 \xC2\xB5m"}) {}

// Recomputes everything from the typed texts: all input is parsed first, then come the curves over
// the range, the description and the values at the single energy. Any exception ends in the one
// handler below, whose message becomes the error text; an empty result means success.
std::string BeamPathModel::update() {
    // Cleared up front because an empty vector has a meaning later: curvesTsv() leaves out the
    // column of a part that is not there.
    m_energies.clear();
    m_transmission.clear();
    m_absorbed.clear();
    m_reflectivity.clear();
    m_mono.clear();
    m_through.clear();
    m_values.clear();
    m_description.clear();
    try {
        std::vector<Layer> layers;
        for (std::size_t i = 0; i < m_layers.size(); ++i)
            layers.push_back(layerOf(m_layers[i], "layer " + std::to_string(i + 1)));
        std::optional<Layer> detector;
        if (m_detector) detector = layerOf(*m_detector, "detector");
        const double from = rangeEnd(m_fromText, "start"), to = rangeEnd(m_toText, "end");
        // Equal ends are refused too, as the curve would have no width.
        if (!(to > from)) throw OpticsError("the range's end must lie above its start");

        std::optional<MirrorReflectivity> mirror;
        double angleMrad = 0;
        if (m_mirror) {
            // A try of its own, so that the message names the mirror, whether the angle or the
            // layers were refused.
            try {
                const auto a = parseReal(m_mirror->angle);
                // The negated form also refuses NaN.
                if (!a || !(*a >= 0 && *a <= 1570.8))
                    throw OpticsError("the angle must be from 0 to 1570.8 mrad: " +
                                      quotedText(m_mirror->angle));
                angleMrad = *a;
                mirror.emplace(parseMirror(m_mirror->layers, 0), m_elements);
            } catch (const OpticsError& e) {
                throw OpticsError("mirror: " + std::string(e.what()));
            }
        }
        std::optional<MonochromatorCrystal> mono;
        if (m_monochromator) {
            try {
                const ReflectionName r = parseReflection(*m_monochromator);
                mono.emplace(*r.crystal, r.h, r.k, r.l, m_elements);
            } catch (const OpticsError& e) {
                throw OpticsError("monochromator: " + std::string(e.what()));
            }
        }
        auto monoAt = [&](double kev) {
            // An energy the crystal cannot reflect counts as no beam, not as an error, so a range
            // may extend past the crystal's limits and the curve is 0 there.
            if (!mono->energyRefusal(kev).empty()) return 0.0;
            const double r = mono->peakReflectivity(kev, Polarization::S, kRoomTemperatureK);
            // Squared because the beam meets two crystals in turn: 0.9 at each leaves 0.81.
            return r * r;
        };

        const StackOptics stack(layers, detector, m_elements);
        m_energies.resize(kCurvePoints);
        // The last point is set to `to` itself, since the interpolation could miss it by a
        // rounding error.
        for (int i = 0; i < kCurvePoints; ++i)
            m_energies[i] =
                i + 1 == kCurvePoints ? to : from + (to - from) * i / (kCurvePoints - 1);
        m_transmission.resize(kCurvePoints);
        // Without a detector this stays empty, and compute() is handed an empty span for the
        // absorbed part.
        if (detector) m_absorbed.resize(kCurvePoints);
        stack.compute(m_energies, m_transmission, m_absorbed);
        // With layers alone the total would equal the transmission, so it is left empty.
        if (mirror || mono) {
            // Starts as a copy of the transmission, then is multiplied point by point by each
            // optic present. What the detector absorbs is no factor of it.
            m_through = m_transmission;
            if (mono) {
                m_mono.resize(kCurvePoints);
                for (int i = 0; i < kCurvePoints; ++i) m_mono[i] = monoAt(m_energies[i]);
                for (int i = 0; i < kCurvePoints; ++i) m_through[i] *= m_mono[i];
            }
            if (mirror) {
                m_reflectivity.resize(kCurvePoints);
                mirror->overEnergy(m_energies, angleMrad, Polarization::S, m_reflectivity);
                for (int i = 0; i < kCurvePoints; ++i) m_through[i] *= m_reflectivity[i];
            }
        }

        for (const Layer& l : layers)
            m_description += (m_description.empty() ? "" : ", ") + layerText(l);
        if (detector) m_description += "; detector " + layerText(*detector);
        if (mono) m_description += "; monochromator " + mono->reflectionName() + " (two crystals)";
        if (mirror)
            m_description +=
                "; mirror " + m_mirror->layers + " at " + generalNumber(angleMrad, 6) + " mrad";

        // An energy out of range drops only the table of values; the curves are kept and no error
        // is reported.
        if (opticsEnergyRefusal(m_energy).empty()) {
            const double e[] = {m_energy};
            for (const Layer& l : layers) {
                double t = 0;
                // A stack of this one layer without a detector gives the layer's own share; `t` is
                // passed as a span of length one.
                StackOptics({l}, std::nullopt, m_elements).compute(e, {&t, 1}, {});
                m_values.push_back({layerText(l), t});
            }
            double t = 0, a = 0;
            stack.compute(e, {&t, 1}, detector ? std::span<double>(&a, 1) : std::span<double>());
            m_values.push_back({"all layers", t});
            if (detector) m_values.push_back({"absorbed in " + layerText(*detector), a});
            // The same product as the curve's, at one energy: layers 0.8, monochromator 0.81 and
            // mirror 0.9 give 0.5832.
            double through = t;
            if (mono) {
                const double f = monoAt(m_energy);
                m_values.push_back({"monochromator " + mono->reflectionName(), f});
                through *= f;
            }
            if (mirror) {
                double r = 0;
                mirror->overEnergy(e, angleMrad, Polarization::S, {&r, 1});
                m_values.push_back({"mirror " + m_mirror->layers, r});
                through *= r;
            }
            if (mono || mirror) m_values.push_back({"through all", through});
        }
        m_error.clear();
    } catch (const std::exception& e) {
        // The exception may come after some curves were filled; dropping them makes both TSV
        // functions return an empty text.
        m_energies.clear();
        m_transmission.clear();
        m_absorbed.clear();
        m_reflectivity.clear();
        m_mono.clear();
        m_through.clear();
        m_values.clear();
        m_error = e.what();
    }
    return m_error;
}

std::string BeamPathModel::curvesTsv() const {
    if (m_energies.empty()) return {};
    // The description holds the mirror's layers as typed, so it goes through plainText() to keep a
    // tab or line break from splitting the comment line.
    std::string out = "# layers: " + plainText(m_description) + "\nenergy_keV\ttransmission";
    if (!m_absorbed.empty()) out += "\tabsorbed";
    if (!m_mono.empty()) out += "\tmonochromator";
    if (!m_reflectivity.empty()) out += "\tmirror";
    if (!m_through.empty()) out += "\tthrough";
    out += "\n";
    // Tests the same vectors in the same order as the header above, which keeps cells under their
    // names; a new column has to be added in both places. Each vector that is filled has as many
    // points as the energies.
    for (std::size_t i = 0; i < m_energies.size(); ++i) {
        out += generalNumber(m_energies[i], 6) + "\t" + generalNumber(m_transmission[i], 6);
        if (!m_absorbed.empty()) out += "\t" + generalNumber(m_absorbed[i], 6);
        if (!m_mono.empty()) out += "\t" + generalNumber(m_mono[i], 6);
        if (!m_reflectivity.empty()) out += "\t" + generalNumber(m_reflectivity[i], 6);
        if (!m_through.empty()) out += "\t" + generalNumber(m_through[i], 6);
        out += "\n";
    }
    return out;
}

std::string BeamPathModel::valuesTsv() const {
    // Empty after a failed update and also when the single energy is out of range, even though
    // curvesTsv() may then have content.
    if (m_values.empty()) return {};
    std::string out = "# at " + generalNumber(m_energy, 6) + " keV\nwhat\tfraction\n";
    for (const Value& v : m_values)
        out += plainText(v.what) + "\t" + generalNumber(v.fraction, 6) + "\n";
    return out;
}

}  // namespace zarvel
