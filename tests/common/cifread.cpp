// gemmi's CIF reader for the tests and the fuzz targets.
#include "cifread.h"

#include <gemmi/cif.hpp>
#include <gemmi/numb.hpp>

namespace zarvel::test {

namespace {
CifValue value(const std::string& raw) {
    return {raw, gemmi::cif::as_string(raw), gemmi::cif::as_number(raw)};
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
                std::vector<CifValue> row;
                for (std::size_t k = 0; k < loopTags.size(); ++k) row.push_back(value(t[i][k]));
                r.rows.push_back(std::move(row));
            }
        }
        for (const std::string& tag : tags)
            if (const std::string* v = block.find_value(tag)) r.values.emplace(tag, value(*v));
    } catch (const std::exception& e) {
        r.error = e.what();
        if (r.error.empty()) r.error = "parse error";
    }
    return r;
}

}  // namespace zarvel::test
