// Shared steps of the reader fuzz targets: data files on disk, atomic numbers taken from an
// input, the allowed outcomes of a load and the finiteness of every computed value.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "dispersion/constants.h"
#include "dispersion/fpcalc.h"
#include "dispersion/scatfac.h"
#include "element/atomdata.h"
#include "element/datafileerror.h"
#include "element/dataindex.h"
#include "element/numbers.h"

namespace zarvel::fuzz {

/// Stops the run with a message; libFuzzer reports the input as a finding.
[[noreturn]] inline void finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}

/// A folder of this process for the two data files.
inline const std::filesystem::path& workDir() {
    static const std::filesystem::path dir = [] {
        auto d =
            std::filesystem::temp_directory_path() / ("zarvel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) finding("cannot write " + path.string());
}

/// Number of lines up to the end-of-file byte, counted as the readers count them.
inline int lineCount(std::string_view s) {
    s = s.substr(0, s.find('\x1a'));
    int lines = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            ++lines;
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (s[i] == '\n') {
            ++lines;
        }
    }
    return lines;
}

/// Atomic numbers to load: 26 (the element of the fixed file), then up to three others
/// from 3 to 104, the first token of a line (after `skip` characters) that is one.
inline std::vector<int> atomicNumbers(std::string_view s, std::size_t skip) {
    std::vector<int> zs{26};
    std::size_t pos = 0;
    while (pos < s.size() && zs.size() < 4) {
        std::size_t end = s.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = s.size();
        std::string_view line = s.substr(pos, end - pos);
        line.remove_prefix(std::min(skip, line.size()));
        std::size_t a = line.find_first_not_of(' ');
        if (a != std::string_view::npos) {
            std::size_t b = line.find_first_of(" \t", a);
            auto z = parseShort(line.substr(a, b == std::string_view::npos ? b : b - a));
            if (z && *z >= 3 && *z <= 104 && std::find(zs.begin(), zs.end(), *z) == zs.end())
                zs.push_back(*z);
        }
        pos = end + 1;
    }
    return zs;
}

inline void requireFinite(double v, const char* what, double at) {
    if (!std::isfinite(v))
        finding(std::string(what) + " is " + std::to_string(v) + " at " + std::to_string(at));
}

/// Energies of the check, keV: the window's range from 3.0 to 0.16 Å in 24 steps, a few
/// beyond it as the companion may ask, and each binding energy from 1e-3 to 1e4 keV with
/// points just below and above it.
inline std::vector<double> energies(const TElement& el) {
    std::vector<double> e;
    for (int i = 0; i <= 24; ++i) e.push_back(xkev / (3.0 - i * (3.0 - 0.16) / 24));
    for (double k : {1e-3, 0.1, 1.0, 100.0, 1e3, 1e4}) e.push_back(k);
    std::size_t n = 0;
    for (const auto& o : el.Orbitals) {
        if (++n > 24) break;
        const double b = o->Orbital.BindEn;
        if (!(b >= 1e-3 && b <= 1e4)) continue;
        for (double f : {1.0, 1 - 1e-12, 1 + 1e-12, 1 - 1e-6, 1 + 1e-6}) e.push_back(b * f);
    }
    return e;
}

/// Runs FPCalc over the energies and ScatFac of every valence over sin θ/λ from 0 to
/// sin 80° / 0.16 Å (and one far value), requiring every result to be finite.
inline void checkElement(TElement& el) {
    for (double kev : energies(el)) {
        FPCalc(el, kev);
        requireFinite(el.FP, "FP", kev);
        requireFinite(el.FPP, "FPP", kev);
        requireFinite(el.Mu, "Mu", kev);
        if (el.FPP < 0 || el.Mu < 0) finding("negative FPP or Mu at " + std::to_string(kev));
    }
    for (const auto& v : el.Valences) {
        for (int i = 0; i <= 32; ++i) {
            const double s = i * 6.2 / 32;
            requireFinite(ScatFac(*v, s), "ScatFac", s);
        }
        requireFinite(ScatFac(*v, 1e3), "ScatFac", 1e3);
    }
}

/// Everything a lookup gave, as text: every field of the element with each real in full
/// (hexadecimal), the missing file, or the error with all its fields.
template <class Lookup>
std::string outcome(Lookup&& lookup) {
    std::string s;
    auto real = [&s](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, " %a", v);
        s += buf;
    };
    try {
        ElementLookup found = lookup();
        if (!found)
            return "missing " + std::to_string(int(found.missing)) + " " + found.file.string();
        const ElemRec& r = found.element->Element;
        s = std::string(r.ElSym.view()) + " " + std::to_string(r.ElZ) + " " +
            std::to_string(r.ElDrColor);
        for (double v : {r.ElDSize, r.ElASize, r.ElDrSize, r.ElEterm}) real(v);
        for (const auto& v : found.element->Valences) {
            s += "\nV " + v->Valence.ValSym.str();
            for (double c : v->Valence.ValCoff) real(c);
        }
        for (const auto& i : found.element->Isotopes) {
            s += "\nI " + i->Isotope.IsoSym.str();
            for (double v : {i->Isotope.IsoMass, i->Isotope.IsoBLen}) real(v);
        }
        for (const auto& o : found.element->Orbitals) {
            const OrbRec& b = o->Orbital;
            s += "\nO " + b.OrbName.str() + " " + std::to_string(b.IfBe) + " " +
                 std::to_string(b.Nval);
            for (double v : {b.BindEn, b.SEdge, b.BB}) real(v);
            for (double v : b.XSecIP) real(v);
            for (double v : b.LEner) real(v);
            for (double v : b.LXSec) real(v);
        }
    } catch (const DataFileError& e) {
        s = "error " + std::to_string(e.code()) + " " + e.file() + " " + std::to_string(e.line()) +
            " " + e.text() + " " + e.reason();
    }
    return s;
}

/// Loads each atomic number; a load must give an element, no element, or error 106 of
/// `badFile` on a line of it; the data index must give exactly what lookupElement gives.
inline void loadAll(const std::vector<int>& zs, const DataFiles& files,
                    const std::filesystem::path& badFile, int lines) {
    const DataIndex index(files);
    for (int z : zs) {
        const std::string direct = outcome([&] { return lookupElement(z, files); });
        if (outcome([&] { return index.load(z); }) != direct)
            finding("the data index differs from lookupElement for Z = " + std::to_string(z));
        try {
            auto el = NewElement(z, files);
            if (el) checkElement(*el);
        } catch (const DataFileError& e) {
            if (e.code() != kInvalidNumeric) finding("error code " + std::to_string(e.code()));
            if (e.file() != badFile.string()) finding("error names " + e.file());
            if (e.line() < 1 || e.line() > lines)
                finding("error line " + std::to_string(e.line()) + " of " + std::to_string(lines));
            if (e.reason().empty()) finding("error without a reason");
        }
    }
}

}  // namespace zarvel::fuzz
