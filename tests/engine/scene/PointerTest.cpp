/*
 * Sends pointer presses through a whole game and checks which widget receives them, with tests of
 * input fields and of the main camera beside these. The fixture loads one visible button in the
 * middle of the canvas and counts its clicks; single tests then add an overlay scene or a handler
 * that destroys the button. A press by path aims at a named object and reports whether that object
 * got it, while pointerDown, pointerMove and pointerUp take screen points with y growing upwards.
 * The tests without the fixture build a game each.
 */
#include <gtest/gtest.h>

#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

// The button lies around the canvas centre at (180, 320), covering x 80 to 280 and y 270 to 370;
// Hidden has the same rectangle but is not active.
const char* kBase = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Under","rect":{"size":[200,100]},"components":[{"type":"Button"}]},
    {"name":"Hidden","active":false,"rect":{"size":[200,100]},"components":[{"type":"Button"}]}]}]})";
// Anchors from 0 to 1 with size 0 stretch the panel over the whole canvas, so its Image covers the
// button of the scene below.
const char* kOverlay = R"({"objects":[{"name":"Sheet","components":[{"type":"Canvas"}],"children":[
    {"name":"Panel","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},"components":[{"type":"Image"}],
     "children":[{"name":"Close","rect":{"position":[0,-200],"size":[80,40]},"components":[{"type":"Button"},
       {"type":"Text","text":"Close"}]}]}]}]})";

class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.addSceneJson("Base", kBase);
        game.addSceneJson("Sheet", kOverlay);
        game.load("Base");
        under = game.object("Canvas/Under")->getComponent<engine::Button>();
        under->addClickHandler([this] { ++underClicks; });
    }
    TestGame game;
    engine::Button* under = nullptr;
    int underClicks = 0;
};

TEST_F(PointerTest, PressReachesTheButtonUnderThePointer) {
    EXPECT_TRUE(game.press("Canvas/Under"));
    EXPECT_EQ(underClicks, 1);
    EXPECT_FALSE(game.press("Canvas/Hidden"));
}

TEST_F(PointerTest, TheTopmostOverlayTakesThePress) {
    // addScene puts the sheet on top and keeps the base scene loaded, so both buttons exist at the
    // same time.
    game.game().addScene("Sheet");
    int closes = 0;
    game.object("Sheet/Panel/Close")->getComponent<engine::Button>()->addClickHandler([&] { ++closes; });
    EXPECT_FALSE(game.press("Canvas/Under"));  // the overlay's panel swallows it
    EXPECT_EQ(underClicks, 0);
    EXPECT_TRUE(game.press("Sheet/Panel/Close"));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(game.text("Sheet/Panel/Close"), "Close");
}

TEST_F(PointerTest, ReleasingElsewhereOrDraggingDoesNotClick) {
    game.pointerDown({180, 320});
    game.pointerUp({10, 10});
    game.step();
    game.pointerDown({180, 320});
    // The end point is still within the button, which reaches up to y 370, so it is the 30-pixel
    // drag that cancels the click, not leaving the rectangle.
    game.pointerMove({180, 350});
    game.pointerUp({180, 350});
    game.step();
    EXPECT_EQ(underClicks, 0);
}

TEST_F(PointerTest, ButtonDestroyingItsOwnRowKeepsRunning) {
    engine::GameObject* row = game.object("Canvas/Under");
    bool readAfter = false;
    under->addClickHandler([&, row] {
        game.game().destroy(*row);
        // Works because destroy does not free the row on the spot; that happens only after the
        // handler has returned.
        readAfter = row->name() == "Under";
    });
    game.press("Canvas/Under");
    EXPECT_TRUE(readAfter);
    EXPECT_EQ(game.object("Canvas/Under"), nullptr);
}

// A view 100 high over a button "Under" at the canvas centre; the content
// holds three 60-high rows, the third below the view until it is scrolled.
TEST(ScrollClipTest, RowsOutsideTheirScrollViewTakeNoPress) {
    TestGame game;
    game.addSceneJson("Base", kBase);
    game.addSceneJson("List", R"({"objects":[{"name":"Sheet","components":[{"type":"Canvas"}],"children":[
        {"name":"View","rect":{"position":[0,100],"size":[200,100]},
         "components":[{"type":"ScrollView","content":"Sheet/View/Content"}],
         "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"size":[0,0]},
           "children":[
             {"name":"Row0","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"size":[0,60]},"components":[{"type":"Button"}]},
             {"name":"Row1","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"size":[0,60]},"components":[{"type":"Button"}]},
             {"name":"Row2","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"size":[0,60]},
              "components":[{"type":"Button"}]}]}]}]}]})");
    game.load("Base");
    game.game().addScene("List");
    game.step();
    int underClicks = 0;
    game.object("Canvas/Under")->getComponent<engine::Button>()->addClickHandler([&] { ++underClicks; });
    EXPECT_TRUE(game.pressable("Sheet/View/Content/Row0"));
    // Row 2 hangs below the view, over the button beneath: that button gets the press.
    EXPECT_FALSE(game.pressable("Sheet/View/Content/Row2"));
    // The view covers y 370 to 470, and Row2, 120 to 180 below its top, would lie at 290 to 350,
    // right over the button.
    EXPECT_TRUE(game.pressable("Canvas/Under"));
    EXPECT_TRUE(game.press("Canvas/Under"));
    EXPECT_EQ(underClicks, 1);
    // The rows are 180 high in all and the view 100, so 80 is the full way: Row2 comes to 40 to
    // 100 below the view's top, and Row0 ends above it.
    game.object("Sheet/View")->getComponent<engine::ScrollView>()->scrollBy(80);
    EXPECT_TRUE(game.pressable("Sheet/View/Content/Row2"));
    EXPECT_FALSE(game.pressable("Sheet/View/Content/Row0"));
}

TEST_F(PointerTest, InputFieldsKeepPastedTextAndHonourLimits) {
    engine::InputField field;
    field.characterLimit = 3;
    field.insert("\xE3\x81\x82\xE3\x81\x84xyz");
    // The limit counts characters, not bytes: two kana of three bytes each and the x make three,
    // and y and z are left out.
    EXPECT_EQ(field.text, "\xE3\x81\x82\xE3\x81\x84x");
    field.password = true;
    EXPECT_EQ(field.displayText(), "***");
    engine::InputField import;
    // A field without a limit takes 5000 letters, a line feed, quotes and trailing blanks without
    // cutting or trimming.
    const std::string paste = std::string(5000, 'a') + "\n{\"x\":1}  ";
    import.insert(paste);
    EXPECT_EQ(import.text, paste);
}

}  // namespace

namespace {

TEST(CameraTest, MainCameraMapsWorldToScreenAndBack) {
    engine::testing::TestGame game;
    game.addSceneJson("S", R"({"objects":[{"name":"Cam","position":[2,1],"components":[
        {"type":"Camera","orthographicSize":5}]}]})");
    game.load("S");
    engine::Camera* camera = engine::Camera::main(game.game());
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 centre = camera->worldToScreen({2.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, 180.0f);
    EXPECT_FLOAT_EQ(centre.y, 320.0f);
    // orthographicSize is half the visible height, so y 1 + 5 = 6 is the top edge of the screen.
    const engine::Vec2 top = camera->worldToScreen({2.0f, 6.0f, 0.0f});
    EXPECT_FLOAT_EQ(top.y, 640.0f);
    const engine::Vec3 back = camera->screenToWorld({0.0f, 0.0f});
    // Half the visible width is 5 * 360 / 640 = 2.8125, so the left edge is at 2 - 2.8125 =
    // -0.8125; the bottom is at 1 - 5 = -4.
    EXPECT_NEAR(back.x, 2.0f - 5.0f * 360.0f / 640.0f, 1e-5);
    EXPECT_NEAR(back.y, -4.0f, 1e-5);
}

// The game keeps its cameras as they are made; the answer must still be the
// first shown, enabled main camera in find order, whatever changed since.
TEST(CameraTest, MainCameraIsTheFirstShownMainCameraInFindOrderAsCamerasComeAndGo) {
    engine::testing::TestGame game;
    game.addSceneJson("Field", R"({"objects":[
        {"name":"Side","components":[{"type":"Camera","isMain":false}]},
        {"name":"Holder","children":[{"name":"Cam","components":[{"type":"Camera"}]}]}]})");
    game.addSceneJson("Over", R"({"objects":[{"name":"Cam","components":[{"type":"Camera"}]}]})");
    game.load("Field");
    engine::Game& g = game.game();
    const auto camera = [&](std::string_view path) { return game.object(path)->getComponent<engine::Camera>(); };
    // Side comes first in the scene but is not a main camera, so it is passed over.
    EXPECT_EQ(engine::Camera::main(g), camera("Holder/Cam"));
    g.addScene("Over");
    game.step();
    EXPECT_EQ(engine::Camera::main(g), camera("Holder/Cam")) << "the current scene comes before its overlays";
    game.object("Holder")->setActive(false);
    EXPECT_EQ(engine::Camera::main(g), g.findScene("Over")->root(0)->getComponent<engine::Camera>());
    // The flag changes long after the camera was made, so the answer has to follow its present
    // value and not the one it had at creation.
    camera("Side")->isMain = true;
    EXPECT_EQ(engine::Camera::main(g), camera("Side"));
    camera("Side")->setEnabled(false);
    g.findScene("Over")->root(0)->getComponent<engine::Camera>()->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(g), nullptr);
    game.object("Holder")->setActive(true);
    EXPECT_EQ(engine::Camera::main(g), camera("Holder/Cam"));
    g.destroy(*game.object("Holder"));
    EXPECT_EQ(engine::Camera::main(g), nullptr) << "a destroyed camera is gone at once";
    engine::GameObject& late = g.createObject("Late");
    engine::Camera* made = late.addComponent<engine::Camera>();
    game.step();
    EXPECT_EQ(engine::Camera::main(g), made);
    // Loading the scene anew replaces what was there, and its camera comes fresh from the JSON,
    // enabled, whatever was done to the overlay's copy.
    g.loadScene("Over");
    game.step();
    EXPECT_EQ(engine::Camera::main(g), g.findScene("Over")->root(0)->getComponent<engine::Camera>());
}

}  // namespace

namespace {

TEST(InputFocusTest, PressingAFieldFocusesItAndPressingElsewhereEndsItsEditing) {
    engine::testing::TestGame game;
    game.addSceneJson("Form", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Name","rect":{"position":[0,100],"size":[200,40]},"components":[{"type":"InputField"}]},
        {"name":"Ok","rect":{"position":[0,-100],"size":[100,40]},"components":[{"type":"Button"}]}]}]})");
    game.load("Form");
    auto* field = game.object("Canvas/Name")->getComponent<engine::InputField>();
    std::vector<std::string> ended;
    field->onEndEdit.push_back([&](const std::string& text) { ended.push_back(text); });
    game.pointerDown({180, 420});
    game.pointerUp({180, 420});
    game.step();
    EXPECT_TRUE(field->focused);
    EXPECT_EQ(game.game().focusedInput(), field);
    field->insert("Aria");
    EXPECT_TRUE(game.press("Canvas/Ok"));
    EXPECT_FALSE(field->focused);
    // Reported once, with the text as it stood when the press on the other widget took the focus
    // away.
    EXPECT_EQ(ended, std::vector<std::string>{"Aria"});
    EXPECT_EQ(game.game().focusedInput(), nullptr);
}

}  // namespace
