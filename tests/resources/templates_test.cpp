// The program's templates: captions, sizes, identifiers, layout rules and the periodic table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/namedrow.h"
#include "resources/controlids.h"
#include "resources/periodiclayout.h"
#include "resources/templates.h"

namespace zarvel {
namespace {

// The expected numbers are the classic windows' layout, written out by hand rather than
// read from resources/templates.cpp: each window's and control's position and size in dialog
// units (2 device pixels each, platform/base/dialogtemplate.h), its style flags, identifier,
// caption and order. All comparisons are exact (integers and strings).

std::vector<int> idsOf(const DialogTemplate& t) {
    std::vector<int> ids;
    for (const auto& c : t.controls) ids.push_back(c.id);
    return ids;
}

TEST(Templates, AllFiveAreFoundByName) {
    for (const char* name : {"ZARVEL", "ZARVEL_ABOUT", "ELEMENTS", "DELELEM", "FREALPLOT"}) {
        const DialogTemplate* t = findDialogTemplate(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->name, name);
    }
    EXPECT_EQ(findDialogTemplate("zarvel"), nullptr);
    EXPECT_EQ(findMenuTemplate("ZARVEL_MENU"), &zarvelMenu());
}

TEST(Templates, MainWindowFrameAndControlOrder) {
    const DialogTemplate& t = zarvelTemplate();
    EXPECT_EQ(t.caption, "Zarvel") << "no trailing blank";
    EXPECT_EQ(t.style, kCaption | kSysMenu | kSizingBorder);
    EXPECT_EQ(t.x, kDefaultPosition);
    EXPECT_EQ(t.y, 12);
    EXPECT_EQ(t.width, 297);
    EXPECT_EQ(t.height, 191);
    ASSERT_NE(t.menu, nullptr);
    EXPECT_EQ(t.menu->name, "ZARVEL_MENU");

    std::vector<int> expected{cm_KylNew, cm_KylLam, cm_KylKV, kIdCancel};
    for (int k = 0; k < kKaButtons; ++k) expected.push_back(kaButtonId(k));
    for (int k = 0; k < kMaxCurves; ++k) expected.push_back(curveButtonId(k));
    for (int id : {kPlotFrameId, cm_KylSLam, cm_KylSKV, cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem})
        expected.push_back(id);
    expected.insert(expected.end(), 8, kNoId);
    expected.push_back(cm_KylDelE);
    expected.push_back(cm_KylPlotF);
    EXPECT_EQ(idsOf(t), expected);
    EXPECT_EQ(t.find(kIdOk), nullptr) << "no control may have id 1: Enter must do nothing";
}

// Dialog units by which two rectangles overlap in the narrower direction; 0 if apart.
int overlap(const DuRect& a, const DuRect& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? std::min(w, h) : 0;
}

class TemplateLayout : public ::testing::TestWithParam<const char*> {};

// Every control lies inside the client area, and no two share more than one dialog unit:
// the stacked Kα buttons and the two entry fields share their one-unit borders, as drawn.
TEST_P(TemplateLayout, ControlsInsideTheClientAreaWithoutOverlap) {
    const DialogTemplate& t = *findDialogTemplate(GetParam());
    for (std::size_t i = 0; i < t.controls.size(); ++i) {
        const ControlTemplate& c = t.controls[i];
        SCOPED_TRACE(c.id);
        EXPECT_GE(c.rect.x, 0);
        EXPECT_GE(c.rect.y, 0);
        EXPECT_GT(c.rect.width, 0);
        EXPECT_GT(c.rect.height, 0);
        EXPECT_LE(c.rect.x + c.rect.width, t.width);
        EXPECT_LE(c.rect.y + c.rect.height, t.height);
        for (std::size_t j = i + 1; j < t.controls.size(); ++j)
            EXPECT_LE(overlap(c.rect, t.controls[j].rect), 1) << "and " << t.controls[j].id;
    }
}

INSTANTIATE_TEST_SUITE_P(All, TemplateLayout,
                         ::testing::Values("ZARVEL", "ZARVEL_ABOUT", "ELEMENTS", "DELELEM",
                                           "FREALPLOT"),
                         [](const auto& info) { return std::string(info.param); });

std::vector<int> tabStops(const DialogTemplate& t) {
    std::vector<int> ids;
    for (const auto& c : t.controls)
        if (c.flags & kTabStop) ids.push_back(c.id);
    return ids;
}

// Tab walks the entries first, then Done, the Kα buttons, the element buttons, the two
// scroll bars and, while there is a curve, Delete and Plot; the display fields are not
// reached with Tab.
TEST(Templates, MainWindowTabOrderAndGroups) {
    const DialogTemplate& t = zarvelTemplate();
    std::vector<int> expected{cm_KylNew, cm_KylLam, cm_KylKV, kIdCancel};
    for (int k = 0; k < kKaButtons; ++k) expected.push_back(kaButtonId(k));
    for (int k = 0; k < kMaxCurves; ++k) expected.push_back(curveButtonId(k));
    expected.push_back(cm_KylSLam);
    expected.push_back(cm_KylSKV);
    expected.push_back(cm_KylDelE);
    expected.push_back(cm_KylPlotF);
    EXPECT_EQ(tabStops(t), expected);
    std::vector<int> groups;
    for (const auto& c : t.controls)
        if (c.flags & kGroup) groups.push_back(c.id);
    EXPECT_EQ(groups, (std::vector<int>{kaButtonId(0), curveButtonId(0)}));
    for (int id : {cm_KylLam, cm_KylKV}) EXPECT_EQ(t.find(id)->flags, kTabStop | kBorder) << id;
    for (int id : {cm_KylFP, cm_KylFPP, cm_KylMu, cm_KylElem}) {
        EXPECT_EQ(t.find(id)->kind, ControlKind::Edit) << id;
        EXPECT_EQ(t.find(id)->flags, 0u) << id;
    }
    for (int k = 0; k < kMaxCurves; ++k) EXPECT_TRUE(t.find(curveButtonId(k))->flags & kHidden);
    for (int id : {cm_KylDelE, cm_KylPlotF}) EXPECT_EQ(t.find(id)->flags, kTabStop | kHidden) << id;
    EXPECT_EQ(t.find(kPlotFrameId)->kind, ControlKind::BlackFrame);
    for (int id : {cm_KylSLam, cm_KylSKV}) {
        EXPECT_EQ(t.find(id)->kind, ControlKind::HScrollBar) << id;
        EXPECT_EQ(t.find(id)->flags, kTabStop) << id;
    }
}

TEST(Templates, MainWindowButtonCaptions) {
    const DialogTemplate& t = zarvelTemplate();
    const std::vector<std::pair<int, std::string>> expected{
        {cm_KylNew, "New"},    {kIdCancel, "Done"},    {kaButtonId(0), "Cr"},
        {kaButtonId(1), "Mn"}, {kaButtonId(2), "Fe"},  {kaButtonId(3), "Co"},
        {kaButtonId(4), "Ni"}, {kaButtonId(5), "Cu"},  {kaButtonId(6), "Zn"},
        {kaButtonId(7), "Mo"}, {kaButtonId(8), "Ag"},  {cm_KylDelE, "Delete"},
        {cm_KylPlotF, "Plot"}, {curveButtonId(0), ""}, {curveButtonId(5), ""}};
    for (const auto& [id, caption] : expected) {
        ASSERT_NE(t.find(id), nullptr) << id;
        EXPECT_EQ(t.find(id)->text, caption) << id;
        EXPECT_NE(t.find(id)->kind, ControlKind::DefPushButton) << id;
    }
}

TEST(Templates, MainWindowLabels) {
    std::vector<std::pair<std::string, DuRect>> labels;
    for (const auto& c : zarvelTemplate().controls)
        if (c.id == kNoId) {
            EXPECT_EQ(c.kind, ControlKind::StaticLeft);
            labels.emplace_back(c.text, c.rect);
        }
    const std::vector<std::pair<std::string, DuRect>> expected{{" Ka", {4, 22, 16, 8}},
                                                               {"Element = ", {64, 176, 36, 8}},
                                                               {"Element:", {16, 5, 33, 8}},
                                                               {"Wavelength, A:", {13, 150, 51, 8}},
                                                               {"Energy, keV:", {13, 160, 42, 8}},
                                                               {"f'  =", {118, 176, 16, 8}},
                                                               {"f''  =", {172, 176, 16, 8}},
                                                               {"mu = ", {226, 176, 16, 8}}};
    EXPECT_EQ(labels, expected);
}

TEST(Templates, MenuHasZarvelToolsAndRightAlignedHelp) {
    const MenuTemplate& m = zarvelMenu();
    ASSERT_EQ(m.popups.size(), 6u);
    EXPECT_EQ(m.popups[0].text, "Zarvel");
    EXPECT_FALSE(m.popups[0].rightAligned);
    ASSERT_EQ(m.popups[0].items.size(), 1u);
    EXPECT_EQ(m.popups[0].items[0].text, "Exit");
    EXPECT_EQ(m.popups[0].items[0].command, kIdCancel);

    const MenuItem& tools = m.popups[4];
    EXPECT_EQ(tools.text, "&Tools");
    EXPECT_FALSE(tools.rightAligned);
    ASSERT_EQ(tools.items.size(), 2u);
    EXPECT_EQ(tools.items[0].text, "&Crystal\xE2\x80\xA6");
    EXPECT_EQ(tools.items[0].command, cm_ToolsCrystal);
    EXPECT_EQ(tools.items[1].text, "&Beam path\xE2\x80\xA6");
    EXPECT_EQ(tools.items[1].command, cm_ToolsBeamPath);

    const MenuItem& help = m.popups[5];
    EXPECT_EQ(help.text, "Help");
    EXPECT_TRUE(help.rightAligned);
    ASSERT_EQ(help.items.size(), 5u);
    const std::vector<std::pair<std::string, int>> expected{{"&Index", cm_HpIndex},
                                                            {"&Keyboard", cm_HpKey},
                                                            {"Using &Help", cm_HpUsing},
                                                            {"", 0},
                                                            {"&About Zarvel", cm_KYLAbout}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(help.items[i].text, expected[i].first);
        EXPECT_EQ(help.items[i].command, expected[i].second);
        EXPECT_EQ(help.items[i].separator, i == 3);
    }
}

struct Item {
    std::string text;
    int command;
    std::string shortcut;
    friend bool operator==(const Item&, const Item&) = default;
};

// File, Edit and View sit between the first popup and Help, with their shortcuts.
TEST(Templates, FileEditAndViewMenus) {
    auto items = [](const MenuItem& popup) {
        std::vector<Item> out;
        for (const MenuItem& i : popup.items) out.push_back({i.text, i.command, i.shortcut});
        return out;
    };
    const MenuTemplate& m = zarvelMenu();
    ASSERT_GE(m.popups.size(), 5u);
    EXPECT_EQ(m.popups[1].text, "&File");
    EXPECT_EQ(items(m.popups[1]), (std::vector<Item>{{"&Export…", cm_FileExport, "Ctrl+S"},
                                                     {"Save plot &image…", cm_FileSaveImage, ""},
                                                     {"", 0, ""},
                                                     {"E&xit", cm_FileExit, "Ctrl+Q"}}));
    EXPECT_EQ(m.popups[2].text, "&Edit");
    EXPECT_EQ(items(m.popups[2]),
              (std::vector<Item>{{"&Copy values", cm_EditCopyValues, "Ctrl+C"},
                                 {"Copy SHELXL &DISP lines", cm_EditCopyDisp, ""},
                                 {"Copy CIF &loop", cm_EditCopyCif, ""}}));
    EXPECT_EQ(m.popups[3].text, "&View");
    EXPECT_EQ(items(m.popups[3]), (std::vector<Item>{{"&Curves…", cm_ViewCurves, "Ctrl+K"}}));
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(m.popups[k].rightAligned);
    // F1 opens Help > Index.
    const MenuItem& help = m.popups.back();
    ASSERT_FALSE(help.items.empty());
    EXPECT_EQ(help.items[0].command, cm_HpIndex);
    EXPECT_EQ(help.items[0].shortcut, "F1");
}

// The window adds the version to the title and the data set in a line of its own when it
// opens the box (the app tests check both); the data set line wraps a long folder path.
TEST(Templates, AboutBox) {
    const DialogTemplate& t = aboutTemplate();
    EXPECT_EQ(t.caption, "About Zarvel");
    EXPECT_EQ(t.style, kCaption | kModalFrame);
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{20, 20, 142, 101}));
    EXPECT_EQ(idsOf(t), (std::vector<int>{kAboutTitleId, kAboutMethodId, kAboutCopyrightId,
                                          kAboutDataSetId, kIdOk}));
    const ControlTemplate& text = *t.find(kAboutTitleId);
    EXPECT_EQ(text.kind, ControlKind::StaticCenter);
    EXPECT_EQ(text.rect, (DuRect{14, 8, 115, 25}));
    EXPECT_EQ(text.text, "Zarvel\ncalculates real and anomalous\nx-ray dispersion coefficients");
    EXPECT_EQ(t.find(kAboutMethodId)->rect, (DuRect{36, 39, 71, 10}));
    EXPECT_EQ(t.find(kAboutCopyrightId)->rect, (DuRect{36, 50, 70, 10}));
    EXPECT_EQ(t.find(kAboutMethodId)->kind, ControlKind::StaticCenter);
    const ControlTemplate& dataSet = *t.find(kAboutDataSetId);
    EXPECT_EQ(dataSet.kind, ControlKind::StaticCenter);
    EXPECT_EQ(dataSet.rect, (DuRect{6, 62, 130, 16})) << "two lines: a long path wraps";
    EXPECT_EQ(t.find(kIdOk)->text, "&OK");
    EXPECT_EQ(t.find(kIdOk)->rect, (DuRect{53, 80, 38, 15}));
}

TEST(Templates, DeleteDialog) {
    const DialogTemplate& t = delElemTemplate();
    EXPECT_EQ(t.caption, "Delete Element");
    EXPECT_EQ(t.style, kCaption | kSysMenu | kModalFrame);
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{20, 20, 132, 53}));
    EXPECT_EQ(t.controls.front().text, "Select element to be deleted");
    EXPECT_EQ(t.controls.front().rect, (DuRect{18, 3, 96, 8}));
    const ControlTemplate& cancel = *t.find(kIdCancel);
    EXPECT_EQ(cancel.text, "Cancel");
    EXPECT_EQ(cancel.rect, (DuRect{48, 32, 36, 14}));
    for (int i = 0; i < kMaxCurves; ++i) {
        const ControlTemplate* p = t.find(deleteButtonId(i));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->flags & kHidden);
        EXPECT_EQ(p->text, "");
        EXPECT_EQ(p->rect, (DuRect{12 + 18 * i, 13, 18, 12}));
        // The run-time buttons at 24 + 36 i, 26 (36 x 24 pixels) cover the placeholders.
        EXPECT_EQ(duToPixels(p->rect.x), 24 + 36 * i);
        EXPECT_EQ(duToPixels(p->rect.y), 26);
        EXPECT_EQ(duToPixels(p->rect.width), 36);
        EXPECT_EQ(duToPixels(p->rect.height), 24);
    }
}

TEST(Templates, RealPartPlotDialog) {
    const DialogTemplate& t = realPlotTemplate();
    EXPECT_EQ(t.caption, "Real Part of Scattering Factors");
    EXPECT_EQ(t.style, kCaption | kSysMenu | kModalFrame);
    // Eight units taller than it was, for the row of the θ scale's values under the frame.
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{30, 36, 263, 164}));
    EXPECT_EQ(idsOf(t), (std::vector<int>{kRealPlotFrameId, kIdOk}));
    EXPECT_EQ(t.find(kRealPlotFrameId)->kind, ControlKind::BlackFrame);
    EXPECT_EQ(t.find(kRealPlotFrameId)->flags, kBorder | kGroup);
    // 468 x 266 pixels: the plot's 466 x 264 inside the one-pixel border.
    EXPECT_EQ(duToPixels(t.find(kRealPlotFrameId)->rect.width), 468);
    EXPECT_EQ(duToPixels(t.find(kRealPlotFrameId)->rect.height), 266);
    EXPECT_EQ(t.find(kIdOk)->text, "Done");
    EXPECT_EQ(t.find(kIdOk)->rect, (DuRect{0, 152, 24, 12}));
}

// ---- periodic table ----

// The table's rows walked independently of periodicCell: groups filled per period, left
// to right in order of Z, and the two f-block rows of 14.
struct Row {
    int period;
    std::vector<int> groups;
};

std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

TEST(PeriodicTable, EveryElementButtonFromPeriodAndGroup) {
    std::vector<DuRect> expected(kMaxAtomicNumber + 1);
    int z = 1;
    auto place = [&](int period, int group) {
        expected[z++] = DuRect{5 + 12 * (group - 1), 13 + 10 * (period - 1), 12, 10};
    };
    auto fRow = [&](int y) {
        for (int k = 0; k < 14; ++k) expected[z++] = DuRect{49 + 12 * k, y, 12, 10};
    };
    place(1, 1), place(1, 18);
    for (int p : {2, 3}) {
        for (int g : {1, 2}) place(p, g);
        for (int g : range(13, 18)) place(p, g);
    }
    for (int p : {4, 5})
        for (int g : range(1, 18)) place(p, g);
    for (int g : {1, 2, 3}) place(6, g);
    fRow(94);
    for (int g : range(4, 18)) place(6, g);
    for (int g : {1, 2, 3}) place(7, g);
    fRow(104);
    place(7, 4);
    ASSERT_EQ(z, kMaxAtomicNumber + 1);

    const DialogTemplate& t = elementsTemplate();
    for (int zz = 1; zz <= kMaxAtomicNumber; ++zz) {
        SCOPED_TRACE(zz);
        EXPECT_EQ(elementButtonRect(periodicCell(zz)), expected[zz]);
        const ControlTemplate* b = t.find(elementButtonId(zz));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->rect, expected[zz]);
        EXPECT_EQ(b->text, elementCaption(zz));
        const bool offered = zz <= 98;
        EXPECT_EQ(bool(b->flags & kHidden), !offered);
        EXPECT_EQ(bool(b->flags & kDisabled), !offered);
        // Inside the dialog's 227 x 120 units.
        EXPECT_LE(b->rect.x + b->rect.width, 227);
        EXPECT_LE(b->rect.y + b->rect.height, 120);
    }
}

struct CellCase {
    const char* name;
    int z;
    PeriodicCell cell;
    DuRect rect;
};

class PeriodicCellCase : public ::testing::TestWithParam<CellCase> {};

TEST_P(PeriodicCellCase, PeriodGroupAndPlace) {
    const CellCase& c = GetParam();
    EXPECT_EQ(periodicCell(c.z), c.cell);
    EXPECT_EQ(elementButtonRect(c.cell), c.rect);
}

INSTANTIATE_TEST_SUITE_P(Anchors, PeriodicCellCase,
                         ::testing::Values(CellCase{"H", 1, {1, 1, -1}, {5, 13, 12, 10}},
                                           CellCase{"He", 2, {1, 18, -1}, {209, 13, 12, 10}},
                                           CellCase{"B", 5, {2, 13, -1}, {149, 23, 12, 10}},
                                           CellCase{"Ar", 18, {3, 18, -1}, {209, 33, 12, 10}},
                                           CellCase{"Fe", 26, {4, 8, -1}, {89, 43, 12, 10}},
                                           CellCase{"La", 57, {6, 3, -1}, {29, 63, 12, 10}},
                                           CellCase{"Ce", 58, {6, 0, 0}, {49, 94, 12, 10}},
                                           CellCase{"Lu", 71, {6, 0, 13}, {205, 94, 12, 10}},
                                           CellCase{"Hf", 72, {6, 4, -1}, {41, 63, 12, 10}},
                                           CellCase{"Ac", 89, {7, 3, -1}, {29, 73, 12, 10}},
                                           CellCase{"Th", 90, {7, 0, 0}, {49, 104, 12, 10}},
                                           CellCase{"Cf", 98, {7, 0, 8}, {145, 104, 12, 10}},
                                           CellCase{"Lw", 103, {7, 0, 13}, {205, 104, 12, 10}},
                                           CellCase{"Rf", 104, {7, 4, -1}, {41, 73, 12, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeriodicTable, DialogFrameCaptionsAndRange) {
    const DialogTemplate& t = elementsTemplate();
    EXPECT_EQ(t.caption, "Periodic Table");
    EXPECT_EQ(t.style, kCaption | kModalFrame);
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{29, 13, 227, 120}));
    ASSERT_EQ(t.controls.size(), 105u);
    EXPECT_EQ(t.controls[0].text, "Select element symbol for atom");
    EXPECT_EQ(t.controls[0].rect, (DuRect{39, 5, 129, 8}));
    EXPECT_EQ(t.find(kIdCancel), nullptr) << "no Cancel button: only an element ends it";
    EXPECT_EQ(elementCaption(103), "Lw");
    EXPECT_EQ(elementCaption(104), "Rf");
    EXPECT_EQ(elementCaption(26), "Fe");
    EXPECT_THROW(periodicCell(0), std::out_of_range);
    EXPECT_THROW(periodicCell(105), std::out_of_range);
}

}  // namespace
}  // namespace zarvel
