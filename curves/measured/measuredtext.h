// What the planning panels say of edges as measured: the widths, how the plan was found, and
// the open scan, as plain text for every front end (the Curves window, the browser page).
#pragma once

#include <string>

#include "curves/curvesmodel.h"
#include "curves/measured/scanoverlay.h"

namespace zarvel {

/// What the plan's values are, from CurvesModel::description: "Broadened: core hole Γ 2.28
/// eV, bandwidth 1.65 eV (0.00013 relative)", or "Free atom: edges not broadened".
std::string planWidthsText(const std::string& description);

/// Whether `description` is the broadened curves' (not the free atom's).
bool describesBroadened(const std::string& description);

/// The note under a plan: that f″ still rises at the end of the search (of the broadened or
/// the free atom), or how the broadened plan's peak and inflection were found; empty for the
/// free atom's plan with a peak.
std::string planNote(const EdgePlan& plan, bool broadened);

/// The open scan after its file's name: "Se K, transmission ln(i0/itrans), 288 points".
std::string scanDescription(const ScanOverlay& scan);

/// Why the analysed scan gives no plan for `currentSymbol`'s edge: "A scan of Se: choose Se
/// to see its values." or "A scan of the Se K edge: choose that edge to see its values."
std::string scanElsewhereText(const ScanResult& r, const std::string& currentSymbol);

/// "Fit: RMS residual 0.060 e over 121 points."
std::string scanFitText(const ScanResult& r);

}  // namespace zarvel
