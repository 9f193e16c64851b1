// The export dialog's logic without widgets.
#include "export/exportmodel.h"

#include <algorithm>
#include <cstdio>

#include "attenuation/scattering.h"
#include "export/exporterror.h"

namespace zarvel {

ExportModel::ExportModel(std::vector<TElement*> elements, double wavelength,
                         std::vector<double> curveWavelengths, DataSource source)
    : m_elements(std::move(elements)),
      m_wavelength(wavelength),
      m_curveWavelengths(std::move(curveWavelengths)),
      m_source(std::move(source)) {}

bool ExportModel::allows(ExportFormat format, ExportScope scope) {
    if (singleWavelengthFormat(format)) return scope == ExportScope::CurrentValues;
    if (format == ExportFormat::Laue) return scope == ExportScope::LaueRange;
    return true;
}

std::string ExportModel::scopeRefusal(ExportFormat format, ExportScope scope) {
    if (allows(format, scope)) return {};
    return std::string(formatLabel(format)) +
           (scope == ExportScope::LaueRange ? " does not take a LAUE range"
            : format == ExportFormat::Laue  ? " takes a wavelength range only"
                                            : " holds one wavelength only");
}

std::vector<DispersionRow> ExportModel::rows(const ExportRequest& request) const {
    if (m_elements.empty()) throw ExportError("there are no elements to export");
    const bool total = printsTotalMu(request.format);
    switch (request.scope) {
        case ExportScope::CurrentValues: {
            const double current[] = {m_wavelength};
            auto rows = dispersionRows(m_elements, current, {}, total);
            if (!m_wavelengthGiven)
                for (DispersionRow& r : rows) r.given = Given::Neither;
            return rows;
        }
        case ExportScope::Curves:
            return dispersionRows(m_elements, m_curveWavelengths, {}, total);
        case ExportScope::LaueRange:
            return laueRows(m_elements, request.range);
    }
    return {};
}

ExportPreview ExportModel::preview(const ExportRequest& request) const {
    ExportPreview p;
    p.extension = std::string(fileExtension(request.format));
    if (!allows(request.format, request.scope)) {
        p.error = std::string(formatLabel(request.format)) +
                  (request.format == ExportFormat::Laue
                       ? ": choose a wavelength range"
                       : ": one wavelength only; choose the current values");
        return p;
    }
    try {
        p.text = writeFormat(request.format, rows(request), m_source, request.precision);
    } catch (const ExportError& e) {
        p.error = e.what();
    } catch (const AttenuationError& e) {
        p.error = e.what();
    }
    return p;
}

namespace {

// A wavelength in a file name: five significant digits, "1.5405".
std::string nameNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.5g", v);
    return buf;
}

}  // namespace

std::string ExportModel::suggestedFileName(const ExportRequest& request) const {
    std::string name;
    std::vector<std::string> seen;
    for (const TElement* el : m_elements) {
        std::string symbol(el->symbol());
        if (std::find(seen.begin(), seen.end(), symbol) != seen.end()) continue;
        seen.push_back(symbol);
        name += (name.empty() ? "" : "-") + symbol;
    }
    if (name.empty()) name = "zarvel";
    switch (request.scope) {
        case ExportScope::CurrentValues:
            name += "-" + nameNumber(m_wavelength) + "A";
            break;
        case ExportScope::Curves:
            if (!m_curveWavelengths.empty()) {
                const auto [lo, hi] =
                    std::minmax_element(m_curveWavelengths.begin(), m_curveWavelengths.end());
                name += "-curves-" + nameNumber(*lo) + "-" + nameNumber(*hi) + "A";
            }
            break;
        case ExportScope::LaueRange:
            name += "-" + nameNumber(request.range.from) + "-" + nameNumber(request.range.to) + "A";
            break;
    }
    return name + std::string(fileExtension(request.format));
}

}  // namespace zarvel
