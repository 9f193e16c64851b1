// NumPy's .npy file of the table: one structured record per row, raw little-endian doubles.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "export/dispersionrow.h"

namespace zarvel {

/// Bytes of one record: Z (int32), symbol (two UTF-32 characters), wavelength_A, energy_keV,
/// fp, fpp, mu_barn (float64) and, with form factors, sthl, f0, f0_plus_fp (float64).
std::size_t npyRecordSize(bool formFactors);

/// The .npy header (format 1.0) of `records` records, the TSV's columns as the fields of a
/// structured dtype (see npyRecordSize), padded so that the data start on 64 bytes.
std::string npyHeader(std::size_t records, bool formFactors);

/// One record at `w` (npyRecordSize bytes); `formFactor` null for a record without (its three
/// fields NaN in a table with form factors, as a TSV leaves them empty). Returns the end.
char* npyRecord(char* w, int z, std::string_view symbol, double wavelength, double energy,
                double fp, double fpp, double muPhoto, bool formFactors,
                const FormFactorValue* formFactor);

/// The whole file: the header, then a record per row, or per row and sin θ/λ when the rows
/// hold form factors (the TSV's lines). Every number as the double it is: no precision.
std::string writeNpy(std::span<const DispersionRow> rows);

}  // namespace zarvel
