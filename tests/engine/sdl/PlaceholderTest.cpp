#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/backends/sdl/Placeholder.h"
#include "engine/backends/sdl/SynthClip.h"

namespace engine {
namespace {

TEST(PlaceholderTest, LabelNamesBankAndIndex) {
    EXPECT_EQ(placeholderArt({"Common", 3}).label, "C3");
    EXPECT_EQ(placeholderArt({"Enemy", 120}).label, "E120");
}

TEST(PlaceholderTest, EntriesOfABankDifferInColourAndBanksInLook) {
    std::set<std::tuple<int, int, int>> colours;
    for (int index = 0; index < 40; ++index) {
        const Color c = placeholderArt({"Chara", index}).fill;
        colours.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)});
    }
    EXPECT_EQ(colours.size(), 40u);

    std::set<std::tuple<int, int, int, int>> looks;
    for (const char* bank : {"Chara", "Enemy", "Attack", "Item", "Common", "Back", "Effect", "Area"}) {
        const PlaceholderArt art = placeholderArt({bank, 0});
        looks.insert({static_cast<int>(art.shape), static_cast<int>(art.fill.r * 255), static_cast<int>(art.fill.g * 255),
                      static_cast<int>(art.fill.b * 255)});
    }
    EXPECT_EQ(looks.size(), 8u);
}

TEST(PlaceholderTest, ShapesHoldTheirCentreAndNotTheirCorners) {
    for (int s = 0; s <= static_cast<int>(PlaceholderShape::Star); ++s) {
        const auto shape = static_cast<PlaceholderShape>(s);
        EXPECT_TRUE(insideShape(shape, 0.5f, 0.55f)) << s;
        EXPECT_FALSE(insideShape(shape, 1.2f, 0.5f)) << s;
        if (shape != PlaceholderShape::Box) {
            EXPECT_FALSE(insideShape(shape, 0.02f, 0.02f)) << s;
        }
    }
}

TEST(PlaceholderTest, OnlyPlainBankNamesBecomeFolderNames) {
    EXPECT_TRUE(isPlainName("Common"));
    EXPECT_TRUE(isPlainName("Enemy_2-b"));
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
        effects.insert(samples);
    }
    EXPECT_EQ(effects.size(), 30u);
    EXPECT_NE(synthesizeClip({"BGM", 1, 1.0f}, true, rate), synthesizeClip({"BGM", 2, 1.0f}, true, rate));
    EXPECT_GE(synthesizeClip({"BGM", 1, 1.0f}, true, rate).size(), static_cast<std::size_t>(rate)) << "music loops last";
    EXPECT_TRUE(synthesizeClip({"SE", 1, 1.0f}, false, 0).empty());
}

}  // namespace
}  // namespace engine
