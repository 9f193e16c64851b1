// gemmi's CIF reader for the fuzz targets.
#include "cifread.h"

#include <gemmi/cif.hpp>

namespace zarvel::fuzz {

namespace {
// A value as text: quotes and a text field's semicolons taken off, its last line end too.
std::string text(const std::string& raw) {
    std::string s = gemmi::cif::as_string(raw);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}
}  // namespace

CifRead readCif(const std::string& doc, const std::vector<std::string>& loopTags,
                const std::vector<std::string>& tags) {
    CifRead r;
    try {
        gemmi::cif::Document d = gemmi::cif::read_string(doc);
        r.blocks = d.blocks.size();
        if (d.blocks.empty()) return r;
        gemmi::cif::Block& block = d.blocks[0];
        if (!loopTags.empty()) {
            gemmi::cif::Table t = block.find(loopTags);
            for (std::size_t i = 0; t.ok() && i < t.length(); ++i) {
                std::vector<std::string> row;
                for (std::size_t k = 0; k < loopTags.size(); ++k) row.push_back(text(t[i][k]));
                r.rows.push_back(std::move(row));
            }
        }
        for (const std::string& tag : tags) {
            const std::string* v = block.find_value(tag);
            r.values.push_back(v ? std::optional<std::string>(text(*v)) : std::nullopt);
        }
    } catch (const std::exception& e) {
        r.error = e.what();
        if (r.error.empty()) r.error = "parse error";
    }
    return r;
}

}  // namespace zarvel::fuzz
