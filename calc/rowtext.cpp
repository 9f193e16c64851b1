// CSV and JSON rows through formatG and the shortest writer, without a string per field.
#include "calc/rowtext.h"

#include <cmath>
#include <cstring>

#include "calc/numberformat.h"
#include "element/numbertext.h"
#include "export/tableformats.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// The longest shortest text of a double: "-2.2250738585072014e-308".
constexpr std::size_t kMaxShortestChars = 24;
// Room writeShortest writes into directly, without a copy through a buffer of its own.
constexpr std::size_t kShortestRoom = 32;

// Copies a literal without its terminating zero, with the length known at compile time. Neither
// put checks for room: the caller must have reserved it.
template <std::size_t N>
char* put(char* w, const char (&text)[N]) {
    std::memcpy(w, text, N - 1);
    return w + N - 1;
}

char* put(char* w, std::string_view text) {
    std::memcpy(w, text.data(), text.size());
    return w + text.size();
}

// jsonNumber's text at `w`.
char* jsonValue(char* w, double v) {
    // JSON has no infinity or NaN, so these become null.
    if (!std::isfinite(v)) return put(w, "null");
    return writeShortest(w, w + kShortestRoom, v).ptr;
}

// The longest key text of a row, with its separators (", \"mu_photo_barn\": ").
constexpr std::size_t kJsonKeys = 120;
// The fixed text around one form factor, with its separator, takes 26 of the 40 characters.
constexpr std::size_t kJsonFormFactor = 40 + 2 * kMaxShortestChars;

}  // namespace

std::string csvLead(int z, std::string_view symbol) {
    return std::to_string(z) + "," + csvField(symbol) + ",";
}

// Leaves the object open: jsonObject appends the other keys and the closing brace.
std::string jsonLead(int z, std::string_view symbol) {
    return "{\"Z\": " + std::to_string(z) + ", \"symbol\": " + jsonString(symbol);
}

// Room for one line, without the lead: 8 * 33 + 2 = 266 bytes with form factors, 167 without.
// csvLines writes a line per form factor, so each needs this much.
std::size_t csvRoom(bool formFactors) {
    return (formFactors ? 8 : 5) * (kMaxGChars + 1) + 2;
}

// Room for one whole object, without the lead: 302 bytes plus 88 for each form factor. The extra
// kShortestRoom lets the last number be written with its full 32 bytes ahead.
std::size_t jsonRoom(std::size_t formFactors) {
    return 6 + kJsonKeys + 6 * kMaxShortestChars + kShortestRoom + formFactors * kJsonFormFactor;
}

char* csvLines(char* w, std::string_view lead, const RowNumbers& r,
               std::span<const FormFactorValue> formFactors, int precision) {
    char* const start = w;
    w = put(w, lead);
    for (double v : {r.wavelength, r.energy, r.fp, r.fpp}) {
        w = formatG(w, v, precision);
        *w++ = ',';
    }
    w = formatG(w, r.muPhoto, precision);
    if (formFactors.empty()) return put(w, "\r\n");
    // The line so far, repeated before each form factor's three numbers.
    const std::size_t common = static_cast<std::size_t>(w - start);
    for (std::size_t k = 0; k < formFactors.size(); ++k) {
        if (k != 0) {
            // The first line is complete and stays unchanged at start, so its lead and five
            // numbers are copied instead of formatted again. The copy stops before the comma,
            // which is written below for every line.
            std::memmove(w, start, common);
            w += common;
        }
        const FormFactorValue& f = formFactors[k];
        *w++ = ',';
        w = formatG(w, f.sthl, precision);
        *w++ = ',';
        w = formatG(w, f.f0, precision);
        *w++ = ',';
        // Added at full precision and then rounded, so it can differ from the sum of the printed
        // columns: 1.234 + 1.234 at three digits prints 2.47 beside 1.23 and 1.23.
        w = formatG(w, f.f0 + r.fp, precision);
        w = put(w, "\r\n");
    }
    return w;
}

// Takes no precision because numbers are written as their shortest exact text. The comma between
// objects is left to the caller.
char* jsonObject(char* w, std::string_view lead, const RowNumbers& r,
                 std::span<const FormFactorValue> formFactors) {
    w = put(w, "\n    ");
    w = put(w, lead);
    w = put(w, ", \"wavelength_A\": ");
    w = jsonValue(w, r.wavelength);
    w = put(w, ", \"energy_keV\": ");
    w = jsonValue(w, r.energy);
    w = put(w, ", \"fp\": ");
    w = jsonValue(w, r.fp);
    w = put(w, ", \"fpp\": ");
    w = jsonValue(w, r.fpp);
    w = put(w, ", \"mu_photo_barn\": ");
    w = jsonValue(w, r.muPhoto);
    w = put(w, ", \"mu_total_barn\": ");
    w = jsonValue(w, r.muTotal);
    // Without form factors the "f0" key is left out, not written as an empty array.
    if (!formFactors.empty()) {
        w = put(w, ", \"f0\": [");
        for (std::size_t k = 0; k < formFactors.size(); ++k) {
            if (k != 0) w = put(w, ", ");
            w = put(w, "{\"sthl_per_A\": ");
            w = jsonValue(w, formFactors[k].sthl);
            w = put(w, ", \"f0\": ");
            w = jsonValue(w, formFactors[k].f0);
            *w++ = '}';
        }
        *w++ = ']';
    }
    *w++ = '}';
    return w;
}

}  // namespace zarvel
