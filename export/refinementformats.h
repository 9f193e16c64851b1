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

/// "SFAC C H N O\n": an instruction and its items, continued on further lines (" =" at the
/// end of a line, a blank at the start of the next) where it would pass kShelxlLineWidth.
std::string shelxlInstruction(std::string_view keyword, std::span<const std::string> items);

/// "DISP $Fe -1.1679 3.1905 27848.6\n": f' and f'' (electrons) with four decimals, then the
/// total cross section `muTotal` (photo + coherent + incoherent, barns per atom) with five
/// significant digits and at least one decimal, as SHELXL reads it.
std::string shelxlDispLine(std::string_view symbol, double fp, double fpp, double muTotal);

/// SHELXL: REM lines naming the source, then `DISP $Fe f' f'' mu` per row: f' and f'' with
/// four decimals, mu the total attenuation cross section (photo + coherent + incoherent) in
/// barns per atom with five significant digits (SHELXL takes all three numbers, and the lines
/// belong between SFAC and UNIT). Throws ExportError for no rows or rows of more than one
/// wavelength.
std::string writeShelxlDisp(std::span<const DispersionRow> rows, const DataSource& source);

/// One row of the CIF atom-type dispersion loop, with its own source text.
struct CifAtomType {
    std::string symbol;  ///< "Fe"
    double fp = 0;       ///< f', electrons
    double fpp = 0;      ///< f'', electrons
    std::string source;  ///< program, version, data set and wavelength; quoted as CIF needs
};

/// `loop_` of _atom_type_symbol, _atom_type_scat_dispersion_real, _imag (four decimals) and
/// _source, one line per row (a source that needs a semicolon field takes more).
std::string cifAtomTypeLoop(std::span<const CifAtomType> rows);

/// The CIF loop alone, for pasting into a CIF: a comment line, then `loop_` of
/// _atom_type_symbol, _atom_type_scat_dispersion_real, _imag (four decimals) and _source
/// (quoted: program, version, data set, wavelength). Throws as writeShelxlDisp.
std::string writeCifLoop(std::span<const DispersionRow> rows, const DataSource& source);

/// A whole CIF: a data block with the wavelength (_diffrn_radiation_wavelength) and the loop.
std::string writeCif(std::span<const DispersionRow> rows, const DataSource& source);

/// `text` as one CIF value: bare when it can be, else in single or double quotes, else as a
/// semicolon text field.
std::string cifValue(std::string_view text);

/// REFMAC keywords: '#' comment lines naming the source, then `ANOMALOUS FORMFACTOR FE f' f''`
/// per row (four decimals). Throws as writeShelxlDisp.
std::string writeRefmac(std::span<const DispersionRow> rows, const DataSource& source);

/// Phenix parameters: '#' comment lines, then refinement.refine.anomalous_scatterers with one
/// group per row (selection = element FE, f_prime, f_double_prime with four decimals).
/// Throws as writeShelxlDisp.
std::string writePhenix(std::span<const DispersionRow> rows, const DataSource& source);

}  // namespace zarvel
