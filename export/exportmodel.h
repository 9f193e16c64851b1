// The export dialog's logic without widgets: what to export, in which format, and its text.
#pragma once

#include <string>
#include <vector>

#include "element/element.h"
#include "export/datasource.h"
#include "export/exportformat.h"
#include "export/laue.h"

namespace zarvel {

/// What an export covers.
enum class ExportScope {
    CurrentValues,  ///< every element at the current wavelength
    Curves,         ///< every element over the window's curve wavelengths
    LaueRange,      ///< every element over a range, denser near its edges
};

/// One choice of the export dialog.
struct ExportRequest {
    ExportFormat format = ExportFormat::Tsv;
    ExportScope scope = ExportScope::CurrentValues;
    WavelengthRange range;  ///< Å, for ExportScope::LaueRange
    int precision = 6;      ///< significant digits of TSV and CSV
};

/// The text of a request, or why there is none.
struct ExportPreview {
    std::string text;       ///< the file's whole content; empty on error
    std::string extension;  ///< the format's usual extension, ".cif"
    std::string error;      ///< one line for the user; empty when the text is good
    bool ok() const { return error.empty(); }
};

/// Turns the dialog's choices into the text it previews and saves.
class ExportModel {
  public:
    /// `elements` in the window's order (not owned; their shown results stay as they are),
    /// the current `wavelength` (Å), the window's `curveWavelengths` (Å) and the source of the
    /// data.
    ExportModel(std::vector<TElement*> elements, double wavelength,
                std::vector<double> curveWavelengths, DataSource source);
    /// Whether the current wavelength is one the user gave (written as given) or one derived
    /// from an energy or a scroll bar (written to six digits); given unless said.
    void setWavelengthGiven(bool given) { m_wavelengthGiven = given; }

    /// Whether `format` can hold `scope`: the single-wavelength formats take the current
    /// values only, LAUE a range only, the tables any scope.
    static bool allows(ExportFormat format, ExportScope scope);
    /// Why `format` cannot hold `scope`, after its label, as the page says it ("LAUE takes a
    /// wavelength range only"); the dialog's preview says what to choose instead. Empty when
    /// allows() holds.
    static std::string scopeRefusal(ExportFormat format, ExportScope scope);

    /// The rows a request covers. Throws ExportError (or AttenuationError from xraylib).
    std::vector<DispersionRow> rows(const ExportRequest& request) const;

    /// The request's text and extension, or the message saying what is wrong with it.
    ExportPreview preview(const ExportRequest& request) const;

    /// A file name that says what the export holds: the elements, then the wavelength
    /// ("Fe-Cu-1.5405A.cif"), "curves-0.16-3A" over the window's wavelengths, or the range
    /// ("Fe-1.7-1.8A.txt"), with the format's extension.
    std::string suggestedFileName(const ExportRequest& request) const;

  private:
    std::vector<TElement*> m_elements;
    double m_wavelength;
    bool m_wavelengthGiven = true;
    std::vector<double> m_curveWavelengths;
    DataSource m_source;
};

}  // namespace zarvel
