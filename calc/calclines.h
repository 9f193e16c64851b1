// zarvel-calc --near, --lines and --edges: the edges and emission lines of the built-in
// tables (lines/), near an energy or of one element, as TSV, CSV or JSON.
#pragma once

#include <ostream>
#include <string>

#include "calc/calcoptiontable.h"
#include "cli/commandline.h"

namespace zarvel {

/// The rows of the option table's group "Lines and edges": --near, --within, --elements,
/// --lines and --edges, taking their values into opt.lines.
void addLinesOptions(CommandLine& cli, CalcOptions& opt);

/// The checks of the three modes (calcmodes.h): no points, a format of tsv, csv or json.
std::string checkLines(CalcOptions& opt, const ParseNotes& notes);

/// The tables in opt.format (TSV: a header line and a row each; CSV the same by RFC 4180;
/// JSON an object naming the program and the source, with a row object each).
/// --near: Z symbol kind name iupac energy_keV distance_eV rate yield, nearest first (kind
/// "edge" or "line"; name the edge or the line's Siegbahn name, else its IUPAC one; rate and
/// yield empty, or null, where there are none).
/// --lines: Z symbol name iupac edge energy_keV rate yield.
/// --edges: Z symbol edge orbital energy_keV jump yield width_eV (the core-hole width of
/// COREHOLE.TSV); JSON adds each element's Coster–Kronig yields.
/// Each the calcrun.h contract: 0, or 1 after a one-line message on `err`.
int runNear(const CalcOptions& opt, std::ostream& out, std::ostream& err);
int runLines(const CalcOptions& opt, std::ostream& out, std::ostream& err);
int runEdges(const CalcOptions& opt, std::ostream& out, std::ostream& err);

}  // namespace zarvel
