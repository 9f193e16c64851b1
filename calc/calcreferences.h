// zarvel-calc --references: the published tables' f′, f″ beside Zarvel's in the element
// tables, and the spread among them and Zarvel's two data sets.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/calcoptions.h"
#include "element/element.h"

namespace zarvel {

/// What --references needs beside the run's elements: the same elements from the other data
/// set (null where it lacks one or is not installed), loaded once.
struct CalcReferenceData {
    std::vector<std::unique_ptr<TElement>> other;
};
CalcReferenceData loadReferenceData(const CalcOptions& opt);

/// The columns --references adds after mu_barn: "\tchantler_fp\tchantler_fpp…\tspread_fp
/// \tspread_fpp\tnote" for opt.references; empty without it.
std::string referenceHeader(const CalcOptions& opt);

/// "# references: …" for the --comment lines: each table's source and what the spread is.
std::string referenceCommentLine(const CalcOptions& opt);

/// Bytes formatReferenceColumns may write for one row.
std::size_t referenceColumnsRoom(const CalcOptions& opt);

/// Writes one row's columns of referenceHeader at `w` and returns the end: each table's f′,
/// f″ (empty outside its range), the spread of f′ and of f″ (largest minus smallest of
/// Zarvel's `fp`, `fpp`, the other set's `otherFp`, `otherFpp` when given and the tables in
/// range, electrons) and the note of the larger spread ("tables differ by 1.9 e here").
char* formatReferenceColumns(char* w, const CalcOptions& opt, int z, double kev, double fp,
                             double fpp, std::optional<double> otherFp,
                             std::optional<double> otherFpp);

}  // namespace zarvel
