// zarvel-calc's element tables in the other formats, through the export module's writers.
#include "calc/calcformats.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

#include "attenuation/scattering.h"
#include "calc/calcbroaden.h"
#include "calc/calcreferences.h"
#include "calc/calcrun.h"
#include "calc/numberformat.h"
#include "calc/orderedwriter.h"
#include "calc/pointlists.h"
#include "calc/rowtext.h"
#include "dispersion/batchthreads.h"
#include "dispersion/constants.h"
#include "dispersion/fpbatch.h"
#include "dispersion/scatfac.h"
#include "export/exporterror.h"
#include "export/exportformat.h"
#include "export/laue.h"
#include "export/npyformat.h"

namespace zarvel {

namespace {

bool put(std::ostream& out, std::string_view text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

// writeJson's text split around the elements of its "values" array: what comes before the
// first element, the elements ("\n    {...},\n    {...}"), and what follows the last.
struct JsonParts {
    std::string_view head, values, tail;
};

// What follows the last element of writeJson's "values" array.
constexpr std::string_view kJsonClose = "\n  ]\n}\n";

JsonParts splitJson(std::string_view json) {
    constexpr std::string_view open = "\"values\": [", close = kJsonClose;
    const auto start = json.find(open);
    if (start == std::string_view::npos || !json.ends_with(close) ||
        start + open.size() > json.size() - close.size())
        throw std::logic_error("writeJson: no \"values\" array where zarvel-calc expects it");
    const std::size_t first = start + open.size(), last = json.size() - close.size();
    return {json.substr(0, first), json.substr(first, last - first), json.substr(last)};
}

// CSV and JSON with the published tables' columns, piece by piece: each piece written by
// writeFormat, its reference columns added, and joined so that the whole equals one
// writeFormat of every row (one header line; one JSON document).
bool writeReferencePieces(const CalcOptions& opt, const CalcElements& elements,
                          const DataSource& source, std::ostream& out) {
    const CalcReferenceData refs = loadReferenceData(opt);
    const std::size_t n = opt.points.size();
    const bool json = opt.format == ExportFormat::Json;
    if (elements.size() * n <= kFormatPieceRows) {
        std::vector<DispersionRow> rows;
        std::vector<OtherValue> other;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            auto more = calcRows(*elements[e], opt, 0, n, json);
            rows.insert(rows.end(), more.begin(), more.end());
            if (!opt.references.empty()) {
                const auto o = otherValues(refs, e, opt, 0, n);
                other.insert(other.end(), o.begin(), o.end());
            }
        }
        const std::string text = writeFormat(opt.format, rows, source, opt.precision);
        return put(out,
                   opt.references.empty() ? text : withReferenceColumns(opt, text, rows, other));
    }
    // Pieces of kFormatPieceRows rows of each element, made over the run's threads and
    // written in order.
    const std::size_t piecesPer = (n + kFormatPieceRows - 1) / kFormatPieceRows;
    auto make = [&](std::size_t t, std::string& text) {
        const std::size_t e = t / piecesPer, from = (t % piecesPer) * kFormatPieceRows;
        const auto rows =
            calcRows(*elements[e], opt, from, std::min(kFormatPieceRows, n - from), json);
        std::string whole = writeFormat(opt.format, rows, source, opt.precision);
        if (!opt.references.empty())
            whole = withReferenceColumns(opt, whole, rows,
                                         otherValues(refs, e, opt, from, rows.size()));
        std::string_view piece = whole;
        if (json) {
            const JsonParts parts = splitJson(piece);
            text.assign(t == 0 ? parts.head : std::string_view(","));
            text.append(parts.values);
        } else {
            if (t != 0) piece.remove_prefix(piece.find('\n') + 1);  // the header line
            text.assign(piece);
        }
        return text.size();
    };
    const int threads = opt.threads > 0 ? opt.threads : static_cast<int>(defaultBatchThreads());
    if (!writeInOrder(elements.size() * piecesPer, threads, make, out)) return false;
    return !json || put(out, kJsonClose);
}

// CSV and JSON piece by piece, the same bytes as writeFormat of every row at once (one header
// line; one JSON document): the head of the table from writeFormat of the first row, then the
// rows of each piece computed and written straight into its text (rowtext.h), over the run's
// threads and in order.
bool writePieces(const CalcOptions& opt, const CalcElements& elements, const DataSource& source,
                 std::ostream& out) {
    if (!opt.references.empty()) return writeReferencePieces(opt, elements, source, out);
    const std::size_t n = opt.points.size();
    if (n == 0 || elements.empty())
        return put(out, writeFormat(opt.format, {}, source, opt.precision));
    const bool json = opt.format == ExportFormat::Json;
    const std::string first =
        writeFormat(opt.format, calcRows(*elements[0], opt, 0, 1, json), source, opt.precision);
    const std::string head(json ? splitJson(first).head
                                : std::string_view(first).substr(0, first.find('\n') + 1));
    std::vector<std::string> leads;
    std::vector<std::vector<FormFactorValue>> formFactors;
    for (const auto& el : elements) {
        const int z = el->Element.ElZ;
        leads.push_back(json ? jsonLead(z, el->symbol()) : csvLead(z, el->symbol()));
        std::vector<FormFactorValue> f0;
        if (!opt.sthl.empty()) {
            const PValence neutral = TElement::FindValSym(el->Valences, "  ");
            for (double s : opt.sthl) f0.push_back({s, ScatFac(*neutral, s)});
        }
        formFactors.push_back(std::move(f0));
    }
    const std::size_t piecesPer = (n + kFormatPieceRows - 1) / kFormatPieceRows;
    auto make = [&](std::size_t t, std::string& text) {
        const std::size_t e = t / piecesPer, from = (t % piecesPer) * kFormatPieceRows;
        const std::size_t count = std::min(kFormatPieceRows, n - from);
        const TElement& el = *elements[e];
        const std::string symbol(el.symbol());
        std::vector<double> wl(count), kev(count), fp(count), fpp(count), mu(count);
        opt.points.fill(from, count, wl.data(), kev.data());
        fpCalcBatch(el, kev, fp, fpp, mu);
        broadenCalcValues(opt, el, kev, fp, fpp, mu);
        const std::span<const FormFactorValue> f0 = formFactors[e];
        const std::size_t perRow =
            leads[e].size() +
            (json ? jsonRoom(f0.size()) + 1
                  : (leads[e].size() + csvRoom(!f0.empty())) * std::max<std::size_t>(1, f0.size()));
        const std::size_t room = (t == 0 ? head.size() : 0) + count * perRow + kMaxGChars;
        if (text.size() < room) text.resize(room);
        char* w = text.data();
        if (t == 0) {
            std::memcpy(w, head.data(), head.size());
            w += head.size();
        }
        for (std::size_t i = 0; i < count; ++i) {
            RowNumbers r{wl[i], kev[i], fp[i], fpp[i], mu[i], 0};
            if (json) {
                r.muTotal = totalCrossSection(el.Element.ElZ, symbol, kev[i], mu[i]);
                if (t != 0 || i != 0) *w++ = ',';
                w = jsonObject(w, leads[e], r, f0);
            } else {
                w = csvLines(w, leads[e], r, f0, opt.precision);
            }
        }
        return static_cast<std::size_t>(w - text.data());
    };
    const int threads = opt.threads > 0 ? opt.threads : static_cast<int>(defaultBatchThreads());
    if (!writeInOrder(elements.size() * piecesPer, threads, make, out)) return false;
    return !json || put(out, kJsonClose);
}

// Rows per piece of the .npy file: nothing is formatted, so a piece is cheap per row and
// larger pieces keep the threads' hand-overs few.
constexpr std::size_t kNpyPieceRows = 4096;

// The .npy file piece by piece: its header for every record of the run, then the records of
// each piece computed and written straight into its text, over the run's threads and in order.
bool writeNpyPieces(const CalcOptions& opt, const CalcElements& elements, std::ostream& out) {
    const std::size_t n = opt.points.size();
    const bool formFactors = !opt.sthl.empty();
    const std::size_t perRow = std::max<std::size_t>(1, opt.sthl.size());
    if (!put(out, npyHeader(elements.size() * n * perRow, formFactors))) return false;
    std::vector<std::vector<FormFactorValue>> f0s;
    for (const auto& el : elements) {
        std::vector<FormFactorValue> f0;
        if (formFactors) {
            const PValence neutral = TElement::FindValSym(el->Valences, "  ");
            for (double s : opt.sthl) f0.push_back({s, ScatFac(*neutral, s)});
        }
        f0s.push_back(std::move(f0));
    }
    const std::size_t piecesPer = (n + kNpyPieceRows - 1) / kNpyPieceRows;
    auto make = [&](std::size_t t, std::string& text) {
        const std::size_t e = t / piecesPer, from = (t % piecesPer) * kNpyPieceRows;
        const std::size_t count = std::min(kNpyPieceRows, n - from);
        const TElement& el = *elements[e];
        std::vector<double> wl(count), kev(count), fp(count), fpp(count), mu(count);
        opt.points.fill(from, count, wl.data(), kev.data());
        fpCalcBatch(el, kev, fp, fpp, mu);
        broadenCalcValues(opt, el, kev, fp, fpp, mu);
        const std::size_t room = count * perRow * npyRecordSize(formFactors);
        if (text.size() < room) text.resize(room);
        char* w = text.data();
        const int z = el.Element.ElZ;
        const std::string_view symbol = el.symbol();
        for (std::size_t i = 0; i < count; ++i) {
            if (!formFactors)
                w = npyRecord(w, z, symbol, wl[i], kev[i], fp[i], fpp[i], mu[i], false, nullptr);
            for (const FormFactorValue& f : f0s[e])
                w = npyRecord(w, z, symbol, wl[i], kev[i], fp[i], fpp[i], mu[i], true, &f);
        }
        return static_cast<std::size_t>(w - text.data());
    };
    const int threads = opt.threads > 0 ? opt.threads : static_cast<int>(defaultBatchThreads());
    return writeInOrder(elements.size() * piecesPer, threads, make, out);
}

// Throws the AttenuationError of the first row (elements in order, then points) whose total
// cross section the scattering table lacks, as making the rows would, before anything is
// written. The table's energies are one interval: an element with values at the lowest and
// the highest energy of the points has them at every point, and only one without is looked
// at point by point.
void checkTotalCrossSections(const CalcOptions& opt, const CalcElements& elements) {
    const std::size_t n = opt.points.size();
    if (n == 0) return;
    std::vector<double> wl(kFormatPieceRows), kev(kFormatPieceRows);
    auto eachEnergy = [&](auto&& f) {
        for (std::size_t first = 0; first < n; first += kFormatPieceRows) {
            const std::size_t count = std::min(kFormatPieceRows, n - first);
            opt.points.fill(first, count, wl.data(), kev.data());
            for (std::size_t i = 0; i < count; ++i) f(kev[i]);
        }
    };
    double lowest = 0, highest = 0;
    bool seen = false;
    eachEnergy([&](double e) {
        lowest = seen ? std::min(lowest, e) : e;
        highest = seen ? std::max(highest, e) : e;
        seen = true;
    });
    std::vector<int> checked;
    for (const auto& el : elements) {
        const int z = el->Element.ElZ;
        if (std::find(checked.begin(), checked.end(), z) != checked.end()) continue;
        checked.push_back(z);
        const std::string symbol(el->symbol());
        try {
            totalCrossSection(z, symbol, lowest, 0);
            totalCrossSection(z, symbol, highest, 0);
            continue;
        } catch (const AttenuationError&) {
        }
        eachEnergy([&](double e) { totalCrossSection(z, symbol, e, 0); });
    }
}

}  // namespace

std::vector<DispersionRow> calcRows(const TElement& el, const CalcOptions& opt, std::size_t first,
                                    std::size_t count, bool total) {
    const std::size_t n = count;
    std::vector<double> wl(n), kev(n), fp(n), fpp(n), mu(n);
    std::unique_ptr<bool[]> energyGiven(new bool[n]);
    opt.points.fill(first, n, wl.data(), kev.data(), energyGiven.get());
    fpCalcBatch(el, kev, fp, fpp, mu);
    broadenCalcValues(opt, el, kev, fp, fpp, mu);
    std::vector<FormFactorValue> f0;
    if (!opt.sthl.empty()) {
        const PValence neutral = TElement::FindValSym(el.Valences, "  ");
        for (double s : opt.sthl) f0.push_back({s, ScatFac(*neutral, s)});
    }
    std::vector<DispersionRow> rows(n);
    const std::string symbol(el.symbol());
    for (std::size_t i = 0; i < n; ++i) {
        DispersionRow& r = rows[i];
        r.z = el.Element.ElZ;
        r.symbol = symbol;
        r.wavelength = wl[i];
        r.energy = kev[i];
        r.given = energyGiven[i] ? Given::Energy : Given::Wavelength;
        r.fp = fp[i];
        r.fpp = fpp[i];
        r.muPhoto = mu[i];
        if (total) r.muTotal = totalCrossSection(r.z, symbol, kev[i], mu[i]);
        r.formFactors = f0;
    }
    return rows;
}

int writeElementFormat(const CalcOptions& opt, const CalcElements& elements, std::ostream& out,
                       std::ostream& err) {
    const DataSource source = calcDataSource(opt, readDataSource(opt.dataDir));
    errno = 0;
    try {
        if (printsTotalMu(opt.format)) checkTotalCrossSections(opt, elements);
        bool ok = true;
        if (opt.format == ExportFormat::Csv || opt.format == ExportFormat::Json) {
            ok = writePieces(opt, elements, source, out);
        } else if (opt.format == ExportFormat::Npy) {
            ok = writeNpyPieces(opt, elements, out);
        } else if (opt.format == ExportFormat::Laue) {
            std::vector<TElement*> els;
            for (const auto& el : elements) els.push_back(el.get());
            ok = put(out, writeFormat(opt.format, laueRows(els, *opt.laueRange), source));
        } else {
            std::vector<DispersionRow> rows;
            for (const auto& el : elements) {
                auto one = calcRows(*el, opt, 0, opt.points.size(), printsTotalMu(opt.format));
                rows.insert(rows.end(), one.begin(), one.end());
            }
            ok = put(out, writeFormat(opt.format, rows, source));
        }
        if (!ok || !out.flush()) return writeFailed(err);
    } catch (const ExportError& e) {
        err << "zarvel-calc: " << e.what() << "\n";
        return 1;
    } catch (const AttenuationError& e) {
        err << "zarvel-calc: " << e.what() << ", which --format " << formatName(opt.format)
            << " prints\n";
        return 1;
    }
    return 0;
}

}  // namespace zarvel
