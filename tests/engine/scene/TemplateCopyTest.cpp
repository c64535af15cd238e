/*
 * Checks that objects instantiated from scene templates carry the values in their JSON, refer to
 * objects of their own copy and stay independent of one another. A test feeds JSON to a TestGame,
 * loads scene S, makes copies through the fixture and then inspects their components, the
 * collected load errors or the lines in the Journal. The Journal and Recorder::recordUpdates are
 * static and outlive a single test, so the fixture sets them up anew. Component types are named by
 * string in the JSON, so they are registered before the scene that uses them is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/scene/Game.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::testing::TestGame;

// Copies of a template are made from a prototype read once; these tests
// hold them to what reading the data for each copy gave.
class TemplateCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal::clear();
        // Off until a test turns it on, so the steps that matter to a test are the ones that can
        // log updates.
        Recorder::recordUpdates = false;
        game.game().registry().add<Recorder>("Recorder", Recorder::describe);
    }
    // The flag is static, so it is set back to true for whatever runs next in the same process.
    void TearDown() override { Recorder::recordUpdates = true; }

    // Looks the template up afresh on each call under the source "scene:S", which is why the
    // scenes in these tests are named S.
    engine::GameObject* copy(const char* name, engine::Vec3 at = {}) {
        return game.game().instantiate(game.game().library().findTemplate("scene:S", name), at);
    }
    int count(const std::string& line) const {
        int n = 0;
        // Adds one where the whole line is equal, so "awake:unit" does not count a longer line
        // that merely starts with it.
        for (const std::string& l : Journal::lines()) n += l == line;
        return n;
    }

    // gtest builds a new fixture for each test, so the scenes, templates and load errors of one
    // test do not reach the next.
    TestGame game;
};

TEST_F(TemplateCopyTest, EveryCopyIsSetAsItsDataSaysAndSharesNothing) {
    // Unit names Spark before Spark is defined, once as a prefab value and once as a nested child,
    // so the order of the templates must not matter.
    game.addSceneJson("S", R"({"objects":[{"name":"Main"}],
      "templates":[
        {"name":"Unit","layer":"Enemy","tag":"Foe","components":[
           {"type":"Recorder","label":"unit","value":3,"words":"w","other":"Unit/Arm/Hand","prefab":{"template":"Spark"}},
           {"type":"Text","text":"hi","align":"upperRight"}],
         "children":[
           {"name":"Arm","position":[1,2,0],"scale":[-1,1],"children":[
             {"name":"Hand","active":false,"components":[{"type":"Recorder","label":"hand","enabled":false}]}]},
           {"template":"Spark"}]},
        {"name":"Spark","components":[{"type":"Recorder","label":"spark","other":"Spark/Tip"}],
         "children":[{"name":"Tip"}]}]})");
    game.load("S");
    engine::GameObject* first = copy("Unit", {4, 5, 0});
    ASSERT_TRUE(first);
    Recorder* unit = first->getComponent<Recorder>();
    // The first copy is changed before the second is made. If they shared a component or wrote
    // through to the prototype, the changes would turn up in the second.
    unit->label = "changed";
    unit->words = "changed";
    first->getComponent<engine::Text>()->text = "changed";
    first->findPath("Arm")->setLocalPosition({9, 9, 0});
    engine::GameObject* second = copy("Unit", {6, 7, 0});
    ASSERT_TRUE(second);
    EXPECT_TRUE(game.game().loadErrors().empty());

    // These values were not touched above, so they must hold for the changed copy as well as for
    // the later one.
    for (engine::GameObject* made : {first, second}) {
        const Recorder& r = *made->getComponent<Recorder>();
        EXPECT_EQ(r.value, 3);
        // The path has to lead into the same copy, not to the Hand of the other one, and it must
        // find Hand although that object is inactive.
        EXPECT_EQ(r.other.get(), made->findPath("Arm/Hand"));
        EXPECT_EQ(r.prefab.name(), "Spark");
        EXPECT_EQ(made->layer(), "Enemy");
        EXPECT_EQ(made->tag(), "Foe");
        EXPECT_EQ(made->getComponent<engine::Text>()->align, engine::TextAlign::UpperRight);
        EXPECT_EQ(made->findPath("Arm")->localScale().x, -1.0f);
        const engine::GameObject* hand = made->findPath("Arm/Hand");
        EXPECT_FALSE(hand->activeSelf());
        EXPECT_FALSE(hand->getComponent<Recorder>()->enabled());
        // "Spark/Tip" is written from the nested template's own root, yet it must resolve to the
        // Tip below this Unit.
        const engine::GameObject* spark = made->findPath("Spark");
        EXPECT_EQ(spark->getComponent<Recorder>()->other.get(), spark->findPath("Tip"));
    }
    // The second copy must read as the data does: Arm's x is 1 from the JSON, not the 9 set on the
    // first copy, while the root's x is 6 from the call.
    const Recorder& later = *second->getComponent<Recorder>();
    EXPECT_EQ(later.label, "unit");
    EXPECT_EQ(later.words, "w");
    EXPECT_EQ(second->getComponent<engine::Text>()->text, "hi");
    EXPECT_EQ(second->findPath("Arm")->localPosition().x, 1.0f);
    EXPECT_EQ(second->position().x, 6.0f);

    // Only the copies run: the prototype wakes, starts and steps with nobody.
    Recorder::recordUpdates = true;
    game.step();
    // Whether the first copy logs its waking under the old or the new label depends on when it
    // wakes, so both are added up. A third line would come from the prototype.
    EXPECT_EQ(count("awake:changed") + count("awake:unit"), 2);
    // One nested Spark for each Unit; the prefab value naming Spark makes no object by itself.
    EXPECT_EQ(count("awake:spark"), 2);
    // Hand is inactive, so its Recorder does not wake.
    EXPECT_EQ(count("awake:hand"), 0);
    EXPECT_EQ(count("update:changed"), 1);
    EXPECT_EQ(count("update:unit"), 1);
    EXPECT_EQ(count("update:spark"), 2);
}

TEST_F(TemplateCopyTest, ACopyNamingASceneObjectFindsTheOneOfThatMoment) {
    game.addSceneJson("S", R"({"objects":[{"name":"Target"}],
      "templates":[{"name":"Pointer","components":[{"type":"Recorder","other":"Target"}]}]})");
    game.load("S");
    engine::GameObject* before = game.object("Target");
    engine::GameObject* first = copy("Pointer");
    EXPECT_EQ(first->getComponent<Recorder>()->other.get(), before);
    // No step runs between the destroy and the next copy, so the lookup must already pass over the
    // old Target. A pointer kept from the first copy would still lead to it.
    game.game().destroy(*before);
    engine::GameObject& after = game.game().createObject("Target");
    engine::GameObject* second = copy("Pointer");
    EXPECT_EQ(second->getComponent<Recorder>()->other.get(), &after);
    EXPECT_TRUE(game.game().loadErrors().empty());
}

TEST_F(TemplateCopyTest, ATemplatesMistakesAreReportedForEveryCopy) {
    // "labl" is misspelt on purpose; the valid field after it must still be read.
    game.addSceneJson("S", R"({"objects":[],
      "templates":[{"name":"Broken","components":[{"type":"Recorder","labl":"x","value":4}]}]})");
    game.load("S");
    engine::GameObject* first = copy("Broken");
    engine::GameObject* second = copy("Broken");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->getComponent<Recorder>()->value, 4);
    const std::vector<std::string>& errors = game.game().loadErrors();
    // One error for each of the two copies: loading the scene adds none, and the second copy must
    // not be silent because its data was read before.
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& e : errors) EXPECT_NE(e.find("unknown field \"labl\""), std::string::npos) << e;
}

TEST_F(TemplateCopyTest, CopiesMadeAfterMoreTemplateFilesSeeWhatTheyAdd) {
    game.game().library().addTemplatesJson(
        R"({"templates":[{"name":"Spark","components":[{"type":"Recorder","label":"old"}]}]})", "templates:old");
    game.addSceneJson("S", R"({"objects":[],
      "templates":[{"name":"Holder","components":[{"type":"Recorder","prefab":{"template":"Spark"}}]}]})");
    game.load("S");
    engine::SceneLibrary& library = game.game().library();
    engine::GameObject* first = copy("Holder");
    EXPECT_EQ(first->getComponent<Recorder>()->prefab, library.findTemplate("", "Spark"));
    // A later file's template of the same name hides the earlier one.
    library.addTemplatesJson(R"({"templates":[{"name":"Spark","components":[{"type":"Recorder","label":"new"}]}]})",
                             "templates:new");
    // Both templates are called Spark, so the references must differ by the template they lead to
    // and not just by name.
    const engine::TemplateRef newer = library.findTemplate("", "Spark");
    EXPECT_FALSE(first->getComponent<Recorder>()->prefab == newer);
    // Holder's own data is unchanged, but its prefab must now resolve to the newer Spark. A
    // prototype kept from the first copy would still hold the old one.
    engine::GameObject* second = copy("Holder");
    EXPECT_EQ(second->getComponent<Recorder>()->prefab, newer);
}

// A picture bank as fighters and shots hold one.
struct Pictures : engine::Component {
    engine::SpriteArray bank;
    static void describe(engine::TypeBuilder<Pictures>& t) { t.field("bank", &Pictures::bank); }
};

TEST_F(TemplateCopyTest, CopiesShareTheirPicturesUntilOneChangesThem) {
    game.game().registry().add<Pictures>("Pictures", Pictures::describe);
    game.addSceneJson("S", R"({"objects":[{"name":"Main"}],
      "templates":[{"name":"Shot","components":[{"type":"Pictures","bank":{"bank":"Shot","count":3}}]}]})");
    game.load("S");
    engine::GameObject* first = copy("Shot");
    engine::GameObject* second = copy("Shot");
    ASSERT_TRUE(first && second);
    // Both are references into the live components, so later changes through `mine` act on the
    // first copy itself.
    engine::SpriteArray& mine = first->getComponent<Pictures>()->bank;
    const engine::SpriteArray& theirs = second->getComponent<Pictures>()->bank;
    ASSERT_EQ(theirs.size(), 3u);
    EXPECT_EQ(theirs[2], (engine::Sprite{"Shot", 2}));
    // One past the end gives a default Sprite instead of failing.
    EXPECT_EQ(engine::spriteAt(theirs, 3), engine::Sprite{});
    EXPECT_TRUE(mine == theirs);

    mine.edit()[0].bank = "Other";
    // Drops sprite 2, so after the push the bank holds Other 0, Shot 1 and Last 9: again three
    // long, but no longer equal to the other copy.
    mine.resize(2);
    mine.push_back({"Last", 9});
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[0], (engine::Sprite{"Other", 0}));
    EXPECT_EQ(mine[2], (engine::Sprite{"Last", 9}));
    EXPECT_FALSE(mine == theirs);
    // Neither the other copy nor the next one saw the change.
    EXPECT_EQ(theirs[0], (engine::Sprite{"Shot", 0}));
    engine::GameObject* third = copy("Shot");
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->getComponent<Pictures>()->bank == theirs);
    // Emptying one bank must leave the other at its three sprites.
    mine.clear();
    EXPECT_TRUE(mine.empty());
    EXPECT_EQ(theirs.size(), 3u);
}

}  // namespace
