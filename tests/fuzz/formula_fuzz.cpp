// Fuzz target: the formula parser. A formula parses or gives a one-line error at a position
// inside it; a parsed one has finite counts within the limits, and its Hill text reads back
// as the same formula.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "crystal/formula.h"
#include "textchecks.h"

namespace {

using zarvel::fuzz::textFinding;

// Characters of UTF-8 text as the parser counts them (every byte but continuation bytes).
int characters(std::string_view s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

void check(std::string_view text) {
    zarvel::Formula f;
    try {
        f = zarvel::parseFormula(text);
    } catch (const zarvel::FormulaError& e) {
        zarvel::fuzz::requireOneLine(e.what(), "formula error");
        if (e.position() < 1 || e.position() > characters(text) + 1)
            textFinding("error position " + std::to_string(e.position()) + " outside the text",
                        text);
        if (e.reason().empty()) textFinding("error without a reason", text);
        return;
    }
    if (f.elements.empty()) textFinding("a formula without elements", text);
    for (const auto& e : f.elements) {
        if (!(std::isfinite(e.count) && e.count >= 0 && e.count <= zarvel::kMaxAtoms))
            textFinding("count " + std::to_string(e.count) + " of Z " + std::to_string(e.z), text);
        if (e.z < 1 || e.z > 118) textFinding("atomic number " + std::to_string(e.z), text);
    }
    // The Hill text reads back with the counts as printed: 15 digits of each.
    const std::string hill = zarvel::hillFormulaText(f);
    zarvel::fuzz::requireOneLine(hill, "Hill formula");
    zarvel::Formula back;
    try {
        back = zarvel::parseFormula(hill);
    } catch (const zarvel::FormulaError& e) {
        textFinding(std::string("Hill text does not parse: ") + e.what(), hill);
    }
    if (back.elements.size() != f.elements.size()) textFinding("Hill text lost an element", hill);
    for (const auto& e : f.elements) {
        // By element and isotope: H, D and T are one atomic number, each its own entry.
        double b = 0;
        for (const auto& o : back.elements)
            if (o.z == e.z && o.massNumber == e.massNumber) b = o.count;
        if (!(std::fabs(b - e.count) <= 1e-14 * e.count + 1e-300))
            textFinding(
                "Hill text reads back " + std::to_string(b) + " for " + std::to_string(e.count),
                hill);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
