/*
 * Draws small scenes into an offscreen picture and checks the result by its pixels, its draw
 * counts or the state of the widgets. A scene is written as JSON, loaded into a test game, stepped
 * where input or layout has to take effect, and then drawn by the view. Mouse and keyboard input
 * enters through the view in window coordinates, and the next step lets the game act on it. The
 * later tests cover placeholder labels, the reuse of rendered text and adverts that lie over the
 * game.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ads/LocalAdService.h"
#include "engine/backends/sdl/OffscreenView.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace engine {
namespace {

// Widgets on a black background, drawn at scale 1 (a 360 x 640 picture), so
// canvas pixel (x, y) is window pixel (x, 639 - y).
constexpr const char* kWidgets = R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [0, 600], "size": [200, 20]},
     "components": [{"type": "Image", "color": [1, 0, 0, 1], "fillAmount": 0.25}]},
    {"name": "Go", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [0, 540], "size": [100, 40]},
     "components": [{"type": "Image", "color": [0.8, 0.8, 0.8, 1]}, {"type": "Button"}]},
    {"name": "Masked", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [0, 480], "size": [200, 40]},
     "components": [{"type": "InputField", "text": "abc", "password": true}]},
    {"name": "Stars", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [0, 420], "size": [200, 40]},
     "components": [{"type": "InputField", "text": "***"}]},
    {"name": "List", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [0, 100], "size": [200, 100]},
     "components": [{"type": "ScrollView", "content": "Canvas/List/Rows"}], "children": [
       {"name": "Rows", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
         {"name": "A", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 80]},
          "components": [{"type": "Image", "color": [0, 1, 0, 1]}]},
         {"name": "B", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 80]},
          "components": [{"type": "Image", "color": [0, 0, 1, 1]}]}]}]}]}
]})";

// Loads the widget scene once per test and keeps a view of the canvas's own size, so positions
// from the JSON can be used without scaling.
class WidgetDrawingTest : public ::testing::Test {
protected:
    WidgetDrawingTest() : view_(360, 640) {
        test_.addSceneJson("Widgets", kWidgets);
        test_.load("Widgets");
        test_.step();
    }
    // Reads the last drawn picture at a canvas position. Canvas y counts from the bottom, so y 610
    // is read from row 639 - 610 = 29. It does not draw: call draw() first, or an older picture is
    // read.
    Rgba at(float canvasX, float canvasY) { return view_.pixel(static_cast<int>(canvasX), static_cast<int>(639.0f - canvasY)); }

    testing::TestGame test_;
    OffscreenView view_;
};

TEST_F(WidgetDrawingTest, FillBarDrawsOnlyItsShareFromTheLeft) {
    view_.draw(test_.game());
    // The bar is 200 wide and filled to 0.25, so red must end at x 50; the samples at 45 and 55
    // lie on either side of that edge.
    EXPECT_EQ(at(10, 610).r, 255);
    EXPECT_EQ(at(45, 610).r, 255);
    EXPECT_EQ(at(55, 610).r, 0);
    EXPECT_EQ(at(190, 610).r, 0);
}

TEST_F(WidgetDrawingTest, PressedAndHoveredButtonsChangeShade) {
    view_.draw(test_.game());
    const int normal = at(50, 560).g;
    // Mouse positions are window pixels, so the canvas height is turned over here: 639 - 560 = 79.
    // A step() runs before each new picture, so that the button has taken in the mouse.
    view_.mouseMove(test_.game(), 50, 639 - 560);
    test_.step();
    view_.draw(test_.game());
    const int hovered = at(50, 560).g;
    view_.mouseButton(test_.game(), 50, 639 - 560, true);
    test_.step();
    view_.draw(test_.game());
    const int pressed = at(50, 560).g;
    // The button's own grey is 0.8, about 204 of 255, which leaves room to grow lighter under the
    // mouse as well as darker when pressed.
    EXPECT_GT(hovered, normal);
    EXPECT_LT(pressed, normal);
}

TEST_F(WidgetDrawingTest, PasswordFieldShowsBulletsNotItsText) {
    // Without a font neither field could show glyphs and the comparison would prove nothing.
    ASSERT_EQ(view_.error(), "");
    view_.draw(test_.game());
    // The two fields have the same size and lie 60 pixels apart, so equal offsets from y 480 and y
    // 420 meet the same spot in each. The ink count guards against two blank fields, which would
    // agree as well.
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Rgba masked = at(static_cast<float>(x), 480.0f + static_cast<float>(y));
            const Rgba stars = at(static_cast<float>(x), 420.0f + static_cast<float>(y));
            differing += masked.r != stars.r;
            inked += masked.r < 100;
        }
    }
    EXPECT_GT(inked, 20) << "the bullets are drawn";
    EXPECT_EQ(differing, 0) << "\"abc\" masked draws exactly as \"***\"";
}

TEST_F(WidgetDrawingTest, FocusedFieldShowsACaret) {
    // Draws a fresh picture and counts the dark pixels on canvas row 440, the middle of the field
    // that spans y 420 to 460. Two pixels at either end are left out to keep the field's edge from
    // counting.
    auto inkIn = [&] {
        view_.draw(test_.game());
        int ink = 0;
        for (int x = 2; x < 198; ++x) ink += at(static_cast<float>(x), 440).r < 100;
        return ink;
    };
    // With the text gone, the caret is the only thing that can leave dark ink on that row.
    test_.object("Canvas/Stars")->getComponent<InputField>()->text.clear();
    const int before = inkIn();
    view_.mouseButton(test_.game(), 100, 639 - 440, true);
    view_.mouseButton(test_.game(), 100, 639 - 440, false);
    test_.step();
    ASSERT_TRUE(test_.object("Canvas/Stars")->getComponent<InputField>()->focused);
    // The caret blinks in real time; draw at a moment it is on.
    int after = 0;
    // Stops at the first picture that shows the caret. A single draw could fall into the dark half
    // of the blink and fail by chance.
    for (int i = 0; i < 40 && after == 0; ++i) {
        test_.step();
        after = inkIn();
    }
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 0);
}

TEST_F(WidgetDrawingTest, TypingGoesToTheFocusedFieldUntilReturn) {
    InputField* field = test_.object("Canvas/Stars")->getComponent<InputField>();
    std::string ended;
    // The handler copies the text it is given, so ended stays empty until an edit is finished and
    // can then be compared with the field.
    field->onEndEdit.push_back([&](const std::string& text) { ended = text; });
    // Typed before the click on purpose: without focus the letters must be dropped, not kept for
    // later.
    view_.typeText(test_.game(), "lost");
    EXPECT_EQ(field->text, "***") << "no field has the focus yet";

    view_.mouseButton(test_.game(), 100, 639 - 440, true);
    view_.mouseButton(test_.game(), 100, 639 - 440, false);
    test_.step();
    const std::string longName = "勇者アルベルト・フォン・ヴァイスシュタイン the Brave";
    view_.typeText(test_.game(), longName);
    view_.pressKey(test_.game(), OffscreenView::Key::Backspace);
    // New text is added behind the old. Backspace takes off the final "e", which is one byte; the
    // Japanese letters take three bytes each in UTF-8, so cutting a single byte is right only
    // because the name ends in ASCII.
    EXPECT_EQ(field->text, "***" + longName.substr(0, longName.size() - 1));
    view_.pressKey(test_.game(), OffscreenView::Key::Return);
    EXPECT_EQ(ended, field->text);
    EXPECT_FALSE(field->focused);
    // If the field still took input, its text would now be one letter longer than the text handed
    // to the handler.
    view_.typeText(test_.game(), "x");
    EXPECT_EQ(ended, field->text) << "editing ended";
}

TEST_F(WidgetDrawingTest, ScrollViewClipsItsRowsAndScrolls) {
    view_.draw(test_.game());
    // The view covers canvas y 100 to 200. The rows are stacked from its top: the first, 80 high,
    // takes 120 to 200, and the second would take 40 to 120, of which only the part above 100 may
    // show.
    EXPECT_EQ(at(100, 150).g, 255) << "first row at the top of the view";
    EXPECT_EQ(at(100, 110).b, 255) << "second row starts below it";
    EXPECT_EQ(at(100, 90).b, 0) << "the rest of the second row is clipped";
    // Wheel over the view: three notches down.
    PointerEvent wheel{PointerEvent::Kind::Wheel, {100, 150}, 60.0f};
    // The event is already in canvas coordinates, with y up, unlike the view's mouse calls. Two
    // rows of 80 in a view of 100 leave 60 to scroll, so this goes right to the end.
    test_.game().queuePointer(wheel);
    test_.step();
    view_.draw(test_.game());
    // Everything has moved up by 60: the first row now covers 180 to 260 and the second 100 to
    // 180.
    EXPECT_EQ(at(100, 190).g, 255) << "the end of the first row";
    EXPECT_EQ(at(100, 170).b, 255);
    EXPECT_EQ(at(100, 105).b, 255);
}

TEST(ListDrawingTest, RowsOutsideTheListAreNotDrawn) {
    std::string rows;
    for (int i = 0; i < 10; ++i) {
        // Joins ten rows of 40 into one JSON list, with a comma before each but the first. Red is
        // 0 and blue is 1 in all of them; green alternates between neighbours.
        rows += std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) +
                R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 40]},
            "components": [{"type": "Image", "color": [0, )" + std::to_string(i % 2) + R"(, 1, 1]}],
            "children": [{"name": "Name", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                          "components": [{"type": "Text", "text": "row )" + std::to_string(i) + R"("}]}]})";
    }
    testing::TestGame test;
    test.addSceneJson("List", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [0, 100], "size": [200, 100]},
       "components": [{"type": "ScrollView", "content": "Canvas/List/Rows"}], "children": [
         {"name": "Rows", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)" +
                              rows + "]}]}]}]}");
    test.load("List");
    test.step();
    OffscreenView view(360, 640);
    view.draw(test.game());
    // The view is 100 high: rows 0 and 1 fill 80 of it and row 2 begins in the last 20. A row that
    // shows only in part still counts as drawn, together with its text, which makes three text
    // lines and seven rows skipped.
    EXPECT_EQ(view.lastDrawStats().rowsSkipped, 7) << "rows 0 and 1 show whole, row 2 in part";
    EXPECT_EQ(view.lastDrawStats().textLines, 3);
    test.object("Canvas/List")->getComponent<ScrollView>()->scrollBy(200.0f);
    test.step();
    view.draw(test.game());
    // Scrolled by 200, the view shows the stretch from 200 to 300. Row 5 begins at 5 * 40 = 200
    // and row 7 at 280, so three rows are drawn again.
    EXPECT_EQ(view.lastDrawStats().rowsSkipped, 7) << "rows 5 to 7 show";
    EXPECT_EQ(view.pixel(100, 639 - 150).b, 255) << "a row in view is drawn";
}

// Three stacked full-screen layers of one bank, as the title's background.
TEST(PlaceholderDrawingTest, StackedLayersAllShowAndAChangedLayerShows) {
    std::string layers;
    for (int i = 0; i < 3; ++i) {
        // The layers have the same full size and differ only in the index, so a layer below can
        // show only where the one above is drawn smaller.
        layers += std::string(i ? "," : "") + R"({"name": "Layer)" + std::to_string(i) +
                  R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "Image", "sprite": {"bank": "Layers", "index": )" + std::to_string(i) + "}}]}";
    }
    testing::TestGame test;
    test.addSceneJson("Stack", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                   layers + "]}]}");
    test.load("Stack");
    OffscreenView view(360, 640);
    // Collects the different colours on the left half of the middle row, taking every third pixel.
    // It reads the picture drawn last, so draw() has to come before it.
    const auto colours = [&] {
        std::set<std::tuple<int, int, int>> seen;
        for (int x = 0; x < 180; x += 3) {
            const Rgba p = view.pixel(x, 320);
            seen.insert({p.r, p.g, p.b});
        }
        return seen;
    };
    view.draw(test.game());
    const auto before = colours();
    EXPECT_GE(before.size(), 3u) << "each layer shows along the middle row";
    // Layer1 lies below Layer2. No step() is needed after the change, because draw() reads the
    // sprite from the scene as it stands.
    test.object("Canvas/Layer1")->getComponent<Image>()->sprite.index = 4;
    view.draw(test.game());
    EXPECT_NE(colours(), before) << "a layer under another changed: it shows";
}

TEST(PlaceholderDrawingTest, TheLabelKeepsOffACaptionInItsCorner) {
    testing::TestGame test;
    test.addSceneJson("Button",
                      R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Button", "rect": {"anchor": [0.5, 0.5], "size": [200, 60]},
       "components": [{"type": "Image", "sprite": {"bank": "Common", "index": 1}}, {"type": "Button"}],
       "children": [{"name": "Caption", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "size": [0, 0]},
                     "components": [{"type": "Text", "text": "WWWWWWWW", "fontSize": 16, "align": "upperLeft",
                                     "color": [1, 1, 1, 1]}]}]}]}]})");
    test.load("Button");
    OffscreenView view(360, 640);
    view.draw(test.game());
    EXPECT_EQ(view.lastDrawStats().labels, 1) << "the label found another corner";
    // The caption's first glyphs: white ink only, no dark label pixels among them.
    int dark = 0;
    // The button is 200 x 60 around the centre (180, 320), so its top-left corner is at (80, 290).
    // This block covers that corner, where a label goes first when nothing is in the way and where
    // the caption starts.
    for (int y = 290; y < 306; ++y) {
        for (int x = 80; x < 100; ++x) {
            const Rgba p = view.pixel(x, y);
            dark += p.r < 40 && p.g < 40 && p.b < 50;
        }
    }
    EXPECT_EQ(dark, 0);
}

// A picture of 200 x 100 in the middle of the canvas with what lies over it.
std::string pictureWith(const std::string& sprite, const std::string& components,
                        const std::string& children) {
    // The components text is added right after the Image, so it must be empty or begin with a
    // comma. The children text fills a list of its own and must not begin with one.
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [200, 100]},
       "components": [{"type": "Image", "sprite": )" +
           sprite + "}" + components + R"(], "children": [)" + children + "]}]}]}";
}

TEST(PlaceholderDrawingTest, NoLabelInsideATextBoxOrAnInputField) {
    const std::string common = R"({"bank": "Common", "index": 0})";
    const std::string wholeBox =
        R"({"name": "Caption", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "components": [{"type": "Text", "text": "OK", "fontSize": 14}]})";
    const std::string emptyWholeBox =
        R"({"name": "Caption", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        "components": [{"type": "Text", "text": ""}]})";
    const std::string topHalf =
        R"({"name": "Caption", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "size": [0, 0]},
        "components": [{"type": "Text", "text": "OK", "fontSize": 14}]})";
    // What counts is the box of a text, not its ink: a short or even empty text whose box spans
    // the picture leaves no room. The box over the top half leaves the lower 50 pixels free, so a
    // label fits there. The icon of 32 x 32 is too small for a label in the first place.
    const struct {
        const char* name;
        std::string scene;
        int labels;
    } cases[] = {
        {"a caption centred in a box over the whole picture", pictureWith(common, "", wholeBox), 0},
        {"an empty text box, to be filled later", pictureWith(common, "", emptyWholeBox), 0},
        {"an empty input field on the picture", pictureWith(common, R"(, {"type": "InputField"})", ""), 0},
        {"a caption in the top half only", pictureWith(common, "", topHalf), 1},
        {"nothing over it", pictureWith(common, "", ""), 1},
        {"a small icon", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
           {"name": "Icon", "rect": {"anchor": [0.5, 0.5], "size": [32, 32]},
            "components": [{"type": "Image", "sprite": {"bank": "Item", "index": 4}}]}]}]})",
         0},
    };
    // A new game and a new view for each case, so nothing carries over from the scene before.
    for (const auto& c : cases) {
        testing::TestGame test;
        test.addSceneJson("Screen", c.scene);
        test.load("Screen");
        OffscreenView view(360, 640);
        view.draw(test.game());
        EXPECT_EQ(view.lastDrawStats().labels, c.labels) << c.name;
    }
}

// A list opened over a screen hides that screen's texts: they do not keep
// the label off the list's own pictures.
TEST(PlaceholderDrawingTest, TextsUnderThePictureDoNotCountAgainstItsLabel) {
    testing::TestGame test;
    test.addSceneJson("Under",
                      R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
       "components": [{"type": "Text", "text": "WWWWWWWWWWWWWWWWWWWWWWWW", "fontSize": 16}]}]}]})");
    test.addSceneJson("Over", pictureWith(R"({"bank": "Enemy1", "index": 2})", "", ""));
    test.load("Under");
    // The added scene lies above the first. The first scene's text box spans the whole canvas and
    // would leave the picture no free corner if it counted.
    test.game().addScene("Over");
    test.step();
    OffscreenView view(360, 640);
    // The label is worked out while drawing, so the statistics are meaningful only after this
    // call.
    view.draw(test.game());
    EXPECT_EQ(view.lastDrawStats().labels, 1);
}

// Pixels of a 96 x 96 world sprite drawn alone on black, row by row.
std::vector<std::tuple<int, int, int>> worldSprite(const std::string& bank, int index) {
    testing::TestGame test;
    test.addSceneJson("World", R"({"objects": [
      {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5, "background": [0, 0, 0, 1]}]},
      {"name": "Fighter", "components": [{"type": "SpriteRenderer", "sprite": {"bank": ")" +
                                   bank + R"(", "index": )" + std::to_string(index) +
                                   R"(}, "size": [1.5, 1.5]}]}]})");
    test.load("World");
    OffscreenView view(360, 640);
    view.draw(test.game());
    std::vector<std::tuple<int, int, int>> pixels;
    // At orthographic size 5 the 640 rows show 10 units, or 64 pixels a unit, so 1.5 units make 96
    // pixels. Only the inner 80 x 80 are taken, which leaves out 8 pixels at each side.
    for (int y = 320 - 40; y < 320 + 40; ++y) {
        for (int x = 180 - 40; x < 180 + 40; ++x) {
            const Rgba p = view.pixel(x, y);
            pixels.emplace_back(p.r, p.g, p.b);
        }
    }
    return pixels;
}

TEST(PlaceholderDrawingTest, AWalkingFighterKeepsItsBodyAndAnotherFighterDiffers) {
    const auto standing = worldSprite("Chara1", 3);
    const auto walking = worldSprite("Chara2", 3);
    // The loop below walks both pictures with one index, so a difference in length has to end the
    // test here.
    ASSERT_EQ(standing.size(), walking.size());
    int differing = 0;
    int drawn = 0;
    for (std::size_t i = 0; i < standing.size(); ++i) {
        differing += standing[i] != walking[i];
        drawn += standing[i] != std::tuple<int, int, int>{0, 0, 0};
    }
    EXPECT_GT(drawn, 2000) << "the fighter is drawn";
    // The limit grows with the body: with 2500 pixels drawn, fewer than 500 may change between the
    // two poses.
    EXPECT_LT(differing, drawn / 5) << "one shape and fill; only the outline and nothing else changes";
    EXPECT_NE(worldSprite("Chara1", 4), standing) << "another job";
    EXPECT_NE(worldSprite("Item1", 5), worldSprite("Item1", 6)) << "two weapons";
}

TEST(TextCacheTest, AListOfFiftyRowsRendersItsTextOnce) {
    std::string rows;
    for (int i = 0; i < 50; ++i) {
        if (i) rows += ",";
        // Each row has its own number in the text, so no two rows can share a rendered line. The
        // last row sits 12 * 49 = 588 below the top, still inside the canvas of 640, so all fifty
        // are drawn.
        rows += R"({"name": "Row)" + std::to_string(i) + R"(", "rect": {"anchor": [0.5, 1], "position": [0, )" +
                std::to_string(-12 * i) + R"(], "size": [340, 12]}, "components": [{"type": "Text", "text": "ロングソード +)" +
                std::to_string(i) + R"(  1200G", "fontSize": 10}]})";
    }
    testing::TestGame test;
    test.addSceneJson("List", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + rows + "]}]}");
    test.load("List");
    OffscreenView view(450, 800);
    view.draw(test.game());
    const auto first = view.textRenders();
    EXPECT_GE(first, 50u);
    for (int frame = 0; frame < 5; ++frame) {
        test.step();
        view.draw(test.game());
    }
    // The count is a running total over the life of the view, so an unchanged number means that
    // five more frames rendered no text at all.
    EXPECT_EQ(view.textRenders(), first);
    test.object("Canvas/Row7")->getComponent<Text>()->text = "changed";
    view.draw(test.game());
    // Exactly one more: the changed row is rendered anew and the other 49 are taken from the
    // cache.
    EXPECT_EQ(view.textRenders(), first + 1);
}

TEST(AdvertDrawingTest, BannerStripAndFullScreenAdvertWithItsCloseControl) {
    testing::TestGame test;
    test.addSceneJson("Widgets", kWidgets);
    test.load("Widgets");
    LocalAdService* ads = &test.ads();
    const AdHandle banner = ads->createBanner("Banner_Unit");
    ads->load(banner);
    // The banner is told to show before the events of its load are delivered, the full-screen
    // advert further down only after them; both orders must end with a visible advert.
    ads->show(banner);
    ads->deliverEvents();
    ASSERT_TRUE(ads->isVisible(banner));
    OffscreenView view(360, 640);
    view.draw(test.game());
    EXPECT_GT(view.pixel(180, 630).r, 200) << "banner strip along the bottom";
    // This point lies well above the strip and away from the widgets, so it must still be the
    // black background.
    EXPECT_EQ(view.pixel(180, 300).r, 0);

    int clicks = 0;
    test.object("Canvas/Go")->getComponent<Button>()->addClickHandler([&] { ++clicks; });
    const AdHandle full = ads->createInterstitial("Inter_Unit");
    ads->load(full);
    ads->deliverEvents();
    ads->show(full);
    ASSERT_TRUE(ads->isVisible(full));
    view.draw(test.game());
    // The first point lies on the grey Go button and the second on the empty background. They can
    // have the same green only if the advert hides both.
    EXPECT_EQ(view.pixel(50, 639 - 560).g, view.pixel(300, 300).g) << "the panel covers the screen";

    // A press on the game's button under the advert does not reach it.
    view.mouseButton(test.game(), 50, 639 - 560, true);
    view.mouseButton(test.game(), 50, 639 - 560, false);
    test.step();
    EXPECT_EQ(clicks, 0);
    // The close control in the top-right corner shuts the advert; then the button works again.
    view.mouseButton(test.game(), 330, 30, true);
    // The point is 30 pixels from the right and the top edge: 360 - 330 = 30.
    view.mouseButton(test.game(), 330, 30, false);
    test.step();
    EXPECT_FALSE(ads->isVisible(full));
    view.mouseButton(test.game(), 50, 639 - 560, true);
    view.mouseButton(test.game(), 50, 639 - 560, false);
    test.step();
    // One click and not two: the press made under the advert was dropped, not kept until the
    // advert closed.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
