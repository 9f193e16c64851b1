// The texts of mirrors and multilayers: materials with a density, layers, periods.
#include "optics/mirrortext.h"

#include <cmath>
#include <vector>

#include "element/blanks.h"
#include "element/numbers.h"
#include "optics/layers.h"
#include "optics/opticserror.h"

namespace zarvel {

namespace {

// Turns the typed text of a mirror or multilayer into a Mirror. Both parsers cut the text with
// split, read materials through parseMirrorMaterial and coatings through coating, and report bad
// input as OpticsError. parseMirror fills at most one block with repeat 1, while parseMultilayer
// leaves the building and the checks of period and ratio to periodicMultilayer.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        out.push_back(trimmedBlanks(s.substr(start, at - start)));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// parseReal may yield an infinity or NaN as a value, so finiteness is tested here for every number
// of these texts.
double numberOf(std::string_view text, const char* what) {
    const auto v = parseReal(std::string(text));
    if (!v || !std::isfinite(*v))
        throw OpticsError(std::string(what) + " '" + std::string(text) + "' is not a number");
    return *v;
}

MirrorLayer coating(std::string_view text, double roughnessA) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos)
        throw OpticsError(
            "a coating needs its thickness (Pt:30nm); only the last, the "
            "substrate, has none");
    // parseThickness returns mm and the layer holds nm, hence 1e6: 30nm comes back as 3e-5 mm and
    // is stored as 30.
    return {parseMirrorMaterial(trimmedBlanks(text.substr(0, colon))),
            parseThickness(trimmedBlanks(text.substr(colon + 1))) * 1e6, roughnessA};
}

}  // namespace

Material parseMirrorMaterial(std::string_view text) {
    const std::size_t at = text.find('@');
    // Without an @, at is npos and substr takes the whole text. The density then stays unset, and
    // resolveMaterial refuses a formula that has none.
    MaterialRequest r{std::string(trimmedBlanks(text.substr(0, at))), {}, {}, {}};
    if (at != std::string_view::npos)
        r.density = numberOf(trimmedBlanks(text.substr(at + 1)), "the density");
    return resolveMaterial(r);
}

Mirror parseMirror(std::string_view text, double roughnessA) {
    const auto items = split(text, ',');
    Mirror m;
    m.blocks.push_back({{}, 1});
    for (std::size_t i = 0; i < items.size(); ++i) {
        try {
            // split keeps empty items, so a doubled or trailing comma arrives here and is refused
            // with its number.
            if (items[i].empty()) throw OpticsError("empty");
            if (i + 1 == items.size()) {
                if (items[i].find(':') != std::string_view::npos)
                    throw OpticsError("the substrate, the last, takes no thickness");
                m.substrate = {parseMirrorMaterial(items[i]), 0, roughnessA};
            } else {
                m.blocks[0].layers.push_back(coating(items[i], roughnessA));
            }
        } catch (const OpticsError& e) {
            // Adds the position, counted from 1 at the top with the substrate included, to
            // whatever the item's parsing reported.
            throw OpticsError("layer " + std::to_string(i + 1) + " (" + std::string(items[i]) +
                              "): " + e.what());
        }
    }
    // A lone material is the substrate, which leaves the block empty; a bulk mirror has no blocks.
    if (m.blocks[0].layers.empty()) m.blocks.clear();
    return m;
}

Mirror parseMultilayer(std::string_view text, std::string_view substrate, std::string_view capping,
                       double roughnessA) {
    const auto parts = split(text, ':');
    if (parts.size() != 5)
        throw OpticsError("'" + std::string(text) +
                          "' is no multilayer A:B:PERIOD_NM:GAMMA:N (W:B4C@2.52:2.5:0.5:50)");
    const double n = numberOf(parts[4], "the number of periods");
    // The range is tested on the double, before the cast to int, which is undefined for a value
    // that int cannot hold.
    if (n != std::floor(n) || n < 1 || n > kMaxRepeat)
        throw OpticsError("the number of periods must be a whole number from 1 to " +
                          std::to_string(kMaxRepeat));
    std::optional<MirrorLayer> cap;
    // cap owns the layer and outlives the call below, which takes a pointer and copies the layer
    // into the mirror.
    if (!capping.empty()) cap = coating(capping, roughnessA);
    return periodicMultilayer(parseMirrorMaterial(parts[0]), parseMirrorMaterial(parts[1]),
                              numberOf(parts[2], "the period"), numberOf(parts[3], "the ratio"),
                              static_cast<int>(n), parseMirrorMaterial(substrate), roughnessA,
                              cap ? &*cap : nullptr);
}

}  // namespace zarvel
