// V, L, S (HSV) and S (HSL): the views of the group 比較, at their edges.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "platform/Graphics.h"
#include "views/OtherModels.h"
#include "views/PanelViews.h"
#include "workspace/ChannelPlanes.h"

using namespace ChannelPlanes;

namespace {

struct ModelCase {
    const char* name;
    int r, g, b;
    int v, l;      // HSV's value, HSL's lightness
    int sv, sl;    // the two saturations as the views paint them: floor(S x 255 + 0.5)
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

const ModelCase kModels[] = {
    {"black", 0, 0, 0, 0, 0, 0, 0},                  // S (HSV) 0 for black, S (HSL) 0 where max = min
    {"white", 255, 255, 255, 255, 255, 0, 0},
    {"gray", 128, 128, 128, 128, 128, 0, 0},
    {"red", 255, 0, 0, 255, 128, 255, 255},          // L = 127.5 rounded up
    {"dark red", 1, 0, 0, 1, 1, 255, 255},           // L = 0.5 rounded up; S (HSL) 1 / (255 - 254)
    {"almost white", 255, 255, 254, 255, 255, 1, 255},  // S (HSV) 1/255; S (HSL) 1 / (255 - |509 - 255|) = 1
    {"half", 255, 255, 128, 255, 192, 127, 255},     // S (HSV) 127/255 -> 127; L 191.5 -> 192
    {"pale", 200, 100, 100, 200, 150, 128, 121},     // S (HSV) 127.5 -> 128; S (HSL) 100 / (255 - 45) x 255 = 121.4
    {"mid", 128, 127, 127, 128, 128, 2, 1},          // S (HSV) 1/128 x 255 = 1.99 -> 2; S (HSL) 1/255 -> 1
    {"tie", 170, 169, 169, 170, 170, 2, 1},          // S (HSV) 1/170 x 255 = 1.5 exactly -> 2
};

class OtherModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(OtherModels, ComponentsAndViews)
{
    const ModelCase& c = GetParam();
    EXPECT_EQ(HsvValue(c.r, c.g, c.b), c.v);
    EXPECT_EQ(HslLightness(c.r, c.g, c.b), c.l);
    EXPECT_EQ(Round255(HsvSaturation(c.r, c.g, c.b)), c.sv);
    EXPECT_EQ(Round255(HslSaturation(c.r, c.g, c.b)), c.sl);
    // The views paint them as grays over the whole workspace.
    std::fill_n(&R[0][0], PlaneSamples, std::uint8_t(c.r));
    std::fill_n(&G[0][0], PlaneSamples, std::uint8_t(c.g));
    std::fill_n(&B[0][0], PlaneSamples, std::uint8_t(c.b));
    const std::pair<PanelView, int> views[] = {
        {PanelView::Value, c.v}, {PanelView::Lightness, c.l}, {PanelView::SaturationHsv, c.sv}, {PanelView::SaturationHsl, c.sl}};
    for (const auto& [view, level] : views) {
        TBitmap picture;
        TCanvas canvas(picture, PlaneWidth, PlaneHeight);
        PaintView(canvas, view, TBitmap());
        ASSERT_EQ(picture.Width(), PlaneWidth);
        for (const auto& [x, y] : {std::pair{0, 0}, {422, 383}, {211, 100}})
            EXPECT_EQ(picture.ScanLine(y)[x], PixelOf(level, level, level)) << NameOf(view).word;
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, OtherModels, ::testing::ValuesIn(kModels), CaseName());

// Every 8-bit max and min: the saturations computed on doubles round as
// the exact fractions do, ties included.
TEST(OtherModelsExact, SaturationsRoundAsTheExactFractions)
{
    for (int hi = 0; hi < 256; ++hi)
        for (int lo = 0; lo <= hi; ++lo) {
            const long long diff = hi - lo;
            // floor(diff / den x 255 + 1/2) = floor((510 diff + den) / (2 den)).
            const auto exact = [&](long long den) { return den == 0 ? 0 : static_cast<int>((510 * diff + den) / (2 * den)); };
            const long long hslDen = hi == lo ? 0 : 255 - std::abs(hi + lo - 255);
            ASSERT_EQ(Round255(HsvSaturation(hi, lo, lo)), exact(hi)) << hi << " " << lo;
            ASSERT_EQ(Round255(HslSaturation(hi, lo, lo)), exact(hslDen)) << hi << " " << lo;
        }
}

TEST(OtherModelsTable, WordsAndTheGroup)
{
    EXPECT_EQ(PanelViewOfWord("v"), PanelView::Value);
    EXPECT_EQ(PanelViewOfWord("l"), PanelView::Lightness);
    EXPECT_EQ(PanelViewOfWord("s-hsv"), PanelView::SaturationHsv);
    EXPECT_EQ(PanelViewOfWord("s-hsl"), PanelView::SaturationHsl);
    const std::set<std::string> group = {"v", "l", "s-hsv", "s-hsl"};
    for (const PanelViewName& name : PanelViewNames) {
        EXPECT_EQ(IsComparisonView(name.view), group.count(name.word) == 1) << name.word;
        if (IsComparisonView(name.view)) {
            EXPECT_EQ(name.panel, ViewPanel::Middle);
        }
    }
}

}  // namespace
