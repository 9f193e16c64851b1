// Fuzz target: the table's number formatter against printf's %.*g, for any double (NaN and
// infinities included) at every precision.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/numberformat.h"
#include "textchecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 8 <= size; at += 9) {
        double v;
        std::memcpy(&v, data + at, sizeof v);
        const int first = at + 8 < size ? 1 + data[at + 8] % 17 : 1;
        for (int p = first; p <= (at + 8 < size ? first : 17); ++p) {
            char want[64], got[zarvel::kMaxGChars + 16], viaToChars[zarvel::kMaxGChars + 16];
            std::snprintf(want, sizeof want, "%.*g", p, v);
            const std::string g(got, zarvel::formatG(got, v, p));
            const std::string t(viaToChars, zarvel::formatGToChars(viaToChars, v, p));
            // printf writes NaN's sign and "-nan"; to_chars the same; both are compared whole.
            if (g != want || t != want)
                zarvel::fuzz::textFinding(
                    "formatG " + g + ", to_chars " + t + ", printf " + want + " at precision " +
                        std::to_string(p),
                    std::string_view(reinterpret_cast<const char*>(data + at), 8));
        }
    }
    return 0;
}
