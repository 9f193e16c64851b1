// The main window's logic without widgets: wavelength, field texts, scroll bars, curves.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "plot/kylstate.h"
#include "window/wavescale.h"

namespace zarvel {

/// What the main window shows while it has a current curve: the texts of its six fields
/// and the positions of its two scroll bars.
struct KylView {
    std::string wavelength;  ///< Å, 5 decimals
    std::string energy;      ///< keV, 4 decimals
    std::string fp;          ///< f', electrons, 3 decimals
    std::string fpp;         ///< f'', electrons, 3 decimals
    std::string mu;          ///< barns per atom, 2 decimals, fewer where 7 characters need
    std::string symbol;      ///< the stored symbol, a one-letter symbol with its blank
    int wavePosition = 0;    ///< wavelength bar, WScRes units per Å
    int energyPosition = 0;  ///< energy bar, EScRes units per keV
    friend bool operator==(const KylView&, const KylView&) = default;
};

/// What the window has to do after an action of the user.
enum class KylUpdate {
    None,    ///< nothing changed on screen
    Show,    ///< show view(): the values of the current curve at the wavelength
    Clear,   ///< the last curve went: blank the fields
    Reject,  ///< the typed text is no number: show view() again (the wavelength is kept), beep
};

/// Why a chosen element is not added.
enum class AddRefusal { None, AlreadySelected, HydrogenOrHelium };

/// The state of the main window and every rule that acts on it. It owns the curves (the
/// plots read them through state()), chooses the current one, keeps the wavelength in
/// [LMin, LMax] Å and computes what the fields and scroll bars show.
class KylModel {
  public:
    /// The start-up state: the wavelength grid of the curves, 1.0 Å, no curve.
    KylModel();

    KylState& state() { return m_state; }
    const KylState& state() const { return m_state; }
    bool empty() const { return m_state.Elems.empty(); }
    int curveCount() const { return static_cast<int>(m_state.Elems.count()); }
    /// Whether the wavelength is one a user gave (typed, or a Kα line's), which outputs write
    /// as given; false after an energy, a scroll bar or a click elsewhere set it.
    bool wavelengthGiven() const { return m_wavelengthGiven; }
    /// The view of the last Show; meaningful only while there is a curve.
    const KylView& view() const { return m_view; }
    /// Ranges of the two scroll bars for [LMin, LMax].
    ScrollRanges scrollRanges() const;

    /// Text typed into the wavelength field (Å), read on Enter (parseEntryNumber: a decimal
    /// comma reads as a point). A number is clamped into [LMin, LMax]; a text that is no number
    /// keeps the wavelength (Reject). The text the field was last given (nothing was typed)
    /// changes nothing (None): the shown text is rounded, and reading it back would move the
    /// wavelength, across an edge even. Before the first curve a number is kept (None) and
    /// shown with that curve.
    KylUpdate enterWavelength(std::string_view text);
    /// Text typed into the energy field (keV), read as the wavelength's; 0 or below, like
    /// infinity, gives LMin.
    KylUpdate enterEnergy(std::string_view text);
    /// The wavelength or energy field lost the focus with `text`: as Enter.
    KylUpdate leaveWavelength(std::string_view text);
    KylUpdate leaveEnergy(std::string_view text);
    /// The wavelength bar moved to `position` (WScRes units per Å).
    KylUpdate scrollWavelength(int position);
    /// The energy bar moved to `position` (EScRes units per keV).
    KylUpdate scrollEnergy(int position);
    /// A wavelength (Å) chosen elsewhere, e.g. by a click in the Curves window: clamped into
    /// [LMin, LMax] and shown as a typed one.
    KylUpdate setWavelength(double wavelength);
    /// Kα button k (0..8, Cr..Ag).
    KylUpdate chooseKa(int k);
    /// A value field lost the focus after the user typed into it: its text is shown again.
    KylUpdate redisplay();
    /// Element button k (0-based position): that curve becomes current.
    KylUpdate selectCurve(int k);

    /// True while another curve can be added (fewer than kMaxCurves).
    bool canAddCurve() const;
    /// Whether the element of atomic number z may be added.
    AddRefusal checkChoice(int z) const;
    /// Builds the curve of `element` over the grid, appends it and makes it current; it takes
    /// the first colour of the palette's six that no other curve has.
    KylUpdate addCurve(std::unique_ptr<TElement> element);
    /// Removes the curve at position k; the last curve becomes current, and every other keeps
    /// its colour. A k outside the list
    /// (the delete dialog cancelled) removes nothing and keeps the current curve. The plot
    /// clears on its next paint either way.
    KylUpdate removeCurve(int k);

    /// Button caption of the curve at position k: the first two characters of its symbol.
    std::string curveCaption(int k) const;

    /// Most curves at a time.
    static constexpr int kMaxCurves = 6;

  private:
    /// Clamps the wavelength, computes the current curve's values there and the view.
    KylUpdate show();
    /// Shows the unchanged wavelength again for a text that is no number.
    KylUpdate reject();
    /// Clamps a wavelength given before the first curve into [LMin, LMax]; nothing to show.
    KylUpdate keep();
    /// The colour of a new curve: the first of curveColor(0..5) that no other curve has.
    ColorRef freeColour() const;

    KylState m_state;
    KylView m_view;
    bool m_wavelengthGiven = true;  // the start-up 1 Å as well
};

}  // namespace zarvel
