// NumPy's .npy format 1.0: the magic, a dict header naming the dtype, the records.
#include "export/npyformat.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "export/tableformats.h"

namespace zarvel {

namespace {

static_assert(std::endian::native == std::endian::little, "records are written as they lie");

constexpr std::string_view kMagic("\x93NUMPY\x01\x00", 8);  // format 1.0
constexpr std::size_t kSymbolChars = 2;                     // '<U2'

char* putDouble(char* w, double v) {
    std::memcpy(w, &v, sizeof v);
    return w + sizeof v;
}

}  // namespace

std::size_t npyRecordSize(bool formFactors) {
    return 4 + 4 * kSymbolChars + 8 * (formFactors ? 8 : 5);
}

std::string npyHeader(std::size_t records, bool formFactors) {
    std::string dict = "{'descr': [";
    for (std::size_t i = 0; i < std::size(kTableColumns); ++i) {
        const std::string_view c = kTableColumns[i];
        const char* type = i == 0 ? "<i4" : i == 1 ? "<U2" : "<f8";
        dict += (i ? ", ('" : "('") + std::string(c) + "', '" + type + "')";
    }
    if (formFactors) dict += ", ('sthl', '<f8'), ('f0', '<f8'), ('f0_plus_fp', '<f8')";
    dict += "], 'fortran_order': False, 'shape': (" + std::to_string(records) + ",), }";
    // The magic, the header's length (two bytes), the dict, blanks and '\n' to 64 bytes.
    const std::size_t unpadded = kMagic.size() + 2 + dict.size() + 1;
    dict.append((64 - unpadded % 64) % 64, ' ');
    dict += '\n';
    const auto length = static_cast<std::uint16_t>(dict.size());
    std::string out(kMagic);
    out += static_cast<char>(length & 0xff);
    out += static_cast<char>(length >> 8);
    return out + dict;
}

char* npyRecord(char* w, int z, std::string_view symbol, double wavelength, double energy,
                double fp, double fpp, double muPhoto, bool formFactors,
                const FormFactorValue* formFactor) {
    const auto z32 = static_cast<std::int32_t>(z);
    std::memcpy(w, &z32, 4);
    w += 4;
    for (std::size_t k = 0; k < kSymbolChars; ++k) {  // ASCII symbols as UTF-32
        const std::uint32_t c = k < symbol.size() ? static_cast<unsigned char>(symbol[k]) : 0;
        std::memcpy(w, &c, 4);
        w += 4;
    }
    for (double v : {wavelength, energy, fp, fpp, muPhoto}) w = putDouble(w, v);
    if (!formFactors) return w;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    w = putDouble(w, formFactor ? formFactor->sthl : nan);
    w = putDouble(w, formFactor ? formFactor->f0 : nan);
    return putDouble(w, formFactor ? formFactor->f0 + fp : nan);
}

std::string writeNpy(std::span<const DispersionRow> rows) {
    const bool formFactors =
        std::any_of(rows.begin(), rows.end(), [](const auto& r) { return !r.formFactors.empty(); });
    std::size_t records = 0;
    for (const DispersionRow& r : rows) records += std::max<std::size_t>(1, r.formFactors.size());
    std::string out = npyHeader(records, formFactors);
    const std::size_t start = out.size();
    out.resize(start + records * npyRecordSize(formFactors));
    char* w = out.data() + start;
    for (const DispersionRow& r : rows) {
        auto record = [&](const FormFactorValue* f) {
            w = npyRecord(w, r.z, r.symbol, r.wavelength, r.energy, r.fp, r.fpp, r.muPhoto,
                          formFactors, f);
        };
        if (r.formFactors.empty()) record(nullptr);
        for (const FormFactorValue& f : r.formFactors) record(&f);
    }
    return out;
}

}  // namespace zarvel
