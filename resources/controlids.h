// Identifiers of every control and command of the program's templates and menu.
#pragma once

#include "platform/base/dialogtemplate.h"

namespace zarvel {

// Main window ZARVEL.
inline constexpr int kPlotFrameId = 9200;  ///< black frame of the dispersion plot
inline constexpr int cm_KylNew = 9201;
inline constexpr int cm_KylLam = 9202;  ///< wavelength entry, Å
inline constexpr int cm_KylKV = 9203;   ///< energy entry, keV
inline constexpr int cm_KylSLam = 9204;
inline constexpr int cm_KylSKV = 9205;
inline constexpr int cm_KylFP = 9206;
inline constexpr int cm_KylFPP = 9207;
inline constexpr int cm_KylMu = 9208;
inline constexpr int cm_KylElem = 9209;
inline constexpr int cm_KylDelE = 9230;
inline constexpr int cm_KylPlotF = 9231;

/// Number of Kα buttons (Cr, Mn, Fe, Co, Ni, Cu, Zn, Mo, Ag) and of curves at most.
inline constexpr int kKaButtons = 9;
inline constexpr int kMaxCurves = 6;

/// Kα button k (0..8) of the main window.
constexpr int kaButtonId(int k) {
    return 9210 + k;
}
/// Element button of curve k (0..5) of the main window.
constexpr int curveButtonId(int k) {
    return 9220 + k;
}
/// Place k of a Kα button, −1 for any other identifier.
constexpr int kaButtonIndex(int id) {
    return id >= kaButtonId(0) && id < kaButtonId(kKaButtons) ? id - kaButtonId(0) : -1;
}
/// Place k of a curve's element button, −1 for any other identifier.
constexpr int curveButtonIndex(int id) {
    return id >= curveButtonId(0) && id < curveButtonId(kMaxCurves) ? id - curveButtonId(0) : -1;
}

// Menu ZARVEL_MENU; Exit is kIdCancel.
inline constexpr int cm_HpIndex = 901;
inline constexpr int cm_HpKey = 902;
inline constexpr int cm_HpUsing = 905;
inline constexpr int cm_KYLAbout = 9299;
// File, Edit and View of the same menu.
inline constexpr int cm_FileExport = 9401;     ///< the export dialog
inline constexpr int cm_FileSaveImage = 9402;  ///< the dispersion plot as PNG or SVG
inline constexpr int cm_FileExit = 9403;       ///< as Exit of the first popup
inline constexpr int cm_EditCopyValues = 9411;
inline constexpr int cm_EditCopyDisp = 9412;
inline constexpr int cm_EditCopyCif = 9413;
inline constexpr int cm_ViewCurves = 9421;
// Tools of the same menu.
inline constexpr int cm_ToolsCrystal = 9260;   ///< Tools > Crystal…: the Crystal dialog
inline constexpr int cm_ToolsBeamPath = 9261;  ///< Tools > Beam path…: the Beam path window

// About box ZARVEL_ABOUT: its four texts.
inline constexpr int kAboutTitleId = 103;  ///< name and version, set when the box opens
inline constexpr int kAboutMethodId = 104;
inline constexpr int kAboutCopyrightId = 105;
inline constexpr int kAboutDataSetId = 106;  ///< the data set in use, set when the box opens

// Periodic table ELEMENTS.
/// Button identifier of atomic number z.
constexpr int elementButtonId(int z) {
    return 1000 + z;
}
/// Atomic number of an element button.
constexpr int elementOfButton(int id) {
    return id - elementButtonId(0);
}

// Delete dialog DELELEM.
/// Button of curve k (0..5); the dialog ends with this identifier.
constexpr int deleteButtonId(int k) {
    return 100 + k;
}
/// Curve place k of a delete button, −1 for any other identifier (Cancel, Close).
constexpr int deleteButtonIndex(int id) {
    return id >= deleteButtonId(0) && id < deleteButtonId(kMaxCurves) ? id - deleteButtonId(0) : -1;
}

// Real-part plot FREALPLOT; Done is kIdOk.
inline constexpr int kRealPlotFrameId = 9300;
/// Save image of the plot's context menu.
inline constexpr int cm_RealPlotSaveImage = 9301;

}  // namespace zarvel
