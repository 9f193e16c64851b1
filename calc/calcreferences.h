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
#include "export/dispersionrow.h"

namespace zarvel {

/// What --references needs beside the run's elements: the same elements from the other data
/// set (null where it lacks one or is not installed), loaded once.
struct CalcReferenceData {
    std::vector<std::unique_ptr<TElement>> other;
};
CalcReferenceData loadReferenceData(const CalcOptions& opt);

/// The other set's f′, f″ at one row, electrons (none: `has` false).
struct OtherValue {
    bool has = false;
    double fp = 0, fpp = 0;
};

/// The other set's values of element `element` (an index of opt.atomicNumbers) at the points
/// [first, first + count) of the run; all without `has` where the set lacks it.
std::vector<OtherValue> otherValues(const CalcReferenceData& data, std::size_t element,
                                    const CalcOptions& opt, std::size_t first, std::size_t count);

/// writeFormat's CSV or JSON text of `rows` with --references' columns added: every CSV
/// line (the header too) ends with them; every JSON object of "values" ends with them
/// (null outside a range, the note "" where there is none), and a "references" member
/// before "values" names each table's source. `other[i]` is the other set's value at
/// rows[i]. Other texts are returned as they are.
std::string withReferenceColumns(const CalcOptions& opt, std::string_view text,
                                 std::span<const DispersionRow> rows,
                                 std::span<const OtherValue> other);

/// The columns --references adds at the end of each tsv line:
/// "\tchantler_fp\tchantler_fpp…\tspread_fp \tspread_fpp\tnote" for opt.references; empty without
/// it.
std::string referenceHeader(const CalcOptions& opt);

/// "# references: …" for the --comment lines: each table's source and what the spread is.
std::string referenceCommentLine(const CalcOptions& opt);

/// Bytes formatReferenceColumns may write for one row, at most kReferenceColumnsMax.
std::size_t referenceColumnsRoom(const CalcOptions& opt);
inline constexpr std::size_t kReferenceColumnsMax = 512;

/// Writes one row's columns of referenceHeader at `w` and returns the end: each table's f′,
/// f″ (empty outside its range), the spread of f′ and of f″ (largest minus smallest of
/// Zarvel's `fp`, `fpp`, the other set's `otherFp`, `otherFpp` when given and the tables in
/// range, electrons) and the note of the larger spread ("tables differ by 1.9 e here").
char* formatReferenceColumns(char* w, const CalcOptions& opt, int z, double kev, double fp,
                             double fpp, std::optional<double> otherFp,
                             std::optional<double> otherFpp);

}  // namespace zarvel
