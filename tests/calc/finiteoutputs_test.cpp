// No output prints an infinity or a NaN: every element format of zarvel-calc and every crystal
// format and dialog text, over the corners of every accepted range.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "calc/runcalc.h"
#include "crystal/crystalmodel.h"
#include "crystal/formats.h"
#include "crystal/properties.h"
#include "dispersion/constants.h"
#include "element/atomdata.h"
#include "export/datasource.h"

namespace zarvel {
namespace {

const std::string kData = ZARVEL_DATA_DIR;

// The first word of `text` that names a value that is not finite ("inf", "-nan", "Infinity",
// and JSON's "null" where `nullAllowed` is false); empty when there is none.
std::string nonFiniteWord(const std::string& text, bool nullAllowed) {
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        std::string word;
        while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j])))
            word += char(std::tolower(static_cast<unsigned char>(text[j++])));
        if (word == "inf" || word == "infinity" || word == "nan" ||
            (!nullAllowed && word == "null"))
            return word + " in \"" + text.substr(i > 40 ? i - 40 : 0, 80) + "\"";
        i = j;
    }
    return {};
}

std::string joined(const std::vector<double>& v) {
    std::string s;
    for (double x : v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", x);
        s += (s.empty() ? "" : ",") + std::string(buf);
    }
    return s;
}

// Energies from the lower end of the computation to its upper one, and either side of the
// edges of a light, a middle and a heavy element.
std::vector<double> energies() {
    std::vector<double> e = {0.001, 0.0011,  0.01,   0.1,    0.5,  1,      2,
                             4.9,   8.04778, 12.658, 17.479, 25,   50,     100,
                             200,   500,     800,    1000,   5000, 9999.9, 10000};
    for (int z : {3, 26, 92}) {
        const auto el = NewElement(z, DataFiles::inFolder(kData));
        for (const auto& o : el->Orbitals) {
            const double b = o->Orbital.BindEn;
            if (b >= 0.0011 && b <= 9999)
                for (double f : {1 - 1e-9, 1.0, 1 + 1e-9}) e.push_back(b * f);
        }
    }
    return e;
}

// Every element, 3 to 98, in every format at every energy (one energy a run for the formats
// of one wavelength; LAUE over the window's grid and the ends of the computation).
TEST(FiniteOutputs, EveryElementFormat) {
    std::vector<std::string> elements;
    for (int z = 3; z <= 98; ++z) elements.push_back(std::to_string(z));
    const std::vector<double> all = energies();
    auto check = [&](std::vector<std::string> args, bool nullAllowed) {
        args.insert(args.begin(), {"--data", kData});
        args.insert(args.end(), elements.begin(), elements.end());
        const test::CalcRun r = test::run(args);
        // A value outside xraylib's tables is a message, never a row.
        if (r.status != 0) {
            EXPECT_NE(r.err.find("xraylib"), std::string::npos) << args[3] << ": " << r.err;
            return;
        }
        EXPECT_EQ(nonFiniteWord(r.out, nullAllowed), "") << args[2] << " " << args[3];
    };
    for (const char* f : {"tsv", "csv"}) check({"--format", f, "--energy", joined(all)}, false);
    check({"--format", "tsv", "--sthl", "0,2,6", "--energy", joined(all)}, false);
    for (double e : all) {
        check({"--format", "json", "--sthl", "0,6", "--energy", joined({e})}, false);
        for (const char* f : {"shelxl", "cif", "refmac", "phenix"})
            check({"--format", f, "--energy", joined({e})}, false);
    }
    check({"--format", "laue", "--grid"}, false);
    check({"--format", "laue", "--wavelength-range", "0.002:0.0124:0.001"}, false);
    check({"--format", "laue", "--wavelength-range", "998:999.999:0.5"}, false);
}

bool finite(const CrystalResult& r) {
    std::vector<double> v = {r.kev,       r.wavelength, r.molarMass,        r.density,
                             r.muOverRho, r.mu,         r.attenuationLength};
    for (const auto& o : {r.cellVolume, r.thicknessMm, r.transmission, r.f000, r.f000NoDispersion})
        if (o) v.push_back(*o);
    for (const AtomType& a : r.atoms)
        v.insert(v.end(),
                 {a.count, a.fp, a.fpp, a.barns.photo, a.barns.coherent, a.barns.incoherent});
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// The crystal at the corners of each range, through the calculation and its five formats,
// and through the dialog's model with the same numbers typed.
TEST(FiniteOutputs, EveryCrystalFormatAndDialogText) {
    ElementCache cache(DataFiles::inFolder(kData));
    const DataSource source = readDataSource(kData);
    CrystalModel model(cache, source);
    struct Sample {
        std::optional<int> z;
        std::optional<double> volume, density;
    };
    const Sample samples[] = {{kMinCellZ, kMinCellVolume, {}}, {kMaxCellZ, kMinCellVolume, {}},
                              {kMinCellZ, kMaxCellVolume, {}}, {kMaxCellZ, kMaxCellVolume, {}},
                              {{}, {}, kMinDensity},           {{}, {}, kMaxDensity},
                              {kMaxCellZ, {}, kMinDensity},    {kMinCellZ, {}, kMaxDensity}};
    int computed = 0;
    for (const char* formula :
         {"H", "U", "C12H10FeN2O4", "H0.00001U", "Fe1000000(O1000)1000", "Li0.000001"}) {
        for (double kev : {0.1, 1.0, 7.112, 8.04778, 17.1663, 115.6, 800.0, 1000.0}) {
            for (const Sample& s : samples) {
                for (double t : {kMinThicknessMm, kMaxThicknessMm}) {
                    CrystalInput in;
                    in.formula = parseFormula(formula);
                    in.kev = kev;
                    in.z = s.z;
                    in.cellVolume = s.volume;
                    in.density = s.density;
                    in.thicknessMm = t;
                    const std::string what = std::string(formula) + " at " + std::to_string(kev) +
                                             " keV, Z " + std::to_string(s.z.value_or(0));
                    std::optional<CrystalResult> r;
                    try {
                        r = computeCrystal(in, cache);
                    } catch (const CrystalError& e) {
                        EXPECT_EQ(e.cause(), CrystalError::Cause::Energy)
                            << what << ": " << e.what();
                        continue;
                    }
                    ++computed;
                    EXPECT_TRUE(finite(*r)) << what;
                    for (const CrystalFormat f :
                         {CrystalFormat::Summary, CrystalFormat::Shelxl, CrystalFormat::Cif,
                          CrystalFormat::Json, CrystalFormat::Tsv})
                        EXPECT_EQ(nonFiniteWord(crystalText(*r, f, source), true), "") << what;

                    using Field = CrystalModel::Field;
                    auto text = [](std::optional<double> v) {
                        return v ? joined({*v}) : std::string();
                    };
                    model.setText(Field::Formula, formula);
                    model.setText(Field::Z, s.z ? std::to_string(*s.z) : "");
                    model.setText(Field::CellVolume, text(s.volume));
                    model.setText(Field::Density, text(s.density));
                    model.setText(Field::Thickness, text(t));
                    model.setText(Field::Wavelength, joined({xkev / kev}));
                    EXPECT_TRUE(model.result()) << what << ": " << model.message();
                    for (int o = 0; o < CrystalModel::kOutputs; ++o)
                        EXPECT_EQ(nonFiniteWord(model.output(CrystalModel::Output(o)), true), "")
                            << what;
                }
            }
        }
    }
    EXPECT_GT(computed, 500);
}

}  // namespace
}  // namespace zarvel
