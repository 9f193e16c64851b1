// The Crystal dialog's model: reading the field texts, computing, and writing the results.
#include "crystal/crystalmodel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "crystal/formats.h"
#include "dispersion/constants.h"
#include "element/blanks.h"
#include "element/numbertext.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// A number from `min` to `max`, the whole text, with a decimal point or comma (as the main
// window reads its fields); none otherwise.
std::optional<double> numberIn(std::string_view text, double min, double max) {
    std::string s(text);
    if (std::count(s.begin(), s.end(), ',') == 1 && s.find('.') == std::string::npos)
        s[s.find(',')] = '.';
    double v = 0;
    const auto r = readDouble(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !(v >= min && v <= max))
        return std::nullopt;
    return v;
}

std::optional<double> positiveNumber(std::string_view s) {
    const auto v = numberIn(s, 0, std::numeric_limits<double>::max());
    return v && *v > 0 ? v : std::nullopt;
}

std::optional<int> integerIn(std::string_view s, int min, int max) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < min || v > max)
        return std::nullopt;
    return v;
}

// ", from 1 to 1e7": the range of a field's message.
std::string range(double min, double max) {
    return ", from " + limitText(min) + " to " + limitText(max);
}

}  // namespace

CrystalModel::CrystalModel(ElementCache& elements, DataSource source)
    : m_elements(elements), m_source(std::move(source)) {
    recompute();
}

void CrystalModel::setText(Field field, std::string text) {
    m_texts[index(field)] = std::move(text);
    recompute();
}

void CrystalModel::setWavelengthGiven(bool given) {
    if (given == m_wavelengthGiven) return;
    m_wavelengthGiven = given;
    recompute();
}

void CrystalModel::recompute() {
    m_errors.fill({});
    m_outputs.fill({});
    m_message.clear();
    m_result.reset();

    auto field = [this](Field f) { return trimmedBlanks(m_texts[index(f)]); };
    auto fail = [this](Field f, std::string message) {
        if (m_errors[index(f)].empty()) m_errors[index(f)] = std::move(message);
    };
    std::vector<std::string> missing;

    CrystalInput in;
    if (field(Field::Formula).empty()) {
        missing.push_back("a formula");
    } else {
        try {
            in.formula = parseFormula(field(Field::Formula));
        } catch (const FormulaError& e) {
            fail(Field::Formula, e.what());
        }
    }
    if (!field(Field::Z).empty()) {
        in.z = integerIn(field(Field::Z), kMinCellZ, kMaxCellZ);
        if (!in.z)
            fail(Field::Z,
                 "Z is a whole number of formula units per cell" + range(kMinCellZ, kMaxCellZ));
    }
    if (!field(Field::CellVolume).empty()) {
        in.cellVolume = numberIn(field(Field::CellVolume), kMinCellVolume, kMaxCellVolume);
        if (!in.cellVolume)
            fail(Field::CellVolume,
                 "a cell volume in \xC3\x85\xC2\xB3" + range(kMinCellVolume, kMaxCellVolume));
    }
    if (!field(Field::Density).empty()) {
        in.density = numberIn(field(Field::Density), kMinDensity, kMaxDensity);
        if (!in.density)
            fail(Field::Density, "a density in g/cm\xC2\xB3" + range(kMinDensity, kMaxDensity));
        if (!field(Field::CellVolume).empty())
            fail(Field::Density, "give either the cell volume or the density, not both");
    }
    if (field(Field::CellVolume).empty() && field(Field::Density).empty())
        missing.push_back("the cell volume and Z, or a density");
    if (!field(Field::CellVolume).empty() && field(Field::Z).empty())
        fail(Field::Z, "Z is needed with a cell volume");
    if (!field(Field::Thickness).empty()) {
        // 0 is a thickness too (transmission 1), as zarvel-calc takes it.
        in.thicknessMm = numberIn(field(Field::Thickness), kMinThicknessMm, kMaxThicknessMm);
        if (!in.thicknessMm)
            fail(Field::Thickness, "a thickness in mm" + range(kMinThicknessMm, kMaxThicknessMm));
    }
    if (field(Field::Wavelength).empty()) {
        missing.push_back("a wavelength");
    } else if (const auto lambda = positiveNumber(field(Field::Wavelength))) {
        in.kev = xkev / *lambda;
        in.wavelength = lambda;
        in.derived = !m_wavelengthGiven;
    } else {
        fail(Field::Wavelength, "a wavelength in \xC3\x85, more than 0");
    }

    for (const std::string& e : m_errors)
        if (!e.empty()) return;
    if (!missing.empty()) {
        m_message = "Enter ";
        for (std::size_t i = 0; i < missing.size(); ++i)
            m_message += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
        m_message += ".";
        return;
    }

    try {
        m_result = computeCrystal(in, m_elements);
    } catch (const CrystalError& e) {
        switch (e.cause()) {
            case CrystalError::Cause::Element:
                fail(Field::Formula, e.what());
                break;
            case CrystalError::Cause::Energy:
                fail(Field::Wavelength, e.what());
                break;
            case CrystalError::Cause::Input:
                m_message = e.what();
                break;
        }
        return;
    } catch (const std::exception& e) {  // unreadable data files
        m_message = e.what();
        return;
    }
    fillOutputs(*m_result);
}

void CrystalModel::fillOutputs(const CrystalResult& r) {
    auto set = [this](Output o, std::string text) {
        m_outputs[static_cast<int>(o)] = std::move(text);
    };
    set(Output::MolarMass, fixedNumber(r.molarMass, 2) + " g/mol");
    set(Output::Density, fixedNumber(r.density, 4) + " g/cm\xC2\xB3");
    if (r.cellVolume) set(Output::CellVolume, fixedNumber(*r.cellVolume, 1) + " \xC3\x85\xC2\xB3");
    set(Output::Mu, fixedNumber(r.mu, 4) + " mm\xE2\x81\xBB\xC2\xB9");
    set(Output::MuOverRho, significantFixed(r.muOverRho, 5, 0) + " cm\xC2\xB2/g");
    set(Output::AttenuationLength, significantFixed(r.attenuationLength, 5, 0) + " \xC2\xB5m");
    if (r.transmission) set(Output::Transmission, fixedNumber(*r.transmission, 4));
    if (r.f000) set(Output::F000, fixedNumber(*r.f000, 2));
    if (r.f000NoDispersion) set(Output::F000NoDispersion, fixedNumber(*r.f000NoDispersion, 2));
    set(Output::Summary, summaryText(r, m_source));
    set(Output::Shelxl, shelxlText(r, m_source));
    set(Output::Cif, cifText(r, m_source, CifForm::Paste));
}

}  // namespace zarvel
