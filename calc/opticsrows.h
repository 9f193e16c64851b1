// The rows of zarvel-calc's beam-path modes (--material, --stack, --mirror, --multilayer,
// --monochromator): tsv, csv or json, the head that names what was computed, the batch path.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calcoptions.h"
#include "calc/calcoptiontable.h"
#include "calc/numberformat.h"
#include "element/datafiles.h"
#include "export/textformat.h"
#include "optics/material.h"

namespace zarvel {

/// Points per task of the beam-path modes: as the element tables'.
inline constexpr std::size_t kOpticsTaskPoints = 2048;

/// The format of tsv, csv or json and what the options ask of it (`mode` names the mode in
/// the message: "--stack"); the first fault, else empty.
std::string checkOpticsFormat(CalcOptions& opt, const ParseNotes& notes, const std::string& mode);

/// A table of named columns: each row's numbers, in the run's format.
class OpticsColumns {
  public:
    OpticsColumns(const CalcOptions& opt, std::vector<std::string> names)
        : m_opt(opt), m_names(std::move(names)) {}

    std::string header() const {
        if (m_opt.format == ExportFormat::Json) return {};
        const char sep = m_opt.format == ExportFormat::Csv ? ',' : '\t';
        std::string h;
        for (std::size_t i = 0; i < m_names.size(); ++i)
            h += (i ? std::string(1, sep) : "") + m_names[i];
        return h + lineEnd();
    }

    // Appends the row of `values` (one per column) to `out` at `w`; `first` is the run's
    // first row (a JSON row after it starts with a comma).
    void row(std::string& out, const double* values, bool first) const {
        if (m_opt.format == ExportFormat::Json) {
            out += first ? "\n    {" : ",\n    {";
            for (std::size_t i = 0; i < m_names.size(); ++i)
                out += (i ? ", \"" : "\"") + m_names[i] + "\": " + jsonNumber(values[i]);
            out += "}";
            return;
        }
        const char sep = m_opt.format == ExportFormat::Csv ? ',' : '\t';
        char buf[kMaxGChars + 8];
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (i) out += sep;
            out.append(buf, formatG(buf, values[i], m_opt.precision));
        }
        out += lineEnd();
    }

    std::size_t size() const { return m_names.size(); }

  private:
    const char* lineEnd() const { return m_opt.format == ExportFormat::Csv ? "\r\n" : "\n"; }
    const CalcOptions& m_opt;
    std::vector<std::string> m_names;
};

/// {"name": ..., "formula": ..., "density_g_cm3": ...} of a material.
std::string materialJson(const Material& m);
/// "kapton (C22 H10 N2 O5, 1.42 g/cm3)": a material as a comment line names it.
std::string materialText(const Material& m);

/// The JSON head up to "values": [, with `what` (lines of "  \"key\": value,\n") and the
/// units.
std::string opticsJsonHead(const CalcOptions& opt, const std::string& what,
                           const std::string& units);
/// The comment lines of --comment ("# data set: ...", "# what"), else empty.
std::string opticsCommentHead(const CalcOptions& opt, const std::string& what);

/// Writes `head`, the rows of every task of kOpticsTaskPoints points of `rows` over the
/// threads in order, and the tail; compute(first, n, values) fills n rows of
/// columns.size() values. Returns the exit status.
int writeOpticsRows(
    const CalcOptions& opt, const std::string& head, const OpticsColumns& columns,
    const std::function<void(std::size_t first, std::size_t n, std::vector<double>&)>& compute,
    std::ostream& out, std::ostream& err, std::size_t rows);

/// The data files of --data (the working directory's when empty).
DataFiles opticsDataFiles(const CalcOptions& opt);

}  // namespace zarvel
