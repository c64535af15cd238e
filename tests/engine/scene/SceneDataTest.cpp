/*
 * Feeds small JSON scenes and templates to a TestGame and checks what is built from them: fields,
 * references, button bindings, placed templates, copies and clones, and the messages for mistakes.
 * Tests of good data load a scene, then read its components or the shared journal. Tests of bad
 * data mostly validate it in a fresh game and match the returned errors against expected text.
 * Scene data names a component by its registered string, so a type has to be registered before
 * data that uses it is loaded or validated.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Recorder.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

class SceneDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::clear();
        Recorder::recordUpdates = false;
        // This registration belongs to the fixture's own game. A test that builds another TestGame
        // has to register Recorder there again, or its data would fail as an unknown component.
        game.game().registry().add<Recorder>("Recorder", Recorder::describe);
    }
    TestGame game;
};

TEST_F(SceneDataTest, FieldsAndReferencesAreSetFromSceneData) {
    game.addSceneJson("S", R"({"objects":[
        {"name":"A","components":[{"type":"Recorder","label":"a","value":7,"ratio":0.25,"words":"\u3042\n",
            "other":"B/Inner","prefab":{"template":"row"}}]},
        {"name":"B","children":[{"name":"Inner","active":false}]}],
      "templates":[{"name":"row"}]})");
    game.load("S");
    EXPECT_TRUE(game.game().loadErrors().empty());
    auto* r = game.object("A")->getComponent<Recorder>();
    EXPECT_EQ(r->value, 7);
    EXPECT_FLOAT_EQ(r->ratio, 0.25f);
    // The raw string leaves the escape for the JSON parser to decode: the code point 3042 becomes
    // the three UTF-8 bytes E3 81 82, followed by a real newline.
    EXPECT_EQ(r->words, "\xE3\x81\x82\n");
    // The path names an object that comes later in the file and is inactive, so references have to
    // resolve after the objects are made and must not skip hidden ones.
    EXPECT_EQ(r->other.get(), game.object("B/Inner"));
    EXPECT_EQ(r->prefab.name(), "row");
}

struct ErrorCase {
    const char* json;
    // Searched for inside the reported error, so a case may give just the part of the text that
    // matters to it.
    const char* message;
};

TEST_F(SceneDataTest, EveryMistakeIsReportedWithFileAndPath) {
    // Each case holds a single mistake. The binding cases go step by step: the target lacks the
    // component, then has it but not the method, then has both but gets the wrong kind of
    // argument. The text "1" is not converted for pingInt, although it reads as a number. 1e40 is
    // a valid JSON number that no int can hold, so it has to be reported rather than cut down.
    const ErrorCase cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})", "/objects/0/components/0: unknown component \"Nope\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","sped":1}]}]})", "unknown field \"sped\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","value":"x"}]}]})", "/objects/0/components/0/value: expected a whole number"},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","value":1e40}]}]})", "value"},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","other":"Missing"}]}]})", "no object \"Missing\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","prefab":{"template":"nope"}}]}]})", "unknown template"},
        {R"({"objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","component":"Recorder","method":"ping"}]}]}]})", "target has no Recorder"},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder"},{"type":"Button","onClick":[{"target":"A","component":"Recorder","method":"pong"}]}]}]})", "unknown method \"pong\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder"},{"type":"Button","onClick":[{"target":"A","component":"Recorder","method":"pingInt","text":"1"}]}]}]})", "takes int, the binding passes text"},
        {R"({"objects":[{"name":"A","colour":1}]})", "unknown key \"colour\""},
    };
    for (const auto& c : cases) {
        // A new game for each case lets them all use the scene name Bad without one case's data
        // reaching the next.
        TestGame fresh;
        fresh.game().registry().add<Recorder>("Recorder", Recorder::describe);
        fresh.addSceneJson("Bad", c.json);
        const auto errors = fresh.game().validateScene("Bad");
        // This has to be an ASSERT, because the next lines read errors[0], which does not exist in
        // an empty list. It also ends the test, so the cases after a failing one do not run.
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find("scene:Bad: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST_F(SceneDataTest, ButtonsCallTheirBoundMethodsWithTheirArguments) {
    game.addSceneJson("S", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Logic","components":[{"type":"Recorder","label":"L"}]},
        {"name":"Go","rect":{"size":[100,40]},"components":[{"type":"Button","onClick":[
            {"target":"Canvas/Logic","component":"Recorder","method":"pingInt","int":2},
            {"target":"Canvas/Logic","component":"Recorder","method":"pingText","text":"Town"}]}]}]}]})");
    game.load("S");
    // Loading has already written the recorder's awake and enable lines, and the comparison below
    // is for the whole list.
    Journal::clear();
    EXPECT_TRUE(game.press("Canvas/Go"));
    // Both bindings sit on one button and run in the order they are listed. The key beside the
    // method, int or text, gives the argument its kind, and the label L shows which recorder was
    // reached.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"pingInt:2:L", "pingText:Town:L"}));
}

TEST_F(SceneDataTest, PressAndReleaseBindingsRunOnPointerDownAndUpBeforeTheClick) {
    game.addSceneJson("S", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Logic","components":[{"type":"Recorder","label":"L"}]},
        {"name":"Hold","rect":{"size":[100,40]},"components":[{"type":"Button",
            "onPointerDown":[{"target":"Canvas/Logic","component":"Recorder","method":"pingInt","int":1},
                             {"target":"Canvas/Logic","component":"Recorder","method":"pingText","text":"down"}],
            "onPointerUp":[{"target":"Canvas/Logic","component":"Recorder","method":"ping"}],
            "onClick":[{"target":"Canvas/Logic","component":"Recorder","method":"pingText","text":"click"}]}]}]}]})");
    game.load("S");
    ASSERT_TRUE(game.game().loadErrors().empty());
    Journal::clear();
    // This point hits the button. The release further down at (10, 10) is 170 and 310 away from
    // it, far more than the button's size of 100 by 40.
    game.pointerDown({180, 320});
    game.step();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"pingInt:1:L", "pingText:down:L"}));
    // A release away from the button still runs its release bindings, but does not click.
    game.pointerUp({10, 10});
    game.step();
    // The journal was not cleared after the press, so this list holds both halves: the two press
    // lines once each, then the release line, and no click line.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"pingInt:1:L", "pingText:down:L", "ping:L"}));
    Journal::clear();
    EXPECT_TRUE(game.press("Canvas/Hold"));
    // A full press on the button adds the click as a fourth line, after the release binding.
    EXPECT_EQ(Journal::lines(),
              (std::vector<std::string>{"pingInt:1:L", "pingText:down:L", "ping:L", "pingText:click:L"}));
}

TEST_F(SceneDataTest, PressBindingsAreCheckedLikeClickBindings) {
    TestGame fresh;
    fresh.game().registry().add<Recorder>("Recorder", Recorder::describe);
    fresh.addSceneJson("Bad", R"({"objects":[{"name":"A","components":[{"type":"Recorder"},{"type":"Button",
        "onPointerUp":[{"target":"A","component":"Recorder","method":"pingInt"}]}]}]})");
    const auto errors = fresh.game().validateScene("Bad");
    // Exactly one error is expected, since the recorder and the target are fine and just the
    // argument is absent. The message names the key the binding stands under and its index there,
    // which tells it from a mistake under onClick.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/onPointerUp: binding 0: Recorder.pingInt takes int, the binding passes none"),
              std::string::npos)
        << errors[0];
}

TEST_F(SceneDataTest, TemplateCopiesBindTheirOwnButtonsAndKeepOtherTemplateReferences) {
    game.addSceneJson("S", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"List","rect":{"size":[360,640]}}]}],
      "templates":[
        {"name":"Row","rect":{"size":[200,30]},"components":[{"type":"Recorder","prefab":{"template":"Spark"}},
          {"type":"Button","onClick":[{"target":"Row","component":"Recorder","method":"ping"}]}]},
        {"name":"Spark"}]})");
    game.load("S");
    engine::GameObject* list = game.object("Canvas/List");
    // Templates defined within a scene are looked up under "scene:" and the scene's name, the same
    // prefix that the error messages carry.
    const auto row = game.game().library().findTemplate("scene:S", "Row");
    engine::GameObject* first = game.game().instantiate(row, *list);
    engine::GameObject* second = game.game().instantiate(row, *list);
    // Both copies are named Row, so without labels each would write "ping:Row" and the test could
    // not tell which one was called.
    first->getComponent<Recorder>()->label = "first";
    second->getComponent<Recorder>()->label = "second";
    second->rect().anchoredPosition = {0.0f, 100.0f};
    // The reference to Spark points at another template, not at a part of Row, so copying has to
    // leave it as it is.
    EXPECT_EQ(first->getComponent<Recorder>()->prefab.name(), "Spark");
    Journal::clear();
    // The second copy is clicked first. Had both buttons been bound to the same recorder, the two
    // lines would carry the same label.
    second->getComponent<engine::Button>()->click();
    first->getComponent<engine::Button>()->click();
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"ping:second", "ping:first"}));
    EXPECT_TRUE(game.game().loadErrors().empty());
}

TEST_F(SceneDataTest, AScenePlacesASharedTemplateAsOneOfItsObjectsInFileOrder) {
    game.addTemplatesJson(R"({"templates":[
        {"name":"Frame","components":[{"type":"Canvas"},{"type":"Recorder","label":"frame","prefab":{"template":"Spark"}}],
         "children":[{"name":"Close","rect":{"size":[40,40]},"components":[
           {"type":"Button","onClick":[{"target":"Frame","component":"Recorder","method":"ping"}]}]}]},
        {"name":"Spark"}]})");
    // The middle entry is just a reference to the shared template. The last object refers to a
    // child inside the placed template by path, as it would to an object written out in the scene.
    game.addSceneJson("S", R"({"objects":[
        {"name":"Before","components":[{"type":"Recorder","label":"before"}]},
        {"template":"Frame"},
        {"name":"After","components":[{"type":"Recorder","label":"after","other":"Frame/Close"}]}]})");
    game.load("S");
    EXPECT_TRUE(game.game().loadErrors().empty());
    // Each object gets awake and enable together before the next one has its turn, and start comes
    // once all three are enabled. Both rounds follow the file, with the placed template in the
    // middle.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"awake:before", "enable:before", "awake:frame",
                                                          "enable:frame", "awake:after", "enable:after",
                                                          "start:before", "start:frame", "start:after"}));
    EXPECT_EQ(game.object("After")->getComponent<Recorder>()->other.get(), game.object("Frame/Close"));
    EXPECT_EQ(game.object("Frame")->getComponent<Recorder>()->prefab.name(), "Spark");
    Journal::clear();
    ASSERT_TRUE(game.press("Frame/Close"));
    // The binding inside the template targets Frame, the template's own root, and has to reach the
    // placed object.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"ping:frame"}));
}

TEST_F(SceneDataTest, APlacedTemplateIsCheckedAndItsMistakesNameItsOwnFile) {
    const ErrorCase cases[] = {
        {R"({"objects":[{"template":"Missing"}]})",
         "scene:Bad: /objects/0/template: unknown template \"Missing\""},
        {R"({"objects":[{"template":"Good","name":"Renamed"}]})",
         "/objects/0: a template entry takes no key \"name\""},
        {R"({"objects":[{"template":7}]})", "/objects/0/template: expected a template name"},
        {R"({"objects":[{"template":"Broken"}]})",
         "templates:test: /templates/1/components/0: unknown field \"labl\""},
        {R"({"objects":[{"template":"Dangling"}]})",
         "templates:test: /templates/2/components/0/other: no object \"Nowhere\""},
    };
    // The shared file holds two broken templates in every case, yet one error is expected each
    // time: validating a scene reports on the templates it places, not on the others. A mistake
    // inside a template carries the template file's name and its index there, so Broken, the
    // second entry, is /templates/1 although the scene places it at /objects/0.
    for (const auto& c : cases) {
        TestGame fresh;
        fresh.game().registry().add<Recorder>("Recorder", Recorder::describe);
        fresh.addTemplatesJson(R"({"templates":[{"name":"Good"},
            {"name":"Broken","components":[{"type":"Recorder","labl":"x"}]},
            {"name":"Dangling","components":[{"type":"Recorder","other":"Nowhere"}]}]})");
        fresh.addSceneJson("Bad", c.json);
        const auto errors = fresh.game().validateScene("Bad");
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST_F(SceneDataTest, AMethodCanBeCalledOnTheFirstActiveComponentOfATypeAsAButtonWould) {
    game.addSceneJson("S", R"({"objects":[
        {"name":"Hidden","active":false,"components":[{"type":"Recorder","label":"hidden"}]},
        {"name":"First","components":[{"type":"Recorder","label":"first"}]},
        {"name":"Second","components":[{"type":"Recorder","label":"second"}]}]})");
    game.load("S");
    Journal::clear();
    // The kind is set along with the value so that the argument matches the int that pingInt
    // takes.
    engine::BindingArg seven;
    seven.kind = engine::ArgKind::Int;
    seven.intValue = 7;
    EXPECT_TRUE(game.game().invokeFirst("Recorder", "pingInt", seven));
    // An unknown method and an unregistered type both give false, and neither adds a line to the
    // journal.
    EXPECT_FALSE(game.game().invokeFirst("Recorder", "pong"));
    EXPECT_FALSE(game.game().invokeFirst("Nobody", "ping"));
    // Hidden stands first in the file but is inactive, so the call goes to First. Second gets
    // nothing, as one component is called and not all of them.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"pingInt:7:first"}));
}

// A component that can be copied: a count, and how often it started.
struct Tally : engine::Component {
    int count = 0;
    int starts = 0;
    void start() override { ++starts; }
    void bump() { ++count; }
    // Recorder has no such override, which is why the Odd object below cannot be cloned. The copy
    // constructor takes over starts as well as count, so a copy of a component that had already
    // started would not begin at zero.
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Tally>(*this); }
    static void describe(engine::TypeBuilder<Tally>& t) { t.field("count", &Tally::count).method("bump", &Tally::bump); }
};

TEST_F(SceneDataTest, ACloneCopiesABuiltObjectAndBindsItsOwnParts) {
    // The fixture registers Recorder alone, and the scene below names Tally.
    game.game().registry().add<Tally>("Tally", Tally::describe);
    game.addSceneJson("S", R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
        {"name":"Outside","components":[{"type":"Tally"}]},
        {"name":"List","rect":{"size":[360,640]}}]}],
      "templates":[
        {"name":"Row","rect":{"size":[200,30]},"components":[{"type":"Tally","count":5},
          {"type":"Button","onClick":[{"target":"Row","component":"Tally","method":"bump"},
                                      {"target":"Canvas/Outside","component":"Tally","method":"bump"}]}],
         "children":[{"name":"Label","active":false,"components":[{"type":"Text","text":"a","fontSize":9}]},
                     {"name":"Picture","components":[{"type":"Image","blocksPointer":false}]}]},
        {"name":"Odd","components":[{"type":"Recorder"}]}]})");
    game.load("S");
    engine::Game& g = game.game();
    engine::GameObject* list = game.object("Canvas/List");
    engine::GameObject* row = g.instantiate(g.library().findTemplate("scene:S", "Row"), *list);
    // The row is changed after it was built, so the checks can tell a copy of the live object from
    // a second copy of the template: the template's label says "a" and has no offset of 40.
    row->rect().anchoredPosition = {0.0f, 40.0f};
    row->findChild("Label")->getComponent<engine::Text>()->text = "filled";
    int code_clicks = 0;
    row->getComponent<engine::Button>()->addClickHandler([&] { ++code_clicks; });

    engine::GameObject* copy = g.clone(*row, *list);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), list);
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_EQ(copy->rect().anchoredPosition.y, 40.0f);
    const engine::Text* label = copy->findChild("Label")->getComponent<engine::Text>();
    EXPECT_EQ(label->text, "filled");
    EXPECT_EQ(label->fontSize, 9);
    EXPECT_FALSE(copy->findChild("Label")->activeSelf());
    EXPECT_FALSE(copy->findChild("Picture")->getComponent<engine::Image>()->blocksPointer);
    EXPECT_EQ(copy->getComponent<Tally>()->count, 5);
    // The only Text sits on the child Label, so the root has to answer null rather than find it
    // further down.
    EXPECT_EQ(copy->getComponent<engine::Text>(), nullptr);
    game.step();
    // The copy goes through its own start in the next frame, once.
    EXPECT_EQ(copy->getComponent<Tally>()->starts, 1);

    // The copy's button calls the copy, the outside object stays the target
    // it was, and handlers added by code stay with the original.
    copy->getComponent<engine::Button>()->click();
    // One click on the copy runs both bindings: the copy's count goes from 5 to 6 and the outside
    // object's from 0 to 1. The original stays at 5, so the binding to Row was moved to the copy.
    EXPECT_EQ(copy->getComponent<Tally>()->count, 6);
    EXPECT_EQ(row->getComponent<Tally>()->count, 5);
    EXPECT_EQ(game.object("Canvas/Outside")->getComponent<Tally>()->count, 1);
    EXPECT_EQ(code_clicks, 0);

    // A subtree with a component that cannot be copied makes nothing.
    engine::GameObject* odd = g.instantiate(g.library().findTemplate("scene:S", "Odd"), *list);
    // Counted after Odd itself was added, so an equal count afterwards means that the failed clone
    // left no half-made object in the list.
    const std::size_t children = list->childCount();
    EXPECT_EQ(g.clone(*odd, *list), nullptr);
    EXPECT_EQ(list->childCount(), children);
    EXPECT_TRUE(g.loadErrors().empty());
}

TEST_F(SceneDataTest, SharedTemplatesAreCheckedWithoutRunningAnyHook) {
    TestGame fresh;
    fresh.game().registry().add<Recorder>("Recorder", Recorder::describe);
    fresh.addTemplatesJson(R"({"templates":[
        {"name":"Good","components":[{"type":"Recorder","label":"g"}]},
        {"name":"Bad","children":[{"name":"Inner","components":[{"type":"Recorder","labl":"x"}]}]},
        {"name":"Dangling","components":[{"type":"Recorder","other":"Nowhere"}]}]})");
    Journal::clear();
    // The whole shared file is checked without a scene that places its templates. The two errors
    // come in file order, index 1 before index 2, and the good template at index 0 adds none.
    const auto errors = fresh.game().validateSharedTemplates();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("templates:test: /templates/1/children/0/components/0: unknown field \"labl\""),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("no object \"Nowhere\""), std::string::npos) << errors[1];
    // The data names recorders, which would have written awake or enable lines had validation
    // brought the templates to life.
    EXPECT_TRUE(Journal::lines().empty());
}

TEST_F(SceneDataTest, SpriteBanksAreBoundsChecked) {
    std::vector<engine::Sprite> bank;
    ASSERT_EQ(engine::readValue(engine::Json::parse(R"({"bank":"Chara","count":3})"), bank), "");
    ASSERT_EQ(bank.size(), 3u);
    // A bank of 3 has the indices 0 to 2, so 2 is the last that counts. Both 3 and -1 have to give
    // a sprite that is not valid instead of a read outside the vector.
    EXPECT_EQ(engine::spriteAt(bank, 2).index, 2);
    EXPECT_FALSE(engine::spriteAt(bank, 3).valid());
    EXPECT_FALSE(engine::spriteAt(bank, -1).valid());
}

}  // namespace
