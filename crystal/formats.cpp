// Writing a crystal result as a summary, SHELXL lines, CIF items, TSV and JSON.
#include "crystal/formats.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "element/symbols.h"
#include "export/refinementformats.h"
#include "export/textformat.h"

namespace zarvel {

namespace {

// Numbers for TSV and the summary, as zarvel-calc writes them.
std::string number(double v) {
    return generalNumber(v, 6);
}

// Numbers with `digits` significant digits and no decimals beyond them: 27699.7 at five
// digits is "27700", 1.21419 is "1.2142".
std::string significant(double v, int digits) {
    return significantFixed(v, digits, 0);
}

std::string symbol(const AtomType& a) {
    return a.symbol();
}

// The wavelength and the energy: the one given as given, the other to six digits.
std::string wavelengthOnly(const CrystalResult& r) {
    return r.given == Given::Wavelength ? shortestNumber(r.wavelength) : number(r.wavelength);
}

std::string energyOnly(const CrystalResult& r) {
    return r.given == Given::Energy ? shortestNumber(r.kev) : number(r.kev);
}

std::string wavelengthText(const CrystalResult& r) {
    return wavelengthOnly(r) + " A (" + energyOnly(r) + " keV)";
}

// Characters, not bytes, of a UTF-8 text: its width in a fixed-width font.
std::size_t width(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> lightElements(const CrystalResult& r) {
    std::vector<std::string> v;
    for (const AtomType& a : r.atoms)
        if (a.fromXraylib) v.push_back(symbol(a));
    return v;
}

std::string joined(const std::vector<std::string>& v, const char* sep) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : sep) + x;
    return s;
}

// The source of one element's f', f'' and cross sections, in a line of its own.
std::string atomSource(const CrystalResult& r, const AtomType& a, const DataSource& source) {
    if (a.fromXraylib)
        return "f' = f'' = 0, " + symbol(a) + " is not in the data set " + source.dataSet +
               "; cross sections " + source.scattering;
    return shortSourceText(source) + ", " + wavelengthOnly(r) + " A; scattering " +
           source.scattering;
}

// The source of f' and f'' alone: CIF's _atom_type_scat_dispersion_source.
std::string dispersionSource(const CrystalResult& r, const AtomType& a, const DataSource& source) {
    if (a.fromXraylib)
        return "f' = f'' = 0, " + symbol(a) + " is not in the data set " + source.dataSet;
    return shortSourceText(source) + ", " + wavelengthOnly(r) + " A";
}

std::string optionalJson(const std::optional<double>& v) {
    return v ? jsonNumber(*v) : "null";
}

std::string optionalNumber(const std::optional<double>& v) {
    return v ? number(*v) : "";
}

std::optional<double> cellCount(const CrystalResult& r, const AtomType& a) {
    if (!r.z) return std::nullopt;
    return a.count * *r.z;
}

}  // namespace

std::optional<CrystalFormat> crystalFormatFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kCrystalFormatNames); ++i)
        if (name == kCrystalFormatNames[i]) return static_cast<CrystalFormat>(i);
    return std::nullopt;
}

std::string crystalText(const CrystalResult& r, CrystalFormat format, const DataSource& source) {
    switch (format) {
        case CrystalFormat::Summary:
            return summaryText(r, source);
        case CrystalFormat::Shelxl:
            return shelxlText(r, source);
        case CrystalFormat::Cif:
            return cifText(r, source);
        case CrystalFormat::Json:
            return jsonText(r, source);
        case CrystalFormat::Tsv:
            return tsvText(r, source);
    }
    return {};
}

std::string summaryText(const CrystalResult& r, const DataSource& source) {
    std::string s;
    auto line = [&s](const std::string& label, const std::string& value) {
        s += label + std::string(width(label) < 20 ? 20 - width(label) : 1, ' ') + value + "\n";
    };
    line("Formula", r.formula.text + "  (" + hillFormulaText(r.formula) + ")");
    line("Wavelength", wavelengthOnly(r) + " \xC3\x85 (" + energyOnly(r) + " keV)");
    line("Molar mass", fixedNumber(r.molarMass, 2) + " g/mol");
    if (r.z) line("Z", std::to_string(*r.z));
    if (r.cellVolume)
        line("Cell volume", fixedNumber(*r.cellVolume, 1) + " \xC3\x85\xC2\xB3" +
                                (r.densityFromCell ? "" : " (from the density and Z)"));
    line("Density", fixedNumber(r.density, 4) + " g/cm\xC2\xB3" +
                        (r.densityFromCell ? " (from the cell)" : " (given)"));
    line("\xCE\xBC/\xCF\x81",
         significant(r.muOverRho, 5) +
             " cm\xC2\xB2/g (total: photo-absorption + coherent + incoherent)");
    line("\xCE\xBC", fixedNumber(r.mu, 4) + " mm\xE2\x81\xBB\xC2\xB9");
    line("Attenuation length", significant(r.attenuationLength, 5) + " \xC2\xB5m");
    if (r.transmission)
        line("Transmission",
             fixedNumber(*r.transmission, 4) + " through " + countText(*r.thicknessMm) + " mm");
    if (r.f000)
        line("F(000)", fixedNumber(*r.f000, 2) + " electrons with dispersion, " +
                           fixedNumber(*r.f000NoDispersion, 2) + " without");
    else
        line("F(000)", "needs Z");

    {
        // The primes are three bytes for one character: two more bytes of field width.
        char head[256];
        std::snprintf(head, sizeof head, "%-8s %-12s %-10s %10s %10s %11s %13s %15s %10s\n",
                      "Element", "per formula", "per cell", "f\xE2\x80\xB2 (e)",
                      "f\xE2\x80\xB3 (e)", "photo (b)", "coherent (b)", "incoherent (b)",
                      "total (b)");
        s += std::string("\n") + head;
    }
    for (const AtomType& a : r.atoms) {
        char buf[256];
        const auto n = cellCount(r, a);
        std::snprintf(
            buf, sizeof buf, "%-8s %-12s %-10s %8s %8s %11s %13s %15s %10s\n", symbol(a).c_str(),
            countText(a.count).c_str(), n ? countText(*n).c_str() : "-",
            fixedNumber(a.fp, 4).c_str(), fixedNumber(a.fpp, 4).c_str(),
            significant(a.barns.photo, 5).c_str(), significant(a.barns.coherent, 5).c_str(),
            significant(a.barns.incoherent, 5).c_str(), significant(a.barns.total(), 5).c_str());
        s += buf;
    }

    s += "\nSources:\n  f\xE2\x80\xB2, f\xE2\x80\xB3, photo-absorption: " + sourceText(source) +
         "; Cromer\xE2\x80\x93Liberman method\n";
    s += "  coherent and incoherent scattering: " + source.scattering + "\n";
    if (const auto light = lightElements(r); !light.empty())
        s += "  " + joined(light, ", ") +
             ": not in the data set; f\xE2\x80\xB2 = f\xE2\x80\xB3 = 0, " +
             "all three cross sections from " + source.scattering + "\n";
    s += "  atomic weights: IUPAC 1999 (through periodictable); N_A = 6.02214076e23 /mol "
         "(CODATA 2018)\n";
    return s;
}

std::string shelxlText(const CrystalResult& r, const DataSource& source) {
    // Each note a REM line of its own, in ASCII and wrapped to SHELXL's line width.
    auto rem = [](const std::string& note) {
        return wrappedLines("REM ", asciiText(note), kShelxlLineWidth);
    };
    std::string s = rem(sourceText(source) + ", " + wavelengthText(r));
    s += rem("These replace SFAC and UNIT of the .ins file (DISP after SFAC, before UNIT)");
    s += rem("DISP mu: total cross section, barns/atom; scattering from " + source.scattering);
    if (const auto light = lightElements(r); !light.empty())
        s += rem(joined(light, " ") + ": f' = f'' = 0, cross sections from " + source.scattering);
    std::vector<std::string> symbols, units;
    for (const AtomType& a : r.atoms) {
        symbols.push_back(symbol(a));
        if (r.z) units.push_back(countText(*cellCount(r, a)));
    }
    s += shelxlInstruction("SFAC", symbols);  // continued past SHELXL's 80 characters
    for (const AtomType& a : r.atoms) s += shelxlDispLine(symbol(a), a.fp, a.fpp, a.barns.total());
    if (r.z) {
        s += shelxlInstruction("UNIT", units);
    } else {
        s += "REM UNIT needs Z\n";
    }
    return s;
}

std::string cifText(const CrystalResult& r, const DataSource& source, CifForm form) {
    // CIF 1.1 is ASCII throughout, its comments too.
    std::string s = form == CifForm::File ? "data_zarvel_crystal\n" : "";
    s += "# " + asciiText(sourceText(source) + ", " + wavelengthText(r)) + "\n";
    s += "# " +
         asciiText(
             "mu: total attenuation (photo-absorption + coherent + incoherent scattering "
             "from " +
             source.scattering + ")") +
         "\n";
    auto item = [&s](const char* name, const std::string& value) {
        std::string n = name;
        s += n + std::string(n.size() < 34 ? 34 - n.size() : 1, ' ') + value + "\n";
    };
    item("_chemical_formula_sum", cifValue(hillFormulaText(r.formula)));
    item("_chemical_formula_weight", fixedNumber(r.molarMass, 2));
    // The cell as given; a volume worked out from a density is no cell measurement.
    if (r.cellVolume && r.densityFromCell) item("_cell_volume", shortestNumber(*r.cellVolume));
    if (r.z) item("_cell_formula_units_Z", std::to_string(*r.z));
    item("_diffrn_radiation_wavelength", wavelengthOnly(r));
    if (r.densityFromCell) {
        item("_exptl_crystal_density_diffrn", fixedNumber(r.density, 4));
    } else {
        item("_exptl_crystal_density_meas", fixedNumber(r.density, 4));
        item("_exptl_crystal_density_method", "?");  // how it was measured: the user's to say
    }
    item("_exptl_absorpt_coefficient_mu", fixedNumber(r.mu, 4));
    if (r.f000) item("_exptl_crystal_F_000", fixedNumber(*r.f000, 2));
    std::vector<CifAtomType> types;
    std::vector<CifCrystalAtomType> more;
    for (const AtomType& a : r.atoms) {
        const auto n = cellCount(r, a);
        types.push_back({symbol(a), a.fp, a.fpp, dispersionSource(r, a, source)});
        // The data set's form-factor fits; H and He, which it does not hold, say '?'.
        more.push_back({symbol(a), n ? countText(*n) : "",
                        a.fromXraylib ? "" : shortSourceText(source) + ", neutral-atom f0 fit"});
    }
    return s + cifAtomTypeLoop(types, more);
}

std::string tsvText(const CrystalResult& r, const DataSource& source) {
    std::string s =
        "wavelength_A\tenergy_keV\tformula_sum\tZ\tsymbol\tatomic_number\tcount_per_formula"
        "\tcount_per_cell\tfp\tfpp\tphoto_barn\tcoherent_barn\tincoherent_barn\ttotal_barn"
        "\tmolar_mass_g_per_mol\tcell_volume_A3\tdensity_g_per_cm3\tdensity_from\tmu_per_mm"
        "\tmu_over_rho_cm2_per_g\tattenuation_length_um\tthickness_mm\ttransmission\tF000"
        "\tF000_no_dispersion\tsource\n";
    for (const AtomType& a : r.atoms) {
        const std::vector<std::string> cells = {wavelengthOnly(r),
                                                energyOnly(r),
                                                hillFormulaText(r.formula),
                                                r.z ? std::to_string(*r.z) : "",
                                                symbol(a),
                                                std::to_string(a.z),
                                                number(a.count),
                                                optionalNumber(cellCount(r, a)),
                                                number(a.fp),
                                                number(a.fpp),
                                                number(a.barns.photo),
                                                number(a.barns.coherent),
                                                number(a.barns.incoherent),
                                                number(a.barns.total()),
                                                number(r.molarMass),
                                                optionalNumber(r.cellVolume),
                                                number(r.density),
                                                r.densityFromCell ? "cell" : "given",
                                                number(r.mu),
                                                number(r.muOverRho),
                                                number(r.attenuationLength),
                                                optionalNumber(r.thicknessMm),
                                                optionalNumber(r.transmission),
                                                optionalNumber(r.f000),
                                                optionalNumber(r.f000NoDispersion),
                                                atomSource(r, a, source)};
        s += joined(cells, "\t") + "\n";
    }
    return s;
}

std::string jsonText(const CrystalResult& r, const DataSource& source) {
    std::string s = "{\n";
    auto field = [&s](const char* key, const std::string& value, bool last = false) {
        s += std::string("  \"") + key + "\": " + value + (last ? "\n" : ",\n");
    };
    field("formula", jsonString(r.formula.text));
    field("formula_sum", jsonString(hillFormulaText(r.formula)));
    field("wavelength_A", jsonNumber(r.wavelength));
    field("energy_keV", jsonNumber(r.kev));
    field("Z", r.z ? std::to_string(*r.z) : "null");
    field("molar_mass_g_per_mol", jsonNumber(r.molarMass));
    field("cell_volume_A3", optionalJson(r.cellVolume));
    field("density_g_per_cm3", jsonNumber(r.density));
    field("density_from", jsonString(r.densityFromCell ? "cell" : "given"));
    field("mu_per_mm", jsonNumber(r.mu));
    field("mu_over_rho_cm2_per_g", jsonNumber(r.muOverRho));
    field("attenuation_length_um", jsonNumber(r.attenuationLength));
    field("thickness_mm", optionalJson(r.thicknessMm));
    field("transmission", optionalJson(r.transmission));
    field("F000", optionalJson(r.f000));
    field("F000_no_dispersion", optionalJson(r.f000NoDispersion));
    std::string atoms = "[";
    for (std::size_t i = 0; i < r.atoms.size(); ++i) {
        const AtomType& a = r.atoms[i];
        atoms += std::string(i ? "," : "") + "\n    {\"symbol\": " + jsonString(symbol(a)) +
                 ", \"atomic_number\": " + std::to_string(a.z) +
                 (a.massNumber ? ", \"mass_number\": " + std::to_string(a.massNumber) : "") +
                 ", \"count_per_formula\": " + jsonNumber(a.count) +
                 ", \"count_per_cell\": " + optionalJson(cellCount(r, a)) +
                 ", \"fp\": " + jsonNumber(a.fp) + ", \"fpp\": " + jsonNumber(a.fpp) +
                 ", \"photo_barn\": " + jsonNumber(a.barns.photo) +
                 ", \"coherent_barn\": " + jsonNumber(a.barns.coherent) +
                 ", \"incoherent_barn\": " + jsonNumber(a.barns.incoherent) +
                 ", \"total_barn\": " + jsonNumber(a.barns.total()) +
                 ", \"source\": " + jsonString(atomSource(r, a, source)) + "}";
    }
    field("atoms", atoms + "\n  ]");
    field("sources",
          "{\"program\": " + jsonString("Zarvel " + zarvelVersion()) +
              ", \"data_set\": " + jsonString(source.dataSet) +
              ", \"data_set_description\": " + jsonString(source.description) +
              ", \"data_set_revision\": " + jsonString(source.revision) +
              ", \"scattering\": " + jsonString(source.scattering) +
              ", \"atomic_weights\": \"IUPAC 1999 (periodictable)\""
              ", \"avogadro\": \"CODATA 2018\"}",
          true);
    return s + "}\n";
}

}  // namespace zarvel
