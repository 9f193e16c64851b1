// Curve objects for the plot tests: small elements, hand-filled tables, recorded paints.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "platform/base/recordingdc.h"
#include "plot/fpelem.h"
#include "plot/kylstate.h"

namespace zarvel::test {

/// An element without orbitals (so f' = −eterm and f'' = 0 at every energy) with one
/// valence of symbol `valSym` and fit `coff`.
inline std::unique_ptr<TElement> makeElement(int z, const Vec9& coff = {},
                                             std::string_view valSym = "  ", double eterm = 0) {
    ElemRec rec;
    rec.ElZ = static_cast<short>(z);
    rec.ElEterm = eterm;
    auto el = std::make_unique<TElement>(rec);
    ValRec v;
    v.ValSym.assign(valSym);
    v.ValCoff = coff;
    el->AddValence(v);
    return el;
}

/// Appends a curve built on `el` whose table is replaced by table(i) (x = f', y = f''),
/// coloured by its position as the main window colours it. Sets IfNewElem.
inline TFPElem& addCurve(KylState& s, std::function<TRPoint(int)> table,
                         std::unique_ptr<TElement> el = makeElement(26)) {
    auto c = std::make_unique<TFPElem>(std::move(el), s.LMin, s.Del, s.IfNewElem);
    if (table)
        for (int i = 0; i < kCurvePoints; ++i) c->FPA[i] = table(i);
    c->Color = curveColor(static_cast<int>(s.Elems.count()));
    s.Elems.append(std::move(c));
    return *s.Elems.last();
}

inline KylState startState() {
    KylState s;
    s.initWavelengths();
    return s;
}

/// Text form of every call of one paint.
using Texts = std::vector<std::string>;

/// One paint of `plot` on a recording device context: its calls as text, its polylines in
/// `polylines`; every pen it created must be deleted again.
template <class Plot>
Texts recordPaint(Plot& plot, std::vector<DcCall>& polylines) {
    RecordingDC dc;
    plot.Paint(dc);
    polylines = dc.callsOf(DcCall::Op::Polyline);
    EXPECT_EQ(dc.livePens(), 0);
    return dc.texts();
}

}  // namespace zarvel::test
