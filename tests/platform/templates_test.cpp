// The program's templates: captions, sizes, identifiers and the periodic-table layout.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "platform/dialogunits.h"
#include "resources/icon.h"
#include "resources/periodiclayout.h"
#include "resources/templates.h"

namespace zarvel {
namespace {

// Expected values throughout are the window layout of the program's design document,
// copied by hand; all comparisons are exact (integers and strings).

std::vector<int> idsOf(const DialogTemplate& t) {
    // Template order is kept, and every control without an id adds its own kNoId, so comparing the
    // result with a full list catches a moved, lost or extra control.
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
    // Lookup is by exact case: the lower-case spelling must give a null pointer, not the main
    // window.
    EXPECT_EQ(findDialogTemplate("zarvel"), nullptr);
    // Addresses are compared here, so the lookup has to hand out the very object zarvelMenu()
    // returns; an equal copy would fail.
    EXPECT_EQ(findMenuTemplate("ZARVEL_MENU"), &zarvelMenu());
}

TEST(Templates, MainWindowFrameAndControlOrder) {
    const DialogTemplate& t = zarvelTemplate();
    EXPECT_EQ(t.caption, "Zarvel ");
    // The whole style word is compared, so an extra bit fails just as a missing one does. The same
    // holds for the other dialogs' styles below.
    EXPECT_EQ(t.style, kCaption | kSysMenu | kSizingBorder);
    EXPECT_EQ(t.x, kDefaultPosition);
    EXPECT_EQ(t.y, 12);
    EXPECT_EQ(t.width, 297);
    EXPECT_EQ(t.height, 191);
    // Fatal on purpose, because the next line dereferences the pointer.
    ASSERT_NE(t.menu, nullptr);
    EXPECT_EQ(t.menu->name, "ZARVEL_MENU");

    // All 36 controls in template order. The eight kNoId entries are the static labels, whose
    // texts and places MainWindowLabels checks; a control added to the template needs its entry
    // here at the same position.
    const std::vector<int> expected{9201,  9202,  9203,  2,     9210,  9211,  9212,  9213, 9214,
                                    9215,  9216,  9217,  9218,  9220,  9221,  9222,  9223, 9224,
                                    9225,  9200,  9204,  9205,  9206,  9207,  9208,  9209, kNoId,
                                    kNoId, kNoId, kNoId, kNoId, kNoId, kNoId, kNoId, 9230, 9231};
    EXPECT_EQ(idsOf(t), expected);
    EXPECT_EQ(t.find(1), nullptr) << "no control may have id 1: Enter must do nothing";
}

// One expected control: id is what find() is given, and the fields from kind to flags are compared
// one for one. The name becomes the suffix of the test's name, so googletest needs it unique and
// made of letters, digits and underscores only.
struct ControlCase {
    const char* name;
    int id;
    ControlKind kind;
    const char* text;
    DuRect rect;
    unsigned flags;
};

class MainWindowControl : public ::testing::TestWithParam<ControlCase> {};

// Finds the control by id and compares it field by field. Only the null check is fatal, so one run
// reports every differing field of a control.
TEST_P(MainWindowControl, MatchesLayout) {
    const ControlCase& c = GetParam();
    const ControlTemplate* ct = zarvelTemplate().find(c.id);
    ASSERT_NE(ct, nullptr);
    EXPECT_EQ(ct->kind, c.kind);
    EXPECT_EQ(ct->text, c.text);
    EXPECT_EQ(ct->rect, c.rect);
    // Equality of the whole flag word: the 0 expected for the scroll bars also says that they have
    // no tab stop and no border.
    EXPECT_EQ(ct->flags, c.flags);
}

using K = ControlKind;
// The two runs of like buttons are sampled, not listed in full. The 9210 column steps by 11 units,
// so 9215 lies at 31 + 5 * 11 = 86 and 9218 at 31 + 8 * 11 = 119; the 9220 row steps by 14, so
// 9225 lies at 49 + 5 * 14 = 119. In both runs the first button has kGroup and the later samples
// do not. Buttons left out here are checked by id and order only.
INSTANTIATE_TEST_SUITE_P(
    Zarvel, MainWindowControl,
    ::testing::Values(
        ControlCase{"New", 9201, K::PushButton, "New", {270, 4, 22, 12}, kTabStop},
        ControlCase{"WaveEdit", 9202, K::Edit, "", {67, 149, 36, 12}, kTabStop | kBorder},
        ControlCase{"EnergyEdit", 9203, K::Edit, "", {67, 160, 36, 11}, kTabStop | kBorder},
        ControlCase{"Done", 2, K::PushButton, "Done", {16, 173, 24, 12}, kTabStop},
        ControlCase{"KaCr", 9210, K::PushButton, "Cr", {4, 31, 15, 12}, kTabStop | kGroup},
        ControlCase{"KaCu", 9215, K::PushButton, "Cu", {4, 86, 15, 12}, kTabStop},
        ControlCase{"KaAg", 9218, K::PushButton, "Ag", {4, 119, 15, 12}, kTabStop},
        ControlCase{"Elem0", 9220, K::PushButton, "", {49, 4, 15, 12}, kTabStop | kGroup | kHidden},
        ControlCase{"Elem5", 9225, K::PushButton, "", {119, 4, 15, 12}, kTabStop | kHidden},
        ControlCase{"Plot", 9200, K::BlackFrame, " ", {22, 16, 270, 131}, kBorder},
        ControlCase{"WaveBar", 9204, K::HScrollBar, "", {103, 151, 189, 9}, 0},
        ControlCase{"EnergyBar", 9205, K::HScrollBar, "", {103, 160, 189, 9}, 0},
        ControlCase{"FP", 9206, K::Edit, "", {136, 176, 33, 12}, 0},
        ControlCase{"FPP", 9207, K::Edit, "", {190, 176, 33, 12}, 0},
        ControlCase{"Mu", 9208, K::Edit, "", {244, 176, 33, 12}, 0},
        ControlCase{"Symbol", 9209, K::Edit, "", {100, 176, 16, 12}, 0},
        ControlCase{"Delete", 9230, K::PushButton, "Delete", {246, 4, 24, 12}, kHidden},
        ControlCase{"PlotReal", 9231, K::PushButton, "Plot", {222, 4, 24, 12}, kHidden}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Templates, MainWindowLabels) {
    // The labels all share kNoId, so an id cannot tell them apart; they are collected in template
    // order and compared as one list of text and rectangle.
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

TEST(Templates, MenuHasZarvelAndRightAlignedHelp) {
    const MenuTemplate& m = zarvelMenu();
    // The sizes are asserted before any indexing, here and for the item lists below, so a shorter
    // menu stops the test instead of reading past the end.
    ASSERT_EQ(m.popups.size(), 2u);
    EXPECT_EQ(m.popups[0].text, "Zarvel");
    EXPECT_FALSE(m.popups[0].rightAligned);
    ASSERT_EQ(m.popups[0].items.size(), 1u);
    EXPECT_EQ(m.popups[0].items[0].text, "Exit");
    // Exit has the same number as the main window's Done button, id 2, so code that goes by the
    // number alone sees one command from either.
    EXPECT_EQ(m.popups[0].items[0].command, 2);

    const MenuItem& help = m.popups[1];
    EXPECT_EQ(help.text, "Help");
    EXPECT_TRUE(help.rightAligned);
    ASSERT_EQ(help.items.size(), 5u);
    const std::vector<std::pair<std::string, int>> expected{{"&Index", 901},
                                                            {"&Keyboard", 902},
                                                            {"Using &Help", 905},
                                                            {"", 0},
                                                            {"About Zarvel for Windows", 9299}};
    // Index 3 is the separator, the entry with empty text and command 0; the other four must not
    // be marked as separators.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(help.items[i].text, expected[i].first);
        EXPECT_EQ(help.items[i].command, expected[i].second);
        EXPECT_EQ(help.items[i].separator, i == 3);
    }
}

TEST(Templates, AboutBox) {
    const DialogTemplate& t = aboutTemplate();
    EXPECT_EQ(t.caption, "About Zarvel");
    EXPECT_EQ(t.style, kCaption | kModalFrame);
    // The parentheses around each DuRect are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside would otherwise split the macro's arguments.
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{20, 20, 142, 83}));
    EXPECT_EQ(idsOf(t), (std::vector<int>{103, 104, 105, 1}));
    const ControlTemplate& text = *t.find(103);
    EXPECT_EQ(text.kind, ControlKind::StaticCenter);
    EXPECT_EQ(text.rect, (DuRect{14, 8, 115, 25}));
    // The text is searched for its parts rather than compared whole, which leaves line breaks and
    // spacing between the parts free.
    for (const char* part :
         {"Zarvel", "for Windows", "1.0", "real and anomalous", "x-ray dispersion coefficients"})
        EXPECT_NE(text.text.find(part), std::string::npos) << part;
    EXPECT_EQ(t.find(104)->rect, (DuRect{36, 39, 71, 10}));
    EXPECT_EQ(t.find(105)->rect, (DuRect{36, 50, 70, 10}));
    EXPECT_EQ(t.find(104)->kind, ControlKind::StaticCenter);
    EXPECT_EQ(t.find(1)->text, "&OK");
    EXPECT_EQ(t.find(1)->rect, (DuRect{53, 62, 38, 15}));
}

TEST(Templates, DeleteDialog) {
    const DialogTemplate& t = delElemTemplate();
    EXPECT_EQ(t.caption, "Delete Element");
    EXPECT_EQ(t.style, kCaption | kSysMenu | kModalFrame);
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{20, 20, 132, 53}));
    EXPECT_EQ(t.controls.front().text, "Select element to be deleted");
    EXPECT_EQ(t.controls.front().rect, (DuRect{18, 3, 96, 8}));
    const ControlTemplate& cancel = *t.find(2);
    EXPECT_EQ(cancel.text, "Cancel");
    EXPECT_EQ(cancel.rect, (DuRect{48, 32, 36, 14}));
    // Six placeholders with ids 100 to 105, as many as the main window has element buttons (9220
    // to 9225). For i = 5 the rectangle starts at 12 + 18 * 5 = 102 units, which is pixel 204 = 24
    // + 36 * 5.
    for (int i = 0; i < 6; ++i) {
        const ControlTemplate* p = t.find(100 + i);
        ASSERT_NE(p, nullptr);
        // Only the hidden bit is tested, so other flags on a placeholder do not matter here.
        EXPECT_TRUE(p->flags & kHidden);
        EXPECT_EQ(p->text, "");
        EXPECT_EQ(p->rect, (DuRect{12 + 18 * i, 13, 18, 12}));
        // The run-time buttons at 24 + 36 i, 26 (36 x 24 pixels) cover the placeholders.
        EXPECT_EQ(duToPixels(p->rect), QRect(24 + 36 * i, 26, 36, 24));
    }
}

TEST(Templates, RealPartPlotDialog) {
    const DialogTemplate& t = realPlotTemplate();
    EXPECT_EQ(t.caption, "Real Part of Scattering Factors");
    EXPECT_EQ(t.style, kCaption | kSysMenu | kModalFrame);
    EXPECT_EQ((DuRect{t.x, t.y, t.width, t.height}), (DuRect{30, 36, 263, 156}));
    EXPECT_EQ(idsOf(t), (std::vector<int>{9300, 1}));
    EXPECT_EQ(t.find(9300)->kind, ControlKind::BlackFrame);
    EXPECT_EQ(t.find(9300)->flags, kBorder | kGroup);
    // Checked in pixels because the plot draws in pixels: the width of 468 is the number of points
    // in each real-part curve, one per column, and the height of 266 is two more than the 264 rows
    // those curves are scaled over.
    EXPECT_EQ(duToPixels(t.find(9300)->rect), QRect(44, 12, 468, 266));
    EXPECT_EQ(t.find(1)->text, "Done");
    EXPECT_EQ(t.find(1)->rect, (DuRect{0, 144, 24, 12}));
}

// Covers both overloads, the single length and the rectangle. In a rectangle the position is
// doubled as well as the size: 22, 16 becomes 44, 32.
TEST(DialogUnits, TwoPixelsEachWay) {
    EXPECT_EQ(duToPixels(297), 594);
    EXPECT_EQ(duToPixels(DuRect{22, 16, 270, 131}), QRect(44, 32, 540, 262));
}

TEST(Icon, Is32By32WithAtMostSixteenColours) {
    const QImage img = zarvelIconImage();
    // Fatal, since the loops below read pixels at fixed coordinates up to 31, 31.
    ASSERT_EQ(img.size(), QSize(32, 32));
    // A QRgb includes alpha, so pixels that differ only in transparency count as separate colours
    // towards the sixteen.
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) colours.insert(img.pixel(x, y));
    EXPECT_LE(colours.size(), 16u);
    // The lower bound catches an icon that came out blank or in two colours, which the upper bound
    // alone would accept.
    EXPECT_GT(colours.size(), 2u);
    EXPECT_FALSE(zarvelIcon().isNull());
}

// ---- periodic table ----

// The table's rows walked independently of periodicCell: groups filled per period, left
// to right in order of Z, and the two f-block rows of 14.
struct Row {
    int period;
    std::vector<int> groups;
};

// Both ends are included: range(13, 18) gives six groups. If a is greater than b the result is
// empty.
std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

// Builds the expected rectangles by walking the table in order of Z, then holds both the computed
// places and the template's buttons against them, so an error in the formula cannot confirm
// itself.
TEST(PeriodicTable, EveryElementButtonFromPeriodAndGroup) {
    // Indexed by Z itself, hence the extra slot; slot 0 is never filled or compared.
    std::vector<DuRect> expected(kTableMaxZ + 1);
    // The next Z to be placed. Both lambdas below capture it by reference and advance it, so the
    // order of their calls is what assigns each place to an element; swapping two calls shifts
    // everything between them.
    int z = 1;
    auto place = [&](int period, int group) {
        // Group 1 starts at x = 5 and period 1 at y = 13. Iron, in period 4 and group 8, gets 5 +
        // 12 * 7 = 89 and 13 + 10 * 3 = 43.
        expected[z++] = DuRect{5 + 12 * (group - 1), 13 + 10 * (period - 1), 12, 10};
    };
    auto fRow = [&](int y) {
        // The f rows start at x = 49 and have no group, so the column comes from k: the last one,
        // k = 13, lies at 49 + 156 = 205.
        for (int k = 0; k < 14; ++k) expected[z++] = DuRect{49 + 12 * k, y, 12, 10};
    };
    place(1, 1), place(1, 18);
    for (int p : {2, 3}) {
        for (int g : {1, 2}) place(p, g);
        for (int g : range(13, 18)) place(p, g);
    }
    for (int p : {4, 5})
        for (int g : range(1, 18)) place(p, g);
    // Groups 1 to 3 take Z 55 to 57, the f row takes 58 to 71, and group 4 resumes at 72. The f
    // row therefore has to be placed between the two group loops. Period 7 repeats this with 87 to
    // 89, 90 to 103 and 104.
    for (int g : {1, 2, 3}) place(6, g);
    fRow(94);
    for (int g : range(4, 18)) place(6, g);
    for (int g : {1, 2, 3}) place(7, g);
    fRow(104);
    place(7, 4);
    // Proves that the walk filled every slot exactly once: 2 + 16 + 36 + 32 + 18 = 104 places
    // leave z at 105.
    ASSERT_EQ(z, kTableMaxZ + 1);

    const DialogTemplate& t = elementsTemplate();
    for (int zz = 1; zz <= kTableMaxZ; ++zz) {
        SCOPED_TRACE(zz);
        EXPECT_EQ(elementButtonRect(periodicCell(zz)), expected[zz]);
        const ControlTemplate* b = t.find(elementButtonId(zz));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->rect, expected[zz]);
        EXPECT_EQ(b->text, elementCaption(zz));
        // Elements 99 to 104 have a button in the template, but it must be both hidden and
        // disabled; up to 98 it must be neither.
        const bool offered = zz <= 98;
        EXPECT_EQ(bool(b->flags & kHidden), !offered);
        EXPECT_EQ(bool(b->flags & kDisabled), !offered);
        // Inside the dialog's 227 x 120 units.
        EXPECT_LE(b->rect.x + b->rect.width, 227);
        // The lowest buttons, those of the second f row, end at 104 + 10 = 114.
        EXPECT_LE(b->rect.y + b->rect.height, 120);
    }
}

struct CellCase {
    const char* name;
    int z;
    // Period, group, then the index within an f row. Outside the f rows the index is -1; inside
    // them the group is 0 and the index runs from 0 to 13.
    PeriodicCell cell;
    DuRect rect;
};

class PeriodicCellCase : public ::testing::TestWithParam<CellCase> {};

TEST_P(PeriodicCellCase, PeriodGroupAndPlace) {
    const CellCase& c = GetParam();
    EXPECT_EQ(periodicCell(c.z), c.cell);
    // Uses the expected cell, not the one just computed, so a wrong cell and a wrong rectangle
    // show up as separate failures.
    EXPECT_EQ(elementButtonRect(c.cell), c.rect);
}

// Written out by hand and concentrated where the sequence of Z jumps: across the gap from H to He,
// into the f rows at Ce and Th, and back out at Hf and Rf. Cf has index 8, hence x = 49 + 12 * 8 =
// 145.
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
    // The prompt at index 0 plus one button for each of the 104 elements, including the hidden
    // ones.
    ASSERT_EQ(t.controls.size(), 105u);
    EXPECT_EQ(t.controls[0].text, "Select element symbol for atom");
    EXPECT_EQ(t.controls[0].rect, (DuRect{39, 5, 129, 8}));
    EXPECT_EQ(t.find(2), nullptr) << "no Cancel: Escape must do nothing";
    EXPECT_EQ(elementCaption(103), "Lw");
    EXPECT_EQ(elementCaption(104), "Rf");
    EXPECT_EQ(elementCaption(26), "Fe");
    // The valid range is 1 to 104; the nearest value on either side must throw rather than give a
    // cell.
    EXPECT_THROW(periodicCell(0), std::out_of_range);
    EXPECT_THROW(periodicCell(105), std::out_of_range);
}

}  // namespace
}  // namespace zarvel
