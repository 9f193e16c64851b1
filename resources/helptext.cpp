// The help pages' texts.
#include "resources/helptext.h"

#include "dispersion/constants.h"
#include "element/messagenumbers.h"

namespace zarvel {

namespace {

// Shared by both pages.
constexpr const char* kKeys =
    "Keys\n"
    "  Enter in the wavelength or energy field applies what was typed into it at once (so "
    "does leaving the field); a field whose text was not changed applies nothing, since its "
    "text is rounded. A decimal comma reads as a point. A text that is no "
    "number keeps the wavelength and beeps; a number outside 0.16\xE2\x80\x93"
    "3.0 \xC3\x85 is moved to the "
    "nearest end. A wavelength typed before the first element is that element's.\n"
    "  Tab and Shift+Tab walk the fields, the buttons (Delete and Plot too, once there is "
    "an element; Space presses the one with the focus) and the two scroll bars; a scroll "
    "bar with the focus is framed.\n"
    "  The mouse wheel over a scroll bar, or the arrow keys while it has the focus, move it "
    "by one step; Page Up and Page Down by a hundred.\n"
    "  Escape closes the About box, the periodic table, the Delete dialog and the real-part "
    "plot as their OK, Cancel or Done would; it does not end the main window (Done and "
    "Zarvel > Exit do).\n"
    "  F1: Help > Index. Ctrl+Q: File > Exit, the end of the program. Ctrl+S: File > "
    "Export\xE2\x80\xA6 (in the real-part plot: save its image). Ctrl+C: Edit > Copy values "
    "(in a field with a selection: the selection). Ctrl+K: the Curves window (View > "
    "Curves\xE2\x80\xA6).\n"
    "  In the Curves window: the mouse wheel or + and \xE2\x88\x92 zoom about the mouse or "
    "the middle; a drag with the left button zooms to its span, one with the middle button "
    "(or with Shift) moves the range; Left and Right move it by a tenth (with Shift by a "
    "half); Home, Reset or a double click go back to the main window's range; a click gives "
    "the plot the keys and sets the main window's wavelength; Enter in From or To applies "
    "the range; Escape (on an open drop-down: the drop-down only), Ctrl+W or Close close "
    "the window. Lines (Tools > Mark emission lines) marks the shown elements' emission "
    "lines, the strong ones and more as you zoom in; Ctrl+F (Find\xE2\x80\xA6, Tools > Find "
    "edges and lines\xE2\x80\xA6) lists the edges and lines near an energy, and Enter or a "
    "double click on a row shows it (an edge of a shown element is planned). A crystal "
    "formula in the planning panel notes which elements fluoresce at the peak, inflection "
    "and remote.\n";

HelpText makeIndex() {
    HelpText h;
    h.caption = "Zarvel Help";
    h.text =
        std::string(
            "Zarvel computes the anomalous dispersion of X-rays by atoms (Cromer\xE2\x80\x93"
            "Liberman method) for up to six elements at one wavelength.\n\n"
            "The fields\n"
            "  Wavelength, A and Energy, keV: the wavelength in \xC3\x85ngstr\xC3\xB6m and "
            "the photon energy in keV; type either, use the scroll bars or a K\xCE\xB1 "
            "button of the common anodes (Cr to Ag). The energy is h\xC2\xB7"
            "c / wavelength "
            "with h\xC2\xB7"
            "c = ") +
        messageValue(xkev) +
        std::string(
            " keV\xC2\xB7\xC3\x85 (CODATA 2018), the value that "
            "matches the data's edge energies; the older 12.397639 put every energy 6.3e-5 "
            "low, 0.8 eV at the Se K edge, enough to fall on the wrong side of an edge.\n"
            "  Element = : the current element; f' and f'': the real and imaginary "
            "anomalous scattering factors, in electrons; mu: the photo-absorption cross "
            "section, in barns per atom (1 barn = 10\xE2\x81\xBB\xC2\xB2\xE2\x81\xB4 cm\xC2\xB2), "
            "without the coherent and incoherent scattering.\n\n"
            "The curves\n"
            "  The plot shows f' and f'' of every chosen element from 0.16 \xC3\x85 (left) "
            "to 3.0 \xC3\x85 (right), 77.5 to 4.13 keV; both curves of an element share "
            "its colour, the colour of its button and of the value fields while it is "
            "current; an element keeps its colour while others are added or deleted. f'' is the "
            "curve that stays above zero and jumps up at each "
            "absorption edge; f' dips down to a sharp minimum at the edge. The vertical "
            "line marks the wavelength, the horizontal one zero.\n"
            "  New adds an element from the periodic table (H and He cannot be computed: "
            "the table says so and stays open), a button with its symbol makes it current, "
            "Delete removes one, Plot opens f0 + f' against the scattering angle \xCE\xB8 "
            "(0 to 80\xC2\xB0, with the scales' values) in a window of its own that follows "
            "the wavelength and the elements while the main window stays in use.\n"
            "  mu is rounded to the digits its field holds (27656.57 shows 27656.6).\n\n") +
        kKeys +
        "\nOther windows\n"
        "  View > Curves\xE2\x80\xA6 (Ctrl+K): the Curves window, f' and f'' against "
        "energy or wavelength over any range from 1 to 200 keV, with axes, a legend, the "
        "edges labelled, zoom, a readout under the mouse and the planning of a MAD "
        "experiment; the shown elements' emission lines marked, a finder of the edges and "
        "lines near an energy, and the fluorescence of a crystal's elements at the planned "
        "energies.\n"
        "  Tools > Crystal\xE2\x80\xA6: a formula with Z and the cell volume, or a "
        "density, at the main window's wavelength gives the molar mass, the density, "
        "\xCE\xBC (mm\xE2\x81\xBB\xC2\xB9), F(000) with and without dispersion, and the "
        "SHELXL SFAC/DISP/UNIT lines and the CIF items to copy.\n"
        "  Tools > Beam path\xE2\x80\xA6: layers in the beam (a material of the list, "
        "such as kapton, air, Be, Si, or a formula; a thickness with nm, \xC2\xB5m, mm or "
        "cm) and a detector's sensor: their transmission and the fraction the sensor "
        "photo-absorbs (fluorescence escape not modelled) over an energy range, with the "
        "main window's energy marked and the values there in a table; Copy and Save write "
        "them as TSV.\n"
        "  File > Export\xE2\x80\xA6 (Ctrl+S) and Save plot image\xE2\x80\xA6; Edit > "
        "Copy values (Ctrl+C, a table that pastes into a spreadsheet), Copy SHELXL DISP "
        "lines and Copy CIF loop: the values in the formats refinement programs read.\n\n"
        "Data\n"
        "  The data files ATOMDATA.ASC and XSECT.DAT are read from the folder given with "
        "--data DIR, else from the working directory, else from the installed data "
        "folder; Help > About Zarvel names the data set in use.\n"
        "  How far to trust them: above 4 keV and more than 1 % from an absorption edge, f' "
        "and f'' agree with Chantler's and Elam's tables to 0.3 e (95 % of the values; 0.5 e "
        "for Z 84 and up) and serve as tables; within 1 % of an edge, and below 4 keV from Y "
        "(Z 39) on, they are guides good to 1\xE2\x80\x93"
        "3 e, each edge a plain step without its near-edge structure.\n";
    return h;
}

}  // namespace

const HelpText& helpIndexPage() {
    static const HelpText h = makeIndex();
    return h;
}

const HelpText& helpKeyboardPage() {
    static const HelpText h{"Zarvel Keyboard", kKeys};
    return h;
}

}  // namespace zarvel
