// The program's dialog templates and its menu, built from the control identifiers.
#include "resources/templates.h"

#include <array>

#include "resources/controlids.h"
#include "resources/periodiclayout.h"

namespace zarvel {

namespace {

using K = ControlKind;

ControlTemplate label(std::string text, DuRect r) {
    return ControlTemplate{kNoId, K::StaticLeft, std::move(text), r, 0};
}

MenuItem item(std::string text, int command) {
    MenuItem m;
    m.text = std::move(text);
    m.command = command;
    return m;
}

MenuItem item(std::string text, int command, std::string shortcut) {
    MenuItem m = item(std::move(text), command);
    m.shortcut = std::move(shortcut);
    return m;
}

MenuItem separator() {
    MenuItem m;
    m.separator = true;
    return m;
}

MenuItem popup(std::string text, std::vector<MenuItem> items, bool rightAligned) {
    MenuItem m;
    m.text = std::move(text);
    m.rightAligned = rightAligned;
    m.items = std::move(items);
    return m;
}

MenuTemplate makeZarvelMenu() {
    MenuTemplate m;
    m.name = "ZARVEL_MENU";
    m.popups.push_back(popup("Zarvel", {item("Exit", kIdCancel)}, false));
    m.popups.push_back(popup(
        "&File",
        {item("&Export…", cm_FileExport, "Ctrl+S"), item("Save plot &image…", cm_FileSaveImage),
         separator(), item("E&xit", cm_FileExit, "Ctrl+Q")},
        false));
    m.popups.push_back(popup(
        "&Edit",
        {item("&Copy values", cm_EditCopyValues, "Ctrl+C"),
         item("Copy SHELXL &DISP lines", cm_EditCopyDisp), item("Copy CIF &loop", cm_EditCopyCif)},
        false));
    m.popups.push_back(popup("&View", {item("&Curves…", cm_ViewCurves, "Ctrl+K")}, false));
    m.popups.push_back(popup("&Tools",
                             {item("&Crystal\xE2\x80\xA6", cm_ToolsCrystal),
                              item("&Beam path\xE2\x80\xA6", cm_ToolsBeamPath)},
                             false));
    m.popups.push_back(
        popup("Help",
              {item("&Index", cm_HpIndex, "F1"), item("&Keyboard", cm_HpKey),
               item("Using &Help", cm_HpUsing), separator(), item("&About Zarvel", cm_KYLAbout)},
              true));
    return m;
}

DialogTemplate makeZarvel() {
    DialogTemplate t;
    t.name = "ZARVEL";
    t.caption = "Zarvel";
    t.style = kCaption | kSysMenu | kSizingBorder;
    t.x = kDefaultPosition;
    t.y = 12;
    t.width = 297;
    t.height = 191;
    t.menu = &zarvelMenu();
    auto& c = t.controls;
    c.push_back({cm_KylNew, K::PushButton, "New", {270, 4, 22, 12}, kTabStop});
    c.push_back({cm_KylLam, K::Edit, "", {67, 149, 36, 12}, kTabStop | kBorder});
    c.push_back({cm_KylKV, K::Edit, "", {67, 160, 36, 11}, kTabStop | kBorder});
    c.push_back({kIdCancel, K::PushButton, "Done", {16, 173, 24, 12}, kTabStop});
    constexpr std::array<const char*, kKaButtons> kAnodes{"Cr", "Mn", "Fe", "Co", "Ni",
                                                          "Cu", "Zn", "Mo", "Ag"};
    for (int k = 0; k < kKaButtons; ++k)
        c.push_back({kaButtonId(k),
                     K::PushButton,
                     kAnodes[k],
                     {4, 31 + 11 * k, 15, 12},
                     kTabStop | (k == 0 ? kGroup : 0u)});
    for (int k = 0; k < kMaxCurves; ++k)
        c.push_back({curveButtonId(k),
                     K::PushButton,
                     "",
                     {49 + 14 * k, 4, 15, 12},
                     kTabStop | kHidden | (k == 0 ? kGroup : 0u)});
    c.push_back({kPlotFrameId, K::BlackFrame, " ", {22, 16, 270, 131}, kBorder});
    c.push_back({cm_KylSLam, K::HScrollBar, "", {103, 151, 189, 9}, kTabStop});
    c.push_back({cm_KylSKV, K::HScrollBar, "", {103, 160, 189, 9}, kTabStop});
    c.push_back({cm_KylFP, K::Edit, "", {136, 176, 33, 12}, 0});
    c.push_back({cm_KylFPP, K::Edit, "", {190, 176, 33, 12}, 0});
    c.push_back({cm_KylMu, K::Edit, "", {244, 176, 33, 12}, 0});
    c.push_back({cm_KylElem, K::Edit, "", {100, 176, 16, 12}, 0});
    c.push_back(label(" Ka", {4, 22, 16, 8}));
    c.push_back(label("Element = ", {64, 176, 36, 8}));
    c.push_back(label("Element:", {16, 5, 33, 8}));
    c.push_back(label("Wavelength, A:", {13, 150, 51, 8}));
    c.push_back(label("Energy, keV:", {13, 160, 42, 8}));
    c.push_back(label("f'  =", {118, 176, 16, 8}));
    c.push_back(label("f''  =", {172, 176, 16, 8}));
    c.push_back(label("mu = ", {226, 176, 16, 8}));
    c.push_back({cm_KylDelE, K::PushButton, "Delete", {246, 4, 24, 12}, kTabStop | kHidden});
    c.push_back({cm_KylPlotF, K::PushButton, "Plot", {222, 4, 24, 12}, kTabStop | kHidden});
    return t;
}

DialogTemplate makeAbout() {
    DialogTemplate t;
    t.name = "ZARVEL_ABOUT";
    t.caption = "About Zarvel";
    t.style = kCaption | kModalFrame;
    t.x = 20;
    t.y = 20;
    t.width = 142;
    t.height = 101;
    // The window names the version in the title and the data set in its own line when it
    // opens the box; the template holds what the box says without them.
    t.controls = {
        {kAboutTitleId,
         K::StaticCenter,
         "Zarvel\ncalculates real and anomalous\nx-ray dispersion coefficients",
         {14, 8, 115, 25},
         0},
        {kAboutMethodId, K::StaticCenter, "Cromer-Liberman method", {36, 39, 71, 10}, 0},
        {kAboutCopyrightId, K::StaticCenter, "(c) Zarvel developers", {36, 50, 70, 10}, 0},
        {kAboutDataSetId, K::StaticCenter, "Data set:", {6, 62, 130, 16}, 0},
        {kIdOk, K::PushButton, "&OK", {53, 80, 38, 15}, kTabStop | kGroup},
    };
    return t;
}

DialogTemplate makeElements() {
    DialogTemplate t;
    t.name = "ELEMENTS";
    t.caption = "Periodic Table";
    t.style = kCaption | kModalFrame;
    t.x = 29;
    t.y = 13;
    t.width = 227;
    t.height = 120;
    t.controls.push_back(label("Select element symbol for atom", {39, 5, 129, 8}));
    for (int z = 1; z <= kMaxAtomicNumber; ++z) {
        unsigned flags = kTabStop;
        if (z > kTableMaxChoosableZ) flags |= kHidden | kDisabled;
        t.controls.push_back({elementButtonId(z), K::PushButton, std::string(elementCaption(z)),
                              elementButtonRect(periodicCell(z)), flags});
    }
    return t;
}

DialogTemplate makeDelElem() {
    DialogTemplate t;
    t.name = "DELELEM";
    t.caption = "Delete Element";
    t.style = kCaption | kSysMenu | kModalFrame;
    t.x = 20;
    t.y = 20;
    t.width = 132;
    t.height = 53;
    t.controls.push_back(label("Select element to be deleted", {18, 3, 96, 8}));
    t.controls.push_back({kIdCancel, K::PushButton, "Cancel", {48, 32, 36, 14}, kTabStop});
    for (int i = 0; i < kMaxCurves; ++i)
        t.controls.push_back(
            {deleteButtonId(i), K::PushButton, "", {12 + 18 * i, 13, 18, 12}, kHidden});
    return t;
}

DialogTemplate makeRealPlot() {
    DialogTemplate t;
    t.name = "FREALPLOT";
    t.caption = "Real Part of Scattering Factors";
    t.style = kCaption | kSysMenu | kModalFrame;
    t.x = 30;
    t.y = 36;
    t.width = 263;
    // Below the frame a row for the θ scale's values; the f0 + f' values stand left of it.
    t.height = 164;
    t.controls = {
        {kRealPlotFrameId, K::BlackFrame, "", {22, 6, 234, 133}, kBorder | kGroup},
        {kIdOk, K::PushButton, "Done", {0, 152, 24, 12}, kTabStop},
    };
    return t;
}

}  // namespace

const MenuTemplate& zarvelMenu() {
    static const MenuTemplate m = makeZarvelMenu();
    return m;
}

const DialogTemplate& zarvelTemplate() {
    static const DialogTemplate t = makeZarvel();
    return t;
}
const DialogTemplate& aboutTemplate() {
    static const DialogTemplate t = makeAbout();
    return t;
}
const DialogTemplate& elementsTemplate() {
    static const DialogTemplate t = makeElements();
    return t;
}
const DialogTemplate& delElemTemplate() {
    static const DialogTemplate t = makeDelElem();
    return t;
}
const DialogTemplate& realPlotTemplate() {
    static const DialogTemplate t = makeRealPlot();
    return t;
}

const DialogTemplate* findDialogTemplate(std::string_view name) {
    for (const DialogTemplate* t : {&zarvelTemplate(), &aboutTemplate(), &elementsTemplate(),
                                    &delElemTemplate(), &realPlotTemplate()})
        if (t->name == name) return t;
    return nullptr;
}

const MenuTemplate* findMenuTemplate(std::string_view name) {
    return zarvelMenu().name == name ? &zarvelMenu() : nullptr;
}

}  // namespace zarvel
