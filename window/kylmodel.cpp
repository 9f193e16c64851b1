// The main window's rules: wavelength entry and clamping, field texts, scroll bars, curves.
#include "window/kylmodel.h"

#include <cmath>

#include "dispersion/fpcalc.h"
#include "element/symbols.h"
#include "window/fieldtext.h"

namespace zarvel {

KylModel::KylModel() {
    m_state.initWavelengths();
}

ScrollRanges KylModel::scrollRanges() const {
    return zarvel::scrollRanges(m_state.LMin, m_state.LMax);
}

KylUpdate KylModel::enterWavelength(std::string_view text) {
    if (!empty() && text == m_view.wavelength) return KylUpdate::None;
    const std::optional<double> wave = parseEntryNumber(text);
    if (!wave) return empty() ? KylUpdate::None : reject();
    m_state.Wave = *wave;
    m_wavelengthGiven = true;
    return empty() ? keep() : show();
}

KylUpdate KylModel::enterEnergy(std::string_view text) {
    if (!empty() && text == m_view.energy) return KylUpdate::None;
    const std::optional<double> typed = parseEntryNumber(text);
    if (!typed) return empty() ? KylUpdate::None : reject();
    const double Energy = *typed;
    // An energy of 0 or below is out of range like a negative wavelength; an infinite one
    // gives 0 Å. Both clamp to the shortest wavelength.
    m_state.Wave = Energy > 0 ? xkev / Energy : 0.0;
    m_wavelengthGiven = false;
    return empty() ? keep() : show();
}

KylUpdate KylModel::leaveWavelength(std::string_view text) {
    return enterWavelength(text);
}

KylUpdate KylModel::leaveEnergy(std::string_view text) {
    return enterEnergy(text);
}

KylUpdate KylModel::scrollWavelength(int position) {
    if (empty()) return KylUpdate::None;
    m_state.Wave = static_cast<double>(position) / WScRes;
    m_wavelengthGiven = false;
    return show();
}

KylUpdate KylModel::scrollEnergy(int position) {
    if (empty()) return KylUpdate::None;
    m_state.Wave = (xkev * EScRes) / position;
    m_wavelengthGiven = false;
    return show();
}

KylUpdate KylModel::setWavelength(double wavelength) {
    if (empty() || std::isnan(wavelength)) return KylUpdate::None;
    m_state.Wave = wavelength;
    m_wavelengthGiven = false;
    return show();
}

KylUpdate KylModel::chooseKa(int k) {
    if (k < 0 || k >= static_cast<int>(Kas.size())) return KylUpdate::None;
    m_state.Wave = Kas[static_cast<std::size_t>(k)];
    m_wavelengthGiven = true;
    return empty() ? KylUpdate::None : show();
}

KylUpdate KylModel::redisplay() {
    return empty() ? KylUpdate::None : show();
}

KylUpdate KylModel::selectCurve(int k) {
    if (k < 0 || k >= curveCount()) return KylUpdate::None;
    m_state.Elem = m_state.Elems.at(static_cast<std::size_t>(k));
    return show();
}

bool KylModel::canAddCurve() const {
    return curveCount() < kMaxCurves;
}

AddRefusal KylModel::checkChoice(int z) const {
    const bool chosen = m_state.Elems.firstThat([z](const TFPElem& e) {
        return e.TheElem().Element.ElZ == z;
    }) != nullptr;
    if (chosen) return AddRefusal::AlreadySelected;
    if (!computableZ(z)) return AddRefusal::HydrogenOrHelium;
    return AddRefusal::None;
}

KylUpdate KylModel::addCurve(std::unique_ptr<TElement> element) {
    auto& s = m_state;
    s.Elems.append(std::make_unique<TFPElem>(std::move(element), s.LMin, s.Del, s.IfNewElem));
    s.Elem = s.Elems.last();
    s.Elem->Color = freeColour();
    return show();
}

KylUpdate KylModel::removeCurve(int k) {
    auto& s = m_state;
    s.IfNewElem = true;
    if (k < 0 || k >= curveCount()) return empty() ? KylUpdate::None : show();
    s.Elems.removeAt(static_cast<std::size_t>(k));
    if (empty()) {
        s.Elem = nullptr;  // never a released curve
        return KylUpdate::Clear;
    }
    s.Elem = s.Elems.last();
    return show();
}

std::string KylModel::curveCaption(int k) const {
    const auto sym = m_state.Elems.at(static_cast<std::size_t>(k))->TheElem().Element.ElSym.view();
    return std::string(sym.substr(0, 2));
}

KylUpdate KylModel::show() {
    auto& s = m_state;
    if (s.Wave <= s.LMin) s.Wave = s.LMin;
    if (s.Wave >= s.LMax) s.Wave = s.LMax;
    const double Energy = xkev / s.Wave;
    TElement& el = s.Elem->TheElem();
    FPCalc(el, Energy);
    m_view.wavelength = formatField(s.Wave, 5);
    m_view.energy = formatField(Energy, 4);
    m_view.fp = formatField(el.FP, 3);
    m_view.fpp = formatField(el.FPP, 3);
    m_view.mu = formatField(el.Mu, 2);
    m_view.symbol = std::string(el.Element.ElSym.view());
    const ScrollRanges r = scrollRanges();
    m_view.wavePosition = s.Wave > s.LMax ? r.wMax : roundEven(s.Wave * WScRes);
    m_view.energyPosition = Energy > xkev / s.LMin ? r.eMax : roundEven(Energy * EScRes);
    return KylUpdate::Show;
}

KylUpdate KylModel::reject() {
    show();
    return KylUpdate::Reject;
}

KylUpdate KylModel::keep() {
    auto& s = m_state;
    if (!(s.Wave > s.LMin)) s.Wave = s.LMin;  // NaN too
    if (s.Wave >= s.LMax) s.Wave = s.LMax;
    return KylUpdate::None;
}

ColorRef KylModel::freeColour() const {
    for (int k = 0; k < kMaxCurves; ++k) {
        const ColorRef c = curveColor(k);
        const bool used = m_state.Elems.firstThat([this, c](const TFPElem& e) {
            return &e != m_state.Elem && e.Color == c;
        }) != nullptr;
        if (!used) return c;
    }
    return curveColor(curveCount() - 1);
}

}  // namespace zarvel
