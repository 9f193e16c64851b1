// zarvel-calc's element tables in the export formats other than its own TSV.
#pragma once

#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include "calc/calcoptions.h"
#include "element/element.h"
#include "export/dispersionrow.h"

namespace zarvel {

/// Rows per piece of a CSV or JSON table: the rows and the text of a few pieces a thread
/// are held at a time (writeInOrder), so memory does not grow with the table.
inline constexpr std::size_t kFormatPieceRows = 1024;

/// The elements of a run, one for each element argument in its order; an element named
/// twice is the same object twice.
using CalcElements = std::vector<std::shared_ptr<TElement>>;

/// The rows of `el` at the points [first, first + count) of `opt` (their wavelengths and
/// energies as given) and at opt.sthl (Å⁻¹): f', f'' and the photo-absorption by the batch
/// path (the same bits as FPCalc), the total cross section from xraylib only when `total`
/// (it throws AttenuationError, naming the element and energy, outside the scattering
/// table, 0.1 to 800 keV), else 0. The values of export's dispersionRows, without its need of
/// xraylib.
std::vector<DispersionRow> calcRows(const TElement& el, const CalcOptions& opt, std::size_t first,
                                    std::size_t count, bool total);

/// Writes the elements' values in opt.format (any but TSV) to `out`: CSV and JSON piece by
/// piece, the same bytes as export's writeFormat of all rows; SHELXL DISP, CIF, REFMAC and
/// Phenix at the one wavelength; LAUE over opt.laueRange. The data set named is that of
/// opt.dataDir. Returns the exit status: 0, or 1 after a one-line message on `err`. A format
/// that prints the total mu (JSON, SHELXL) writes nothing when the scattering table lacks
/// the cross sections of a row: the message names the first such row, and no reader gets a
/// document cut short by it.
int writeElementFormat(const CalcOptions& opt, const CalcElements& elements, std::ostream& out,
                       std::ostream& err);

}  // namespace zarvel
