// zarvel-calc's CSV and JSON rows against export's writers (printf's %.*g, {fmt}'s shortest).
#include "calc/rowtext.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "export/datasource.h"
#include "export/tableformats.h"

namespace zarvel {
namespace {

// Numbers where a %g or shortest layout changes: zeros, the exponent thresholds 1e-5 and
// 10^precision, rounding carries (9.9999995), ties, the ends of the doubles, integers about
// 2^53 and past it, non-finite values (JSON's null).
const std::vector<double> kHard = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.1,
                                   1e-5,
                                   9.99999e-5,
                                   0.0001,
                                   0.00010000005,
                                   999999.5,
                                   999999.4999,
                                   1e6,
                                   9.9999995,
                                   0.125,
                                   2.5,
                                   1e21,
                                   1e22,
                                   1e23,
                                   123456789012345680000.0,
                                   9007199254740993.0,
                                   9007199254740992.0,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   1.7976931348623157e308,
                                   -1.16788e-300,
                                   27699.7,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};

// Rows whose six numbers run over `values` (shifted by one a column so every value meets
// every column), with form factors on every row or none.
std::vector<DispersionRow> rowsOf(const std::vector<double>& values, bool formFactors) {
    std::vector<DispersionRow> rows;
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        DispersionRow r;
        r.z = 26;
        r.symbol = "Fe";
        r.wavelength = values[i];
        r.energy = values[(i + 1) % n];
        r.fp = values[(i + 2) % n];
        r.fpp = values[(i + 3) % n];
        r.muPhoto = values[(i + 4) % n];
        r.muTotal = values[(i + 5) % n];
        if (formFactors)
            r.formFactors = {{values[(i + 6) % n], values[(i + 7) % n]}, {0.5, values[i]}};
        rows.push_back(r);
    }
    return rows;
}

RowNumbers numbers(const DispersionRow& r) {
    return {r.wavelength, r.energy, r.fp, r.fpp, r.muPhoto, r.muTotal};
}

std::string csvText(const std::vector<DispersionRow>& rows, int precision) {
    std::string text = writeCsv(std::span(rows).first(1), precision);
    text.resize(text.find('\n') + 1);  // the header line
    const std::string lead = csvLead(rows[0].z, rows[0].symbol);
    std::vector<char> buf(rows.size() * 3 * (lead.size() + csvRoom(true)) + 64);
    char* w = buf.data();
    for (const auto& r : rows) w = csvLines(w, lead, numbers(r), r.formFactors, precision);
    return text.append(buf.data(), w);
}

std::string jsonText(const std::vector<DispersionRow>& rows, const DataSource& source) {
    std::string text = writeJson(std::span(rows).first(1), source);
    text.resize(text.find("\"values\": [") + 11);
    const std::string lead = jsonLead(rows[0].z, rows[0].symbol);
    std::vector<char> buf(rows.size() * (lead.size() + jsonRoom(2) + 1) + 64);
    char* w = buf.data();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i != 0) *w++ = ',';
        w = jsonObject(w, lead, numbers(rows[i]), rows[i].formFactors);
    }
    return text.append(buf.data(), w) + "\n  ]\n}\n";
}

void expectSameAsExport(const std::vector<double>& values) {
    const DataSource source{"set", "description", "xraylib", "1"};
    for (bool formFactors : {false, true}) {
        const auto rows = rowsOf(values, formFactors);
        for (int p : {1, 2, 6, 10, 15, 17})
            ASSERT_EQ(csvText(rows, p), writeCsv(rows, p)) << "%." << p << "g";
        ASSERT_EQ(jsonText(rows, source), writeJson(rows, source));
    }
}

TEST(RowText, HardValuesAsExportWritesThem) {
    expectSameAsExport(kHard);
}

TEST(RowText, RandomValuesAsExportWritesThem) {
    // Fixed seed: every finite bit pattern alike, values of a table's size (f', mu, keV),
    // and values rounded to a few digits (ties in the last digit printed).
    std::mt19937_64 rng(34);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        double bits;
        do bits = std::bit_cast<double>(rng());
        while (!std::isfinite(bits));
        values.push_back(bits);
        values.push_back(unit(rng) * std::pow(10.0, int(rng() % 12) - 4));
        values.push_back(std::round(unit(rng) * 1e7) / 1e4);
    }
    expectSameAsExport(values);
}

}  // namespace
}  // namespace zarvel
