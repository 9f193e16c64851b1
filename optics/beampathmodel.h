// The Beam path window's logic without widgets: its layers, detector and energy range as
// typed, the curves of transmission and absorbed fraction, the values at the main window's
// energy and their TSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crystal/elementcache.h"
#include "optics/stack.h"

namespace zarvel {

/// One row of the window's table as typed: a material (a name or a formula) and a
/// thickness with its unit.
struct BeamRow {
    std::string material;   ///< "kapton", "air", "Si"
    std::string thickness;  ///< "50 µm", "300mm"
    friend bool operator==(const BeamRow&, const BeamRow&) = default;
};

/// The mirror row as typed: its layers ("Rh", "Pt:30nm,Cr:5nm,SiO2") and grazing angle.
struct MirrorRow {
    std::string layers;  ///< as zarvel-calc --mirror takes them
    std::string angle;   ///< mrad, "3"
    friend bool operator==(const MirrorRow&, const MirrorRow&) = default;
};

class BeamPathModel {
  public:
    /// Points of the curves over the energy range.
    static constexpr int kCurvePoints = 600;

    /// Starts with a Kapton window, an air path and a silicon sensor over 2 to 40 keV.
    explicit BeamPathModel(const DataFiles& files);

    std::vector<BeamRow>& layers() { return m_layers; }
    const std::vector<BeamRow>& layers() const { return m_layers; }
    /// The detector's sensor, when it is on.
    std::optional<BeamRow>& detector() { return m_detector; }
    const std::optional<BeamRow>& detector() const { return m_detector; }
    /// A mirror before the layers (none at first): its reflectivity at its angle (s).
    std::optional<MirrorRow>& mirror() { return m_mirror; }
    const std::optional<MirrorRow>& mirror() const { return m_mirror; }
    /// A double-crystal monochromator before it (none at first), a reflection as
    /// --monochromator takes it ("Si111"): the two crystals' peak reflectivity, R², at each
    /// energy (σ, room temperature), 0 where it has no Bragg condition.
    std::optional<std::string>& monochromator() { return m_monochromator; }
    const std::optional<std::string>& monochromator() const { return m_monochromator; }
    /// The energy range of the curves, keV, as typed.
    std::string& fromText() { return m_fromText; }
    std::string& toText() { return m_toText; }

    /// The main window's energy, keV, marked in the plot and given in the values.
    void setEnergy(double kev) { m_energy = kev; }
    double energy() const { return m_energy; }

    /// Computes the curves and the values from what is typed. Returns the one-line message
    /// of the first fault ("layer 2: unknown unit 'xm' ...", "detector: ...", "the range
    /// ..."), empty when all is well; after a fault the curves are empty.
    std::string update();
    const std::string& error() const { return m_error; }

    const std::vector<double>& energies() const { return m_energies; }  ///< keV
    const std::vector<double>& transmission() const { return m_transmission; }
    /// The detector's absorbed fraction; empty without a detector.
    const std::vector<double>& absorbed() const { return m_absorbed; }
    /// The mirror's reflectivity and the monochromator's fraction; empty without them.
    const std::vector<double>& reflectivity() const { return m_reflectivity; }
    const std::vector<double>& monochromatorFraction() const { return m_mono; }
    /// The fraction through monochromator, mirror and layers; empty without either.
    const std::vector<double>& through() const { return m_through; }

    /// A line of the values table at the marked energy.
    struct Value {
        std::string what;  ///< "kapton 50 µm", "all layers", "absorbed in silicon 450 µm"
        double fraction;   ///< transmission, or the absorbed fraction
    };
    /// The transmission of each layer, of all of them and the detector's absorbed fraction
    /// at energy(); empty when the energy lies outside the materials' energies or after a
    /// fault.
    const std::vector<Value>& values() const { return m_values; }

    /// The curves as TSV: "energy_keV<TAB>transmission[<TAB>absorbed]" (then
    /// "[<TAB>monochromator][<TAB>mirror]<TAB>through" with those rows) and a row a point,
    /// after a '#' line naming the layers and the detector (and the mirror, monochromator).
    /// Empty after a fault.
    std::string curvesTsv() const;
    /// The values at the marked energy as TSV, "# at E keV" then "what<TAB>fraction" rows.
    std::string valuesTsv() const;

  private:
    ElementCache m_elements;
    std::vector<BeamRow> m_layers;
    std::optional<BeamRow> m_detector;
    std::optional<MirrorRow> m_mirror;
    std::optional<std::string> m_monochromator;
    std::string m_fromText = "2", m_toText = "40";
    double m_energy = 8.04778;
    std::string m_error;
    std::string m_description;
    std::vector<double> m_energies, m_transmission, m_absorbed, m_reflectivity, m_mono, m_through;
    std::vector<Value> m_values;
};

}  // namespace zarvel
