// Tables for spreadsheets and scripts: TSV, CSV and JSON.
#include "export/tableformats.h"

#include <algorithm>
#include <vector>

#include "export/textformat.h"

namespace zarvel {

namespace {

// The table's fields, line by line: the header, then a line per row and sin θ/λ.
std::vector<std::vector<std::string>> tableFields(std::span<const DispersionRow> rows,
                                                  int precision) {
    // One row with form factors widens the whole table, header included, so that each line has the
    // same number of fields.
    const bool formFactors =
        std::any_of(rows.begin(), rows.end(), [](const auto& r) { return !r.formFactors.empty(); });
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> header(std::begin(kTableColumns), std::end(kTableColumns));
    if (formFactors)
        header.insert(header.end(), std::begin(kFormFactorColumns), std::end(kFormFactorColumns));
    lines.push_back(std::move(header));
    auto num = [precision](double v) { return generalNumber(v, precision); };
    for (const DispersionRow& r : rows) {
        // The order here must match kTableColumns, since nothing else ties a value to its heading.
        // The last field, under mu_barn, is muPhoto; muTotal appears only in the JSON.
        const std::vector<std::string> fields = {std::to_string(r.z), r.symbol,  num(r.wavelength),
                                                 num(r.energy),       num(r.fp), num(r.fpp),
                                                 num(r.muPhoto)};
        if (!formFactors) {
            lines.push_back(fields);
            continue;
        }
        // A row without form factors still gets one line in a widened table, padded with empty
        // fields from 7 to 10. The 3 has to equal the length of kFormFactorColumns.
        if (r.formFactors.empty()) {
            lines.push_back(fields);
            lines.back().resize(fields.size() + 3);
        }
        // The row's own fields repeat on a line for each form factor, so a row with four of them
        // gives four lines. f0 + fp is summed at full precision and rounded afterwards, so its
        // last digit can differ from the sum of the two printed values.
        for (const FormFactorValue& f : r.formFactors) {
            lines.push_back(fields);
            lines.back().insert(lines.back().end(), {num(f.sthl), num(f.f0), num(f.f0 + r.fp)});
        }
    }
    return lines;
}

}  // namespace

// Reads the same column arrays as tableFields, so a column added there shows up in both headers.
std::string tableHeader(bool formFactors) {
    std::string head;
    for (std::string_view c : kTableColumns) head.append(head.empty() ? "" : "\t").append(c);
    if (formFactors)
        for (std::string_view c : kFormFactorColumns) head.append("\t").append(c);
    return head;
}

// Fields are joined as they are, without quoting. No rows gives the header line alone.
std::string writeTsv(std::span<const DispersionRow> rows, int precision) {
    std::string out;
    for (const auto& line : tableFields(rows, precision)) {
        // The separator goes before each field but the first, so empty padding still counts: a
        // padded line ends in three tabs.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i) out += '\t';
            out += line[i];
        }
        out += '\n';
    }
    return out;
}

// A quote inside the field is doubled and the whole is wrapped in quotes: a"b becomes "a""b". An
// empty field comes back bare.
std::string csvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string writeCsv(std::span<const DispersionRow> rows, int precision) {
    std::string out;
    for (const auto& line : tableFields(rows, precision)) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i) out += ',';
            out += csvField(line[i]);
        }
        out += "\r\n";
    }
    return out;
}

std::string writeJson(std::span<const DispersionRow> rows, const DataSource& source) {
    std::string out = "{\n";
    out += "  \"program\": \"Zarvel\",\n";
    out += "  \"version\": " + jsonString(zarvelVersion()) + ",\n";
    out += "  \"data_set\": " + jsonString(source.dataSet) + ",\n";
    out += "  \"data_set_description\": " + jsonString(source.description) + ",\n";
    out += "  \"data_set_revision\": " + jsonString(source.revision) + ",\n";
    out += "  \"scattering_cross_sections\": " + jsonString(source.scattering) + ",\n";
    out +=
        "  \"units\": {\"wavelength_A\": \"angstrom\", \"energy_keV\": \"keV\", "
        "\"fp\": \"electrons\", \"fpp\": \"electrons\", "
        "\"mu_photo_barn\": \"barns/atom, photo-absorption\", "
        "\"mu_total_barn\": \"barns/atom, photo-absorption + coherent + incoherent\", "
        "\"sthl_per_A\": \"1/angstrom\", \"f0\": \"electrons\"},\n";
    out += "  \"values\": [";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DispersionRow& r = rows[i];
        // The comma is written ahead of each object after the first, because JSON allows none
        // after the last.
        out += i ? ",\n    {" : "\n    {";
        out += "\"Z\": " + std::to_string(r.z) + ", \"symbol\": " + jsonString(r.symbol) +
               ", \"wavelength_A\": " + jsonNumber(r.wavelength) +
               ", \"energy_keV\": " + jsonNumber(r.energy) + ", \"fp\": " + jsonNumber(r.fp) +
               ", \"fpp\": " + jsonNumber(r.fpp) + ", \"mu_photo_barn\": " + jsonNumber(r.muPhoto) +
               ", \"mu_total_barn\": " + jsonNumber(r.muTotal);
        // The "f0" key is left out when there are no form factors, where the tables pad instead.
        // The sum with fp is not written here.
        if (!r.formFactors.empty()) {
            out += ", \"f0\": [";
            for (std::size_t k = 0; k < r.formFactors.size(); ++k) {
                if (k) out += ", ";
                out += "{\"sthl_per_A\": " + jsonNumber(r.formFactors[k].sthl) +
                       ", \"f0\": " + jsonNumber(r.formFactors[k].f0) + "}";
            }
            out += "]";
        }
        out += "}";
    }
    // With no rows the array closes on the same line, as "values": [].
    out += rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace zarvel
