// zarvel-floor: zarvel-calc's tsv work in its parts, for make bench to tell each part's share.
//
//   zarvel-floor [--part load|kernel|format|write] [--threads N]
//                (--grid | --energy-range FROM:TO:STEP) ELEMENT...
//
// Loads the elements as zarvel-calc does, computes each element's points with the batch
// path itself (fpCalcBatch, the kernel zarvel-calc runs), formats zarvel-calc's tsv rows (the
// same columns and %.6g formatter) and writes them to standard output, in tasks of 2048 rows
// written in order by zarvel-calc's own writer (calc/orderedwriter). --part stops after a
// part: `load` (start-up and loading alone), `kernel` (the values computed, nothing
// formatted), `format` (the text made on the same threads, nothing written) or `write` (the
// whole, the default), so that the differences between the parts' times are the parts.
// It leaves out zarvel-calc's options, messages and broadening: a floor under its tsv.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "calc/numberformat.h"
#include "calc/orderedwriter.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "element/dataindex.h"
#include "tablerequest.h"

namespace {

using namespace zarvel;
using bench::Points;

constexpr std::size_t kTaskRows = 2048;
constexpr int kPrecision = 6;

struct Task {
    std::size_t element, first, last;
};

// Where a run stops: after loading, computing, formatting or writing.
enum class Part { Load, Kernel, Format, Write };

class Rows {
  public:
    Rows(const Points& points, const std::vector<std::unique_ptr<TElement>>& elements)
        : m_points(points), m_elements(elements) {
        // As zarvel-calc does: with several elements the wavelength and energy texts are
        // made once.
        if (elements.size() > 1 && points.count <= 1'000'000) {
            m_pointText.resize(points.count * 2 * (kMaxGChars + 1));
            char* w = m_pointText.data();
            for (std::size_t i = 0; i < points.count; ++i) {
                double wl, kev;
                points.point(i, wl, kev);
                w = formatG(w, wl, kPrecision);
                *w++ = '\t';
                w = formatG(w, kev, kPrecision);
                *w++ = '\t';
                m_pointEnd.push_back(static_cast<std::size_t>(w - m_pointText.data()));
            }
        }
    }

    // The rows of `t` as text in `out` (grown as needed, never shrunk); returns their length.
    std::size_t make(const Task& t, std::string& out, Part part) const {
        const std::size_t n = t.last - t.first;
        double kev[kTaskRows], wl[kTaskRows], fp[kTaskRows], fpp[kTaskRows], mu[kTaskRows];
        for (std::size_t i = 0; i < n; ++i) m_points.point(t.first + i, wl[i], kev[i]);
        const TElement& el = *m_elements[t.element];
        fpCalcBatch(el, std::span<const double>(kev, n), std::span(fp, n), std::span(fpp, n),
                    std::span(mu, n));
        if (part == Part::Kernel) {
            // Nothing is written; the values are kept alive for the compiler by one store.
            out.resize(std::max<std::size_t>(out.size(), 1));
            out[0] = static_cast<char>(fp[0] + fpp[n - 1] + mu[n / 2] > 0);
            return 0;
        }
        char prefix[16];
        const int prefixSize =
            std::snprintf(prefix, sizeof prefix, "%d\t%.*s\t", el.Element.ElZ,
                          static_cast<int>(el.symbol().size()), el.symbol().data());
        const std::size_t room = n * (prefixSize + 5 * (kMaxGChars + 1));
        if (out.size() < room) out.resize(room);
        char* w = out.data();
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(w, prefix, static_cast<std::size_t>(prefixSize));
            w += prefixSize;
            if (m_pointEnd.empty()) {
                for (double v : {wl[i], kev[i]}) {
                    w = formatG(w, v, kPrecision);
                    *w++ = '\t';
                }
            } else {
                const std::size_t p = t.first + i, from = p == 0 ? 0 : m_pointEnd[p - 1];
                std::memcpy(w, m_pointText.data() + from, m_pointEnd[p] - from);
                w += m_pointEnd[p] - from;
            }
            for (double v : {fp[i], fpp[i]}) {
                w = formatG(w, v, kPrecision);
                *w++ = '\t';
            }
            w = formatG(w, mu[i], kPrecision);
            *w++ = '\n';
        }
        return part == Part::Format ? 0 : static_cast<std::size_t>(w - out.data());
    }

  private:
    const Points& m_points;
    const std::vector<std::unique_ptr<TElement>>& m_elements;
    std::string m_pointText;              // "λ\tE\t" of every point, one after another
    std::vector<std::size_t> m_pointEnd;  // end of each point's text in m_pointText
};

int usage() {
    std::fputs(
        "usage: zarvel-floor [--part load|kernel|format|write] [--threads N] "
        "(--grid | --energy-range FROM:TO:STEP) ELEMENT...\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Part part = Part::Write;
    if (argc > 2 && std::string_view(argv[1]) == "--part") {
        const std::string_view name = argv[2];
        if (name == "load")
            part = Part::Load;
        else if (name == "kernel")
            part = Part::Kernel;
        else if (name == "format")
            part = Part::Format;
        else if (name != "write")
            return usage();
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    const auto request = bench::parseTableRequest(argc, argv);
    if (!request) return usage();
    const unsigned threads = request->threads;
    const Points& points = request->points;
    const std::vector<int>& zs = request->atomicNumbers;
    const DataIndex index;
    std::vector<std::unique_ptr<TElement>> elements(zs.size());
    {
        std::vector<std::jthread> pool;
        const unsigned workers = std::min<unsigned>(threads, static_cast<unsigned>(zs.size()));
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                for (std::size_t i = w; i < zs.size(); i += workers)
                    elements[i] = index.load(zs[i]).element;
            });
    }
    for (std::size_t i = 0; i < zs.size(); ++i)
        if (!elements[i]) {
            std::fprintf(stderr, "zarvel-floor: no data for Z = %d\n", zs[i]);
            return 1;
        }
    if (part == Part::Load) return 0;
    std::vector<Task> tasks;
    for (std::size_t e = 0; e < elements.size(); ++e)
        for (std::size_t first = 0; first < points.count; first += kTaskRows)
            tasks.push_back({e, first, std::min(first + kTaskRows, points.count)});
    const Rows rows(points, elements);
    // Written as zarvel-calc writes its rows: in order from the worker threads, to std::cout.
    std::cout << bench::kTableHeader;
    const auto make = [&](std::size_t t, std::string& text) {
        return rows.make(tasks[t], text, part);
    };
    if (!writeInOrder(tasks.size(), static_cast<int>(threads), make, std::cout) ||
        !std::cout.flush()) {
        std::fprintf(stderr, "zarvel-floor: cannot write output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
