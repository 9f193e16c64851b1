// zarvel-calc: the same core and data files as the window, as a tab-separated table.
#include "calc/calcrun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "calc/calcbroaden.h"
#include "calc/calcformats.h"
#include "calc/calcmirror.h"
#include "calc/calcmodes.h"
#include "calc/calcreferences.h"
#include "calc/calcwarnings.h"
#include "calc/numberformat.h"
#include "calc/orderedwriter.h"
#include "calc/pointlists.h"
#include "dispersion/batchthreads.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "dispersion/scatfac.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/dataindex.h"
#include "element/dataset.h"
#include "element/symbols.h"
#include "element/version.h"
#include "export/datasource.h"
#include "export/exportformat.h"
#include "export/safewrite.h"
#include "export/tableformats.h"

namespace zarvel {

namespace {

// Loads every element asked for, in the order given, or writes the message of the first one
// (in that order) that fails. The one place that reads the data files: each element reads
// both files, several elements at a time over `threads` threads. An element named more than
// once is loaded once and shared, so that memory grows with the elements, not the arguments.
bool loadElements(const CalcOptions& opt, const DataFiles& files, int threads,
                  CalcElements& elements, std::ostream& err) {
    std::vector<int> distinct;
    for (const int z : opt.atomicNumbers)
        if (std::find(distinct.begin(), distinct.end(), z) == distinct.end()) distinct.push_back(z);
    const std::size_t n = distinct.size();
    std::vector<std::shared_ptr<TElement>> loaded(n);
    std::vector<std::string> errors(n);
    // Both files are read once; every element is then parsed from memory, on any thread.
    const DataIndex index(files);
    auto load = [&](std::size_t i) {
        const int z = distinct[i];
        try {
            ElementLookup found = index.load(z);
            if (!found) {
                errors[i] = missingDataText(found, z);
            } else if (!opt.sthl.empty() && !TElement::FindValSym(found.element->Valences, "  ")) {
                errors[i] = std::string(elementSymbol(z)) + " has no neutral-atom form factor in " +
                            files.atomData.string();
            } else {
                loaded[i] = std::move(found.element);
            }
        } catch (const DataFileError& e) {
            errors[i] = e.runtimeMessage() + " " + e.what();
        }
    };
    const std::size_t workers = std::min<std::size_t>(threads, n);
    if (workers <= 1) {
        for (std::size_t i = 0; i < n; ++i) {
            load(i);
            if (!errors[i].empty()) break;
        }
    } else {
        std::vector<std::jthread> pool;
        for (std::size_t w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                for (std::size_t i = w; i < n; i += workers) load(i);
            });
    }
    for (const auto& e : errors)
        if (!e.empty()) {
            err << "zarvel-calc: " << e << "\n";
            return false;
        }
    elements.clear();
    elements.reserve(opt.atomicNumbers.size());
    for (const int z : opt.atomicNumbers)
        elements.push_back(
            loaded[std::size_t(std::find(distinct.begin(), distinct.end(), z) - distinct.begin())]);
    return true;
}

// Rows of one element at wavelengths [first, last) of the run, as text.
struct Task {
    std::size_t element, first, last;
};

// Rows per task: enough to keep a thread busy for a while, few enough to spread the work.
constexpr std::size_t kTaskRows = 2048;
// Points up to which the wavelength and energy texts are made once for all elements (at
// most 4.3 MB, made on one thread before the rows). Beyond it the tasks format them in
// parallel as fast (10 elements at 10^6 energies: 0.55 s and 20 MiB against 0.60 s and
// 92 MiB kept), so memory stays bounded for every request.
constexpr std::size_t kSharedColumnsMax = 65'536;

// Short texts of the rows are copied in whole chunks of this size, so that the copies need
// no call; source and destination have room for the last chunk.
constexpr std::size_t kChunk = 32;

char* copyChunks(char* to, const char* from, std::size_t n) {
    for (std::size_t i = 0; i < n; i += kChunk) std::memcpy(to + i, from + i, kChunk);
    return to + n;
}

class RowWriter {
  public:
    RowWriter(const CalcOptions& opt, const CalcElements& elements, const CalcReferenceData& refs)
        : m_opt(opt), m_refs(refs) {
        for (const auto& el : elements) {
            std::string prefix =
                std::to_string(el->Element.ElZ) + "\t" + std::string(el->symbol()) + "\t";
            m_prefixSize.push_back(prefix.size());
            prefix.resize(prefix.size() + kChunk);  // room for copyChunks
            m_prefix.push_back(std::move(prefix));
            std::vector<double> f0;
            if (!opt.sthl.empty()) {
                const PValence neutral = TElement::FindValSym(el->Valences, "  ");
                for (double s : opt.sthl) f0.push_back(ScatFac(*neutral, s));
            }
            m_f0.push_back(std::move(f0));
        }
        // The wavelength and energy columns repeat for every element: with several elements
        // (and not too many points) they are formatted once.
        const std::size_t n = opt.points.size();
        if (elements.size() > 1 && n <= kSharedColumnsMax) {
            m_pointEnd.resize(n);
            m_pointText.resize(n * 2 * (kMaxGChars + 1) + kChunk);
            char* w = m_pointText.data();
            for (std::size_t i = 0; i < n; ++i) {
                const CalcPoint point = opt.points[i];
                w = formatG(w, point.wavelength, opt.precision);
                *w++ = '\t';
                w = formatG(w, point.kev, opt.precision);
                *w++ = '\t';
                m_pointEnd[i] = static_cast<std::size_t>(w - m_pointText.data());
            }
        }
    }

    // Computes and formats the rows of `task` at the start of `out` and returns their length;
    // `out` grows as needed and never shrinks, so that a reused one is not cleared again.
    std::size_t rows(const TElement& el, const Task& task, std::string& out) const {
        const std::size_t n = task.last - task.first;
        std::vector<double> wl(n), kev(n), fp(n), fpp(n), mu(n);
        m_opt.points.fill(task.first, n, wl.data(), kev.data());
        fpCalcBatch(el, kev, fp, fpp, mu);
        broadenCalcValues(m_opt, el, kev, fp, fpp, mu);
        std::vector<double> otherFp, otherFpp;
        const TElement* other =
            m_opt.references.empty() ? nullptr : m_refs.other[task.element].get();
        if (other) {
            std::vector<double> otherMu(n);
            otherFp.resize(n);
            otherFpp.resize(n);
            fpCalcBatch(*other, kev, otherFp, otherFpp, otherMu);
            broadenCalcValues(m_opt, *other, kev, otherFp, otherFpp, otherMu);
        }
        const char* prefix = m_prefix[task.element].data();
        const std::size_t prefixSize = m_prefixSize[task.element];
        const std::vector<double>& f0 = m_f0[task.element];
        const int p = m_opt.precision;
        const std::size_t refRoom = referenceColumnsRoom(m_opt);
        const std::size_t perRow = prefixSize + 5 * (kMaxGChars + 1) + refRoom;
        const std::size_t perSthl = 3 * (kMaxGChars + 1) + refRoom;
        const std::size_t rowsPer = std::max<std::size_t>(1, m_opt.sthl.size());
        const std::size_t room = n * rowsPer * (perRow + (f0.empty() ? 0 : perSthl));
        if (out.size() < room) out.resize(room);
        char* w = out.data();
        for (std::size_t i = 0; i < n; ++i) {
            // A row without sin θ/λ goes straight to `out`, else once to `row` and from there
            // after each sin θ/λ.
            char row[512];
            char* const start = f0.empty() ? w : row;
            char* r = copyChunks(start, prefix, prefixSize);
            const std::size_t point = task.first + i;
            if (!m_pointEnd.empty()) {
                const std::size_t from = point == 0 ? 0 : m_pointEnd[point - 1];
                r = copyChunks(r, m_pointText.data() + from, m_pointEnd[point] - from);
            } else {
                r = formatG(r, wl[i], p);
                *r++ = '\t';
                r = formatG(r, kev[i], p);
                *r++ = '\t';
            }
            r = formatG(r, fp[i], p);
            *r++ = '\t';
            r = formatG(r, fpp[i], p);
            *r++ = '\t';
            r = formatG(r, mu[i], p);
            // --references: the tables' columns end every line of the point.
            char refs[kReferenceColumnsMax];
            const char* refsEnd = refs;
            if (!m_opt.references.empty())
                refsEnd = formatReferenceColumns(refs, m_opt, el.Element.ElZ, kev[i], fp[i], fpp[i],
                                                 other ? std::optional(otherFp[i]) : std::nullopt,
                                                 other ? std::optional(otherFpp[i]) : std::nullopt);
            const std::size_t refsSize = static_cast<std::size_t>(refsEnd - refs);
            if (f0.empty()) {
                if (refsSize) std::memcpy(r, refs, refsSize);
                r += refsSize;
                *r++ = '\n';
                w = r;
                continue;
            }
            for (std::size_t k = 0; k < f0.size(); ++k) {
                w = copyChunks(w, row, static_cast<std::size_t>(r - row));
                *w++ = '\t';
                w = formatG(w, m_opt.sthl[k], p);
                *w++ = '\t';
                w = formatG(w, f0[k], p);
                *w++ = '\t';
                w = formatG(w, f0[k] + fp[i], p);
                if (refsSize) std::memcpy(w, refs, refsSize);
                w += refsSize;
                *w++ = '\n';
            }
        }
        return static_cast<std::size_t>(w - out.data());
    }

  private:
    const CalcOptions& m_opt;
    const CalcReferenceData& m_refs;
    std::vector<std::string> m_prefix;  ///< "Z\tsymbol\t" of each element, then kChunk NULs
    std::vector<std::size_t> m_prefixSize;
    std::vector<std::vector<double>> m_f0;
    std::string m_pointText;              ///< "λ\tE\t" of every point, one after another
    std::vector<std::size_t> m_pointEnd;  ///< end of each point's text in m_pointText
};

// Writes `text`; false after a failed write (the stream then holds the failure).
bool put(std::ostream& out, const std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

}  // namespace

int writeFailed(std::ostream& err) {
    const int code = errno;
    err << "zarvel-calc: cannot write output: " << (code != 0 ? std::strerror(code) : "write error")
        << "\n";
    return 1;
}

int runCalc(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    try {
        return calcMode(opt.mode).run(opt, out, err);
    } catch (const NumberFileChanged& e) {  // a long file of points read again
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    }
}

int runTables(const CalcOptions& opt, std::ostream& out, std::ostream& err) {
    const DataFiles files = opt.dataDir.empty() ? DataFiles{} : DataFiles::inFolder(opt.dataDir);
    const int threads = opt.threads > 0 ? opt.threads : static_cast<int>(defaultBatchThreads());
    CalcElements elements;
    if (!loadElements(opt, files, threads, elements, err)) return 1;
    // The warnings of a run that wrote its values, after them.
    if (opt.format != ExportFormat::Tsv) {
        const int status = writeElementFormat(opt, elements, out, err);
        if (status == 0) warnPoints(opt, elements, err);
        return status;
    }

    errno = 0;
    std::string head;
    if (opt.comment) {
        // The set's text as one line, whatever DATASET (or the folder's name) holds.
        const DataSource set = readDataSource(opt.dataDir);
        head = "# data set: " + dataSetText({set.dataSet, set.description, set.revision}) +
               broadeningText(opt) + "\n" + referenceCommentLine(opt);
    }
    head += tableHeader(!opt.sthl.empty());
    head += referenceHeader(opt) + "\n";
    std::vector<Task> tasks;
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (std::size_t first = 0; first < opt.points.size(); first += kTaskRows)
            tasks.push_back({e, first, std::min(first + kTaskRows, opt.points.size())});
    const CalcReferenceData refs = loadReferenceData(opt);
    const RowWriter rows(opt, elements, refs);
    auto make = [&](std::size_t t, std::string& text) {
        return rows.rows(*elements[tasks[t].element], tasks[t], text);
    };
    // Threads sized to the work: a table of a few rows (one wavelength of many elements) is
    // written on this thread, since starting workers for it costs more than its rows.
    const std::size_t rowsTotal = elements.size() * opt.points.size();
    const int writers =
        static_cast<int>(std::min<std::size_t>(threads, (rowsTotal + kTaskRows - 1) / kTaskRows));
    if (!put(out, head) || !writeInOrder(tasks.size(), writers, make, out) || !out.flush())
        return writeFailed(err);
    warnPoints(opt, elements, err);
    return 0;
}

int calcMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::filesystem::path& installedData, std::istream& input) {
    std::string error;
    auto opt = parseCalcOptions(args, error, input);
    if (!opt) {
        err << "zarvel-calc: " << error << "\n";
        return 2;
    }
    namespace fs = std::filesystem;
    if (!opt->convention.empty()) {
        for (const auto& c : kConventions)
            if (opt->convention == c.name) opt->dataDir = installedData / c.subfolder;
        if (installedData.empty() || !fs::exists(DataFiles::inFolder(opt->dataDir).atomData)) {
            err << "zarvel-calc: the data set " << opt->convention << " is not installed"
                << (installedData.empty() ? std::string() : " in " + opt->dataDir.string()) << "\n";
            return 1;
        }
    }
    const DataFiles here;
    if (opt->dataDir.empty() && !installedData.empty() && !fs::exists(here.atomData) &&
        !fs::exists(here.xsect)) {
        const DataFiles installed = DataFiles::inFolder(installedData);
        if (fs::exists(installed.atomData) && fs::exists(installed.xsect))
            opt->dataDir = installedData;
    }
    if (opt->help || opt->version) {
        const DataSource set = readDataSource(opt->dataDir);
        const DataSetInfo info{set.dataSet, set.description, set.revision};
        std::string text = versionText(info);
        if (opt->help) {
            const std::string folder =
                opt->dataDir.empty() ? std::string("the working directory") : opt->dataDir.string();
            // A set named by its folder needs no second mention of it.
            text = calcUsage() + "\nData set in use: " + dataSetText(info);
            if (!set.description.empty()) text += "\n  in " + folder;
            text += "\n";
        }
        errno = 0;
        return put(out, text) && out.flush() ? 0 : writeFailed(err);
    }
    if (std::string why = resolveCrystalBandwidth(*opt); !why.empty()) {
        err << "zarvel-calc: " << why << "\n";
        return 2;
    }
    if (opt->output.empty()) {
        // A binary table on a terminal is noise that can upset it: asked for by mistake.
        if (binaryFormat(opt->format) && &out == &std::cout && isatty(STDOUT_FILENO)) {
            err << "zarvel-calc: --format " << formatName(opt->format)
                << " is binary and is not written to a terminal: give --output FILE or "
                   "redirect standard output\n";
            return 2;
        }
        return runCalc(*opt, out, err);
    }
    // The file is opened before the run, as '>' opens it: what '>' refuses is refused, and
    // a FIFO's reader sees the end of the file even when the run fails. The text streams into
    // its temporary file, renamed over it once the run is complete (nothing is left of a
    // failed run), or into the file itself where it is written in place; no memory holds the
    // text. A failed write of the file is told by its name.
    WholeFileWriter file(opt->output);
    if (!file.status()) {
        err << "zarvel-calc: " << file.status().error << "\n";
        return 1;
    }
    std::ostream text(&file);
    std::ostringstream runErr;
    const int status = runCalc(*opt, text, runErr);
    if (!file.status()) {
        err << "zarvel-calc: " << file.status().error << "\n";
        return 1;
    }
    err << runErr.str();
    if (status != 0) return status;
    if (const WriteResult written = file.commit(); !written) {
        err << "zarvel-calc: " << written.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zarvel
