/*
 * Checks which picture of its bank each town background layer shows for the month and date held in
 * the slot state. One test runs the shipped town over a table of dates, the other a small scene
 * whose picture arrays are short or absent. Both set the date before they open the scene and read
 * the result through layerPictures.
 */
#include "engine/scene/Widgets.h"
#include "tests/town/TownFixture.h"

namespace {

using TownBackgroundTest = TownTest;

// The picture index each of the five layers shows (-1: no picture).
std::vector<int> layerPictures(engine::testing::TestGame& game, const std::string& background) {
    // A missing object, a missing Image and an invalid sprite all end as -1, so the result has
    // five entries whatever the scene holds.
    std::vector<int> shown;
    for (int k = 1; k <= 5; ++k) {
        const engine::GameObject* layer = game.object(background + "/Background" + std::to_string(k));
        const engine::Image* image = layer ? layer->getComponent<engine::Image>() : nullptr;
        if (!image || !image->sprite.valid()) {
            shown.push_back(-1);
            continue;
        }
        EXPECT_EQ(image->sprite.bank, "TownBack" + std::to_string(k));
        shown.push_back(image->sprite.index);
    }
    return shown;
}

TEST_F(TownBackgroundTest, EveryLayerShowsTheSeasonOrTheHolidayOfTheDate) {
    struct Case {
        int month, date, picture;
    };
    // A holiday overrides the season's picture: 29 December still shows 3, and 30 December shows
    // 4.
    const Case cases[] = {
        {4, 15, 0}, {7, 15, 1}, {10, 15, 2}, {12, 15, 3}, {2, 15, 3},
        {1, 1, 5},  {3, 1, 4},  {12, 30, 4}, {12, 29, 3},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.date));
        restart();
        enterSlot();
        state().month = c.month;
        state().date = c.date;
        open("Town");
        EXPECT_EQ(layerPictures(game, "Canvas/Background"), std::vector<int>(5, c.picture));
    }
}

TEST_F(TownBackgroundTest, ALayerWhoseArrayIsShortShowsNoPicture) {
    game.addSceneJson("ShortBackground", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Back", "components": [{"type": "TownBackground",
             "BackgroundImage10": {"bank": "TownBack1", "count": 6},
             "BackgroundImage20": {"bank": "TownBack2", "count": 4}}],
           "children": [
             {"name": "Background1", "components": [{"type": "Image"}]},
             {"name": "Background2", "components": [{"type": "Image"}]},
             {"name": "Background5", "components": [{"type": "Image"}]},
             {"name": "Other", "components": [{"type": "Image"}]}]}]},
        {"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}, {"type": "AdMobManager"}]}]})");
    enterSlot();
    // 1 January asks for picture 5: the last of the six for layer 1, but past the end of the four
    // for layer 2, which therefore shows nothing.
    state().month = 1;
    state().date = 1;
    open("ShortBackground");
    // Layers 3 and 4 are missing; layer 5 has an empty array.
    EXPECT_EQ(layerPictures(game, "Canvas/Back"), (std::vector<int>{5, -1, -1, -1, -1}));
    EXPECT_FALSE(game.object("Canvas/Back/Other")->getComponent<engine::Image>()->sprite.valid());
}

}  // namespace
