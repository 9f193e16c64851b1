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

    /// A line of the values table at the marked energy.
    struct Value {
        std::string what;  ///< "kapton 50 µm", "all layers", "absorbed in silicon 450 µm"
        double fraction;   ///< transmission, or the absorbed fraction
    };
    /// The transmission of each layer, of all of them and the detector's absorbed fraction
    /// at energy(); empty when the energy lies outside the materials' energies or after a
    /// fault.
    const std::vector<Value>& values() const { return m_values; }

    /// The curves as TSV: "energy_keV<TAB>transmission[<TAB>absorbed]" and a row a point,
    /// after a '#' line naming the layers and the detector. Empty after a fault.
    std::string curvesTsv() const;
    /// The values at the marked energy as TSV, "# at E keV" then "what<TAB>fraction" rows.
    std::string valuesTsv() const;

  private:
    ElementCache m_elements;
    std::vector<BeamRow> m_layers;
    std::optional<BeamRow> m_detector;
    std::string m_fromText = "2", m_toText = "40";
    double m_energy = 8.04778;
    std::string m_error;
    std::string m_description;
    std::vector<double> m_energies, m_transmission, m_absorbed;
    std::vector<Value> m_values;
};

}  // namespace zarvel
