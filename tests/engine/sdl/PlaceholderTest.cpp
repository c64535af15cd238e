#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/backends/sdl/Placeholder.h"
#include "engine/backends/sdl/SynthClip.h"

namespace engine {
namespace {

TEST(PlaceholderTest, LabelNamesBankAndIndex) {
    // The label is the bank's first letter and the index; the pose number is left out, so Chara2
    // at index 3 gives C3 and not C23.
    EXPECT_EQ(placeholderArt({"Common", 3}).label, "C3");
    EXPECT_EQ(placeholderArt({"Enemy", 120}).label, "E120");
    EXPECT_EQ(placeholderArt({"Chara2", 3}).label, "C3") << "a pose keeps the body's label";
}

TEST(PlaceholderTest, ATrailingNumberNamesAPoseOfTheFamily) {
    // Trailing digits are cut off as the pose only when a name remains in front of them: "2024"
    // stays whole. A run of seven digits is not taken as a pose either, and a bank without digits
    // has pose 0.
    const struct {
        const char* bank;
        const char* family;
        int pose;
    } cases[] = {
        {"Chara2", "Chara", 2},
        {"Enemy3", "Enemy", 3},
        {"TownBack5", "TownBack", 5},
        {"Common", "Common", 0},
        {"Item", "Item", 0},
        {"2024", "2024", 0},
        {"", "", 0},
        {"B12", "B", 12},
        {"A1234567", "A1234567", 0},
    };
    for (const auto& c : cases) {
        const BankName name = splitBankName(c.bank);
        EXPECT_EQ(name.family, c.family) << c.bank;
        EXPECT_EQ(name.pose, c.pose) << c.bank;
    }
}

// A walking fighter alternates the banks Chara1 and Chara2 at its own index:
// one shape and one fill, so it does not flicker; another fighter differs.
TEST(PlaceholderTest, ThePosesOfOneBodyShareShapeAndFill) {
    const PlaceholderArt standing = placeholderArt({"Chara1", 3});
    for (const char* pose : {"Chara2", "Chara3", "Chara4", "Chara5", "Chara6"}) {
        const PlaceholderArt art = placeholderArt({pose, 3});
        EXPECT_EQ(art.shape, standing.shape) << pose;
        EXPECT_EQ(art.fill, standing.fill) << pose;
    }
    EXPECT_EQ(placeholderArt({"Enemy1", 7}).shape, placeholderArt({"Enemy3", 7}).shape);
    EXPECT_NE(placeholderArt({"Chara1", 4}).fill, standing.fill) << "another job, another shade";
    EXPECT_NE(placeholderArt({"Chara2", 3}).edge, standing.edge) << "the pose still shows in the outline";
}

TEST(PlaceholderTest, EntriesOfABankDifferInColourAndBanksInLook) {
    std::set<std::tuple<int, int, int>> colours;
    for (int index = 0; index < 40; ++index) {
        const Color c = placeholderArt({"Chara", index}).fill;
        // Fills are compared as whole steps of 0 to 255, so two colours that differ by less than a
        // step can count as one and make the set too small.
        colours.insert(
            {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
    }
    EXPECT_EQ(colours.size(), 40u);

    std::set<std::tuple<int, int, int, int>> looks;
    for (const char* bank : {"Chara", "Enemy", "Attack", "Item", "Common", "Back", "Effect", "Area"}) {
        const PlaceholderArt art = placeholderArt({bank, 0});
        looks.insert({static_cast<int>(art.shape), static_cast<int>(art.fill.r * 255),
                      static_cast<int>(art.fill.g * 255), static_cast<int>(art.fill.b * 255)});
    }
    EXPECT_EQ(looks.size(), 8u);
}

TEST(PlaceholderTest, ShapesHoldTheirCentreAndNotTheirCorners) {
    for (int s = 0; s < kPlaceholderShapes; ++s) {
        const auto shape = static_cast<PlaceholderShape>(s);
        EXPECT_TRUE(insideShape(shape, 0.5f, 0.55f)) << s;
        EXPECT_FALSE(insideShape(shape, 1.2f, 0.5f)) << s;
        // A box fills its corners, so the point near the corner is outside for the other shapes
        // only.
        if (shape != PlaceholderShape::Box) {
            EXPECT_FALSE(insideShape(shape, 0.02f, 0.02f)) << s;
        }
    }
}

TEST(PlaceholderTest, RowSpansAgreeWithTheShapeAndShrinkWithTheScale) {
    std::vector<std::pair<float, float>> spans;
    for (int s = 0; s < kPlaceholderShapes; ++s) {
        const auto shape = static_cast<PlaceholderShape>(s);
        for (const float scale : {1.0f, 0.6f}) {
            for (float v = 0.01f; v < 1.0f; v += 0.07f) {
                // The same vector serves row after row, so shapeSpans must drop the spans of the
                // previous call; the check for an empty result below relies on it.
                shapeSpans(shape, scale, v, spans);
                for (const auto& [u0, u1] : spans) {
                    EXPECT_LE(u0, u1) << s;
                    // A shrunk shape stays centred: at scale 0.6 its spans must lie between 0.5 -
                    // 0.3 = 0.2 and 0.5 + 0.3 = 0.8. The small margin allows for rounding.
                    EXPECT_GE(u0, 0.5f - 0.5f * scale - 1e-5f) << s << " at " << v;
                    EXPECT_LE(u1, 0.5f + 0.5f * scale + 1e-5f) << s << " at " << v;
                    EXPECT_TRUE(insideShape(shape, (u0 + u1) * 0.5f, v, scale)) << s;
                }
            }
        }
        // At scale 0.6 the shape begins at v = 0.2, so the row at 0.1 lies above it.
        shapeSpans(shape, 0.6f, 0.1f, spans);
        EXPECT_TRUE(spans.empty()) << s << ": a shrunk shape leaves the top row clear";
    }
    shapeSpans(PlaceholderShape::Star, 1.0f, 0.45f, spans);
    EXPECT_EQ(spans.size(), 1u) << "a star's row through its arms is one piece";
    shapeSpans(PlaceholderShape::Star, 1.0f, 0.9f, spans);
    EXPECT_EQ(spans.size(), 2u) << "a star's row through its legs is two";
}

// Stacked full-screen layers (the title's background) must not hide each
// other, and a layer that changes its index must change what is seen.
TEST(PlaceholderTest, BackdropsShrinkWithTheIndexSoStackedLayersShow) {
    std::set<float> scales;
    // The last argument marks the picture as a backdrop; without it the scale stays 1 whatever the
    // index.
    for (int index = 0; index < 5; ++index) scales.insert(placeholderArt({"TitleBack", index}, true).scale);
    EXPECT_EQ(scales.size(), 5u);
    EXPECT_EQ(placeholderArt({"TitleBack", 3}).scale, 1.0f) << "only backdrops shrink";
    EXPECT_NE(placeholderArt({"TitleRun", 0}, true).scale, placeholderArt({"TitleRun", 1}, true).scale);
    // The town's layers are banks TownBack1..TownBack5 at one index.
    std::set<float> layers;
    // Here the index is the same for all five, so the pose number in the bank name has to change
    // the scale as well.
    for (const char* bank : {"TownBack1", "TownBack2", "TownBack3", "TownBack4", "TownBack5"}) {
        layers.insert(placeholderArt({bank, 0}, true).scale);
    }
    EXPECT_EQ(layers.size(), 5u);
}

TEST(PlaceholderTest, TheLabelTakesAFreeCornerOnTheShapeOrStaysAway) {
    const Rect bounds{0, 0, 1000, 1000};
    const Rect button{100, 100, 200, 60};
    const Vec2 label{16, 14};
    const PlaceholderArt box = placeholderArt({"Common", 1});
    ASSERT_EQ(box.shape, PlaceholderShape::Box);
    const auto spot = [&](const Rect& area, const PlaceholderArt& art, const std::vector<Rect>& clear) {
        return labelSpot(area, label, art, bounds, clear);
    };
    const Rect iconOverCorner{100, 100, 30, 30};
    // Pictures drawn on top are passed apart from the texts, in the last argument. The icon covers
    // x 100 to 130, just where the label would go first.
    const std::optional<Rect> besideIcon =
        labelSpot(button, label, box, bounds, {}, std::vector<Rect>{iconOverCorner});
    ASSERT_TRUE(besideIcon);
    EXPECT_GT(besideIcon->x, 130.0f) << "not under a picture drawn over the corner";
    const std::optional<Rect> free = spot(button, box, {});
    ASSERT_TRUE(free);
    // The first choice is the top-left corner, 4 pixels in and 2 down from the button's own corner
    // at (100, 100).
    EXPECT_EQ(free->x, 104.0f);
    EXPECT_EQ(free->y, 102.0f);
    const Rect captionTopLeft{100, 100, 150, 20};
    const std::optional<Rect> moved = spot(button, box, {captionTopLeft});
    ASSERT_TRUE(moved);
    // The caption ends at x 100 + 150 = 250, so a spot beyond that is on the right-hand side.
    EXPECT_GT(moved->x, 250.0f) << "the next corner, clear of the caption";
    EXPECT_FALSE(spot(button, box, {button})) << "text all over: no label";
    // These bounds end at (100, 100), the very point where the button begins.
    EXPECT_FALSE(labelSpot(button, label, box, Rect{0, 0, 100, 100}, {})) << "not outside the screen";

    PlaceholderArt diamond = box;
    diamond.shape = PlaceholderShape::Diamond;
    const Rect panel{0, 0, 400, 400};
    const std::optional<Rect> onDiamond = spot(panel, diamond, {});
    ASSERT_TRUE(onDiamond);
    // Dividing by the panel's size turns the spot into the 0 to 1 coordinates of insideShape. The
    // usual corner spot would be about (0.01, 0.005), which a diamond does not cover.
    EXPECT_TRUE(insideShape(PlaceholderShape::Diamond, onDiamond->x / 400.0f, onDiamond->y / 400.0f))
        << "on the shape, not in the empty corner";

    const Rect icon{0, 0, 32, 32};
    const std::optional<Rect> middle = labelSpot(icon, {10, 10}, box, bounds, {});
    ASSERT_TRUE(middle);
    // On a small icon the label is centred: (32 - 10) / 2 = 11.
    EXPECT_EQ(middle->x, 11.0f);
}

// "HP:" and "13" on a member card with the label between them read "HP: C0 13".
TEST(PlaceholderTest, TheLabelKeepsAGapToEveryText) {
    const Rect card{0, 0, 200, 80};
    const Vec2 label{16, 12};
    const PlaceholderArt box = placeholderArt({"Common", 0});
    ASSERT_EQ(box.shape, PlaceholderShape::Box);
    // The label would cover x 4 to 20 and the text starts at 22, so they do not overlap; only the
    // required gap rules the corner out.
    const Rect justRightOfTheCorner{22, 2, 40, 12};  // two pixels past the top-left spot
    const std::optional<Rect> spot =
        labelSpot(card, label, box, Rect{0, 0, 1000, 1000}, {&justRightOfTheCorner, 1});
    ASSERT_TRUE(spot);
    EXPECT_GT(spot->x, 100.0f) << "not beside the text either";
    // The label would end at y 2 + 12 = 14, which leaves 26 pixels to this text.
    const Rect farBelow{4, 40, 40, 12};
    const std::optional<Rect> free = labelSpot(card, label, box, Rect{0, 0, 1000, 1000}, {&farBelow, 1});
    ASSERT_TRUE(free);
    EXPECT_EQ(free->x, 4.0f) << "a text further away leaves the corner free";
}

TEST(PlaceholderTest, SmallPicturesCarryNoLabel) {
    // The shorter side decides, measured in canvas pixels: 47 gives no label and 48 gives one. The
    // size is then scaled back to the window, so 100 / 2 = 50 is large enough and the label is 10
    // * 2 = 20 pixels.
    const struct {
        Rect area;
        float scale;
        int size;
    } cases[] = {
        {{0, 0, 40, 40}, 1.0f, 0},   // an item icon of a list
        {{0, 0, 8, 40}, 1.0f, 0},    // a bar
        {{0, 0, 400, 47}, 1.0f, 0},  // a thin strip
        {{0, 0, 48, 48}, 1.0f, 10},   {{0, 0, 200, 60}, 1.0f, 10},
        {{0, 0, 50, 50}, 1.25f, 0},  // 40 canvas pixels in a larger window
        {{0, 0, 100, 100}, 2.0f, 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labelPixelSize(c.area, c.scale), c.size)
            << c.area.width << " x " << c.area.height << " at " << c.scale;
    }
}

TEST(PlaceholderTest, OnlyPlainBankNamesBecomeFolderNames) {
    EXPECT_TRUE(isPlainName("Common"));
    EXPECT_TRUE(isPlainName("Enemy_2-b"));
    // A separator or dots would turn the single folder name into a path. Blanks at the end,
    // letters outside ASCII and the empty name are refused as well.
    for (const char* bad : {"", "..", "../../etc", "a/b", "a\\b", "/abs", "Common ", "名前"}) {
        EXPECT_FALSE(isPlainName(bad)) << bad;
    }
}

TEST(SynthClipTest, EveryNumberSoundsAndSoundsDifferent) {
    const int rate = 22050;
    std::set<std::vector<std::int16_t>> effects;
    for (int index = 0; index < 30; ++index) {
        const auto samples = synthesizeClip({"SE", index, 1.0f}, false, rate);
        ASSERT_FALSE(samples.empty()) << index;
        int loudest = 0;
        for (const std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 2000) << index;
        EXPECT_LT(samples.size(), static_cast<std::size_t>(rate / 2)) << "effects are short";
        // Whole sample vectors go into the set, so its final size of 30 means that no two effects
        // are identical.
        effects.insert(samples);
    }
    EXPECT_EQ(effects.size(), 30u);
    EXPECT_NE(synthesizeClip({"BGM", 1, 1.0f}, true, rate), synthesizeClip({"BGM", 2, 1.0f}, true, rate));
    EXPECT_GE(synthesizeClip({"BGM", 1, 1.0f}, true, rate).size(), static_cast<std::size_t>(rate))
        << "music loops last";
    // A rate of 0 gives no samples instead of failing.
    EXPECT_TRUE(synthesizeClip({"SE", 1, 1.0f}, false, 0).empty());
}

}  // namespace
}  // namespace engine
