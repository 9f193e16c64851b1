// NewOrbitals: reads an element's orbital blocks from XSECT.DAT and converts them.
#include "element/xsect.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "element/datafileerror.h"
#include "element/orbitaltable.h"
#include "element/portablemath.h"
#include "element/textfile.h"
#include "element/units.h"

namespace zarvel {

void FPSort(int N, const Vec11& XP, VecI11& Indx) {
    for (int i = 0; i < N; ++i)
        for (int j = i + 1; j < N; ++j)
            if (XP[Indx[i]] >= XP[Indx[j]]) std::swap(Indx[i], Indx[j]);
}

namespace {

std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Largest magnitude of a value of the file: keV for energies, barns for cross sections,
// electrons for the energy term. Far beyond any physical value, and small enough that every
// product the computation forms from the converted values stays finite.
constexpr double kMaxValue = 1e30;

// Line of each energy and cross-section token of the current block.
struct PairLines {
    int energy[11] = {};
    int xsect[11] = {};
};

// Reads pairs [first, last] of the current block as energy/cross-section tokens, then
// skips the rest of the line. The end of the file before a token is error 106, `atEnd`.
void readPairs(TextFile& f, int first, int last, Vec11& Energy, Vec11& XSect, PairLines& lines,
               const std::string& atEnd) {
    for (int k = first; k <= last; ++k) {
        Energy[k] = f.readReal(atEnd);
        lines.energy[k] = f.tokenLine();
        XSect[k] = f.readReal(atEnd);
        lines.xsect[k] = f.tokenLine();
    }
    f.readln();
}

[[noreturn]] void badValue(const TextFile& f, int line, double v, const std::string& reason) {
    throw DataFileError(kInvalidNumeric, f.name(), line, formatNumber(v), reason);
}

}  // namespace

short readBlockHeader(TextFile& XSectFile) {
    XSectFile.readChars(2);  // the block's symbol, never compared
    return XSectFile.readShort();
}

void skipBlock(TextFile& XSectFile) {
    XSectFile.readln();
    XSectFile.readln();
    XSectFile.readln();
}

bool findBlocks(TextFile& XSectFile, short ElZ) {
    while (!XSectFile.eof()) {
        if (readBlockHeader(XSectFile) == ElZ) return true;
        skipBlock(XSectFile);
    }
    return false;
}

void readBlocks(TextFile& XSectFile, TElement& AnElement) {
    const short ElZ = AnElement.Element.ElZ;
    const std::string atEnd = "file ends inside the block of element " + std::to_string(ElZ);

    OrbRec AnOrbital;  // reused from block to block, so a bad case digit keeps the last one
    Vec11 Energy{}, XSect{};
    VecI11 EInd{};
    PairLines lines;
    short Z = ElZ;
    while (Z == ElZ) {
        std::string OrbInfo(XSectFile.readChars(10));
        OrbInfo.resize(10, ' ');
        double BindEn = XSectFile.readReal(atEnd);
        if (BindEn <= 0) XSectFile.fail(formatNumber(BindEn), "binding energy must be positive");
        if (BindEn > kMaxValue) XSectFile.fail(formatNumber(BindEn), "binding energy too large");
        AnOrbital.BindEn = BindEn;
        AnOrbital.BB = BindEn / C1;
        AnOrbital.OrbName.assign(std::string_view(OrbInfo).substr(3, 6));
        char caseDigit = OrbInfo[9];
        if (caseDigit >= '0' && caseDigit <= '2')
            AnOrbital.IfBe = static_cast<short>(caseDigit - '0');

        readPairs(XSectFile, 0, 2, Energy, XSect, lines, atEnd);
        readPairs(XSectFile, 3, 6, Energy, XSect, lines, atEnd);
        readPairs(XSectFile, 7, 10, Energy, XSect, lines, atEnd);
        for (int k = 0; k < 11; ++k) {
            if (std::fabs(XSect[k]) > kMaxValue) {
                badValue(XSectFile, lines.xsect[k], XSect[k],
                         k == 10 && AnOrbital.IfBe != 0 ? "energy term too large"
                                                        : "cross section too large");
            }
        }

        if (AnOrbital.IfBe != 0) AnElement.Element.ElEterm = XSect[10];
        AnOrbital.Nval = 10;
        AnOrbital.SEdge = 0;
        if (AnOrbital.IfBe == 0) {
            AnOrbital.SEdge = XSect[10] / AU;
            AnOrbital.Nval = 11;
        }
        for (int i = 0; i < AnOrbital.Nval; ++i) EInd[i] = static_cast<short>(i);
        FPSort(AnOrbital.Nval, Energy, EInd);
        for (int i = 0; i < AnOrbital.Nval; ++i) {
            const double e = Energy[EInd[i]];
            // Table energies must be positive: their logarithm is taken.
            if (!(e > 0))
                badValue(XSectFile, lines.energy[EInd[i]], e, "table energy must be positive");
            if (e > kMaxValue)
                badValue(XSectFile, lines.energy[EInd[i]], e, "table energy too large");
            AnOrbital.LEner[i] = portableLog(e);
            const double s = XSect[EInd[i]];
            AnOrbital.LXSec[i] = s > 0 ? portableLog(s) : 0.0;
        }
        // Pairs 6..10 stand at the node energies; each node takes its cross section from the
        // table at its exact energy, so that its term cancels on its pole.
        setNodeCrossSections(AnOrbital);
        AnElement.AddOrbital(AnOrbital);

        Z = readBlockHeader(XSectFile);
    }
}

bool NewOrbitals(TElement& AnElement, const std::filesystem::path& xsectFile) {
    TextFile XSectFile(xsectFile);
    if (!findBlocks(XSectFile, AnElement.Element.ElZ)) return false;
    readBlocks(XSectFile, AnElement);
    return true;
}

}  // namespace zarvel
