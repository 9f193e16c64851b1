// The lines refinement programs read: SHELXL DISP, a CIF atom-type loop, REFMAC and Phenix.
// Each holds the values of one wavelength and says in a comment (or CIF's source field)
// where they come from.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "export/datasource.h"
#include "export/dispersionrow.h"

namespace zarvel {

/// SHELXL reads at most 80 characters of a line.
inline constexpr std::size_t kShelxlLineWidth = 80;

/// Where DISP lines go in a SHELXL instruction file: the REM line that says so.
inline constexpr std::string_view kShelxlDispPlace = "DISP lines go after SFAC, before UNIT";

/// "SFAC C H N O\n": an instruction and its items, continued on further lines (" =" at the
/// end of a line, a blank at the start of the next) where it would pass kShelxlLineWidth.
std::string shelxlInstruction(std::string_view keyword, std::span<const std::string> items);

/// "DISP $Fe -1.1679 3.1905 27848.6\n": f' and f'' (electrons) with four decimals, then the
/// total cross section `muTotal` (photo + coherent + incoherent, barns per atom) with five
/// significant digits and at least one decimal, as SHELXL reads it.
std::string shelxlDispLine(std::string_view symbol, double fp, double fpp, double muTotal);

/// SHELXL: REM lines naming the source and saying where the lines go (after SFAC, before
/// UNIT), then `DISP $Fe f' f'' mu` per element: f' and f'' with four decimals, mu the total
/// attenuation cross section (photo + coherent + incoherent) in barns per atom with five
/// significant digits. An element of several rows is written once, as in every refinement
/// format. Throws ExportError for no rows or rows of more than one wavelength.
std::string writeShelxlDisp(std::span<const DispersionRow> rows, const DataSource& source);

/// One row of the CIF atom-type dispersion loop, with its own source text.
struct CifAtomType {
    std::string symbol;  ///< "Fe"
    double fp = 0;       ///< f', electrons
    double fpp = 0;      ///< f'', electrons
    std::string source;  ///< of f' and f'': program, version, data set and wavelength
};

/// The further columns of a crystal's atom-type loop; an empty text is written as '?'.
struct CifCrystalAtomType {
    std::string description;   ///< _atom_type_description
    std::string numberInCell;  ///< _atom_type_number_in_cell
    std::string scatSource;    ///< _atom_type_scat_source: of the form factors
};

/// `loop_` of _atom_type_symbol, [_description, _number_in_cell,]
/// _atom_type_scat_dispersion_real, _imag (four decimals), _source [and _scat_source], one
/// line per row (a source that needs a semicolon field takes more); every value quoted as
/// CIF needs. The bracketed columns come from `crystal`, one per row, when it is not empty.
std::string cifAtomTypeLoop(std::span<const CifAtomType> rows,
                            std::span<const CifCrystalAtomType> crystal = {});

/// The CIF loop alone, for pasting into a CIF: a comment line, then `loop_` of
/// _atom_type_symbol, _atom_type_scat_dispersion_real, _imag (four decimals) and _source
/// (quoted: program, version, data set, wavelength). Throws as writeShelxlDisp.
std::string writeCifLoop(std::span<const DispersionRow> rows, const DataSource& source);

/// A whole CIF: a data block with the wavelength (_diffrn_radiation_wavelength) and the loop.
std::string writeCif(std::span<const DispersionRow> rows, const DataSource& source);

/// `text` as one CIF value: bare when it can be, else in single or double quotes, else as a
/// semicolon text field.
std::string cifValue(std::string_view text);

/// REFMAC keywords: '#' comment lines naming the source, `ANOMALOUS WAVELENGTH λ`, then
/// `ANOMALOUS FORMFACTOR FE f' f''` per element (four decimals). Throws as writeShelxlDisp.
std::string writeRefmac(std::span<const DispersionRow> rows, const DataSource& source);

/// Phenix parameters: '#' comment lines (the source; that the groups are refined only with
/// strategy=group_anomalous, and fixed with refine = None), then
/// refinement.refine.anomalous_scatterers with one group per element (selection = element
/// FE, f_prime, f_double_prime with four decimals). Throws as writeShelxlDisp.
std::string writePhenix(std::span<const DispersionRow> rows, const DataSource& source);

}  // namespace zarvel
