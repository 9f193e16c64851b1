// zarvel-calc's CSV and JSON rows written straight into a buffer, as export's writers lay them.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "export/dispersionrow.h"

namespace zarvel {

/// One row's numbers: wavelength (Å), energy (keV), f′ and f″ (electrons), the
/// photo-absorption and (JSON only) the total cross section (barns/atom).
struct RowNumbers {
    double wavelength, energy, fp, fpp, muPhoto, muTotal;
};

/// "Z,symbol," of an element as writeCsv starts its lines (the symbol as a CSV field).
std::string csvLead(int z, std::string_view symbol);

/// "{"Z": z, "symbol": "…"" as writeJson starts a row's object.
std::string jsonLead(int z, std::string_view symbol);

/// Bytes a CSV line may take past its lead: five numbers and, with form factors, three more.
std::size_t csvRoom(bool formFactors);

/// Bytes a JSON row may take past its lead, with `formFactors` values of f0.
std::size_t jsonRoom(std::size_t formFactors);

/// Writes at `w` writeCsv's lines of one row (a line per form factor, or one without):
/// `lead`, then the numbers as %.*g with `precision` digits, each line ending in CR LF;
/// returns the end. `w` needs lead.size() + csvRoom per line.
char* csvLines(char* w, std::string_view lead, const RowNumbers& r,
               std::span<const FormFactorValue> formFactors, int precision);

/// Writes at `w` writeJson's element of its "values" array for one row: "\n    " + `lead`,
/// every number in its shortest text ("null" where not finite), the f0 list when there are
/// form factors, and "}"; returns the end. `w` needs lead.size() + jsonRoom.
char* jsonObject(char* w, std::string_view lead, const RowNumbers& r,
                 std::span<const FormFactorValue> formFactors);

}  // namespace zarvel
