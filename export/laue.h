// SHELXL LAUE tables: f' and f'' over a wavelength range, sampled more densely near edges.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "element/element.h"
#include "export/datasource.h"
#include "export/dispersionrow.h"

namespace zarvel {

/// A wavelength range, Å: from < to, points `step` apart.
struct WavelengthRange {
    double from = 0.5;
    double to = 2.0;
    double step = 0.01;
};

/// LAUE prints λ as F7.3: the sampled wavelengths lie on this grid (Å), so that each printed
/// wavelength is the one its f' and f'' were computed at.
inline constexpr double kLaueResolution = 0.001;
/// The most wavelengths one table may hold.
inline constexpr std::size_t kMaxLauePoints = 100000;
/// The longest wavelength of a table, Å: the most F7.3 holds.
inline constexpr double kLaueMaxWavelength = 999.999;
/// The shortest wavelength of a table, Å: the first point of the 0.001 Å grid the
/// computation takes (xkev / kMaxKev = 0.00123984 Å lies between grid points: 0.002 Å).
double laueMinWavelength();
/// The wavelengths a table may span, as messages and zarvel-calc's usage give them:
/// "0.002 to 999.999" (Å).
std::string laueLimitsText();
/// Why `range` is no LAUE range, empty when it is one: the range must run upwards within
/// laueMinWavelength() to kLaueMaxWavelength, its step be at least 0.001 Å, and it must hold
/// at most kMaxLauePoints points. The one check of zarvel-calc's --format laue and the
/// Export dialog.
std::string laueRangeRefusal(const WavelengthRange& range);

/// The wavelengths of a LAUE table, ascending and on the 0.001 Å grid: `from`, `from` +
/// `step`, … up to `to` (included), and near every edge of `edges` (Å) inside the range,
/// within two steps either side, points every max(0.001 Å, step/10), among them the grid
/// points just either side of the edge. SHELXL interpolates linearly between the points, so
/// the jump of f'' and the dip of f' at an edge need them. Throws ExportError with
/// laueRangeRefusal's message for a range it refuses, or when the table would have more than
/// kMaxLauePoints points.
std::vector<double> laueWavelengths(const WavelengthRange& range, std::span<const double> edges);

/// The absorption-edge wavelengths of `el` (Å): hc / binding energy of each orbital.
std::vector<double> edgeWavelengths(const TElement& el);

/// The rows of every element over `range`, each element sampled with its own edges.
std::vector<DispersionRow> laueRows(std::span<TElement* const> elements,
                                    const WavelengthRange& range);

/// A REM line saying where the tables go (after the atoms, before HKLF 2), then one LAUE
/// block per element (in the order the elements first appear in `rows`): REM lines
/// naming the source and range, `LAUE $Fe`, a heading line, then λ (Å), f', f'' as
/// FORMAT(F7.3,2F8.3) in ascending λ, ended by a line of three zeros. Rows whose λ prints as
/// the one before are left out. Throws ExportError for no rows, a λ that prints as 0.000
/// (it would end the list) or a number too wide for its field.
std::string writeLaue(std::span<const DispersionRow> rows, const DataSource& source);

}  // namespace zarvel
