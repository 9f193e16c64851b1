// The logic of the Crystal dialog without widgets: input texts in; result texts and an error
// beside each field out, recomputed on every change.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "crystal/elementcache.h"
#include "crystal/properties.h"
#include "export/datasource.h"

namespace zarvel {

class CrystalModel {
  public:
    /// The input fields. Formula and Wavelength are needed; either CellVolume with Z or
    /// Density; Z is optional with a density; Thickness is optional.
    enum class Field { Formula, Z, CellVolume, Density, Thickness, Wavelength };
    static constexpr int kFields = 6;

    /// The result texts, each with its unit ("302.07 g/mol"); empty while there is no
    /// result, or when the input lacks what it needs (F(000) and UNIT without Z, the
    /// transmission without a thickness).
    enum class Output {
        MolarMass,
        Density,
        CellVolume,
        Mu,
        MuOverRho,
        AttenuationLength,
        Transmission,
        F000,
        F000NoDispersion,
        Summary,
        Shelxl,
        Cif
    };
    static constexpr int kOutputs = 12;

    /// `elements` must outlive the model; `source` names their data set in the outputs.
    CrystalModel(ElementCache& elements, DataSource source);

    /// Sets a field's text and recomputes. Never throws for any text.
    void setText(Field field, std::string text);
    /// Whether the wavelength's text is one the user gave (written as given, the default) or
    /// one derived elsewhere (both wavelength and energy written to six digits).
    void setWavelengthGiven(bool given);
    const std::string& text(Field field) const { return m_texts[index(field)]; }

    /// The message to show beside `field`; empty when the field is fine.
    const std::string& error(Field field) const { return m_errors[index(field)]; }
    /// What keeps the result from being computed when no field is at fault: a missing
    /// input ("Enter a wavelength.") or unreadable data files. Empty with a result.
    const std::string& message() const { return m_message; }

    const std::string& output(Output o) const { return m_outputs[static_cast<int>(o)]; }
    const std::optional<CrystalResult>& result() const { return m_result; }

  private:
    static int index(Field f) { return static_cast<int>(f); }
    void recompute();
    void fillOutputs(const CrystalResult& r);

    ElementCache& m_elements;
    DataSource m_source;
    std::array<std::string, kFields> m_texts;
    std::array<std::string, kFields> m_errors;
    std::string m_message;
    std::array<std::string, kOutputs> m_outputs;
    std::optional<CrystalResult> m_result;
    bool m_wavelengthGiven = true;
};

}  // namespace zarvel
