/*
 * Tests the way from the JSON shot list to a finished picture. The reader turns JSON into a
 * ShotList or an error, shotsOf() expands one scene into its shots, and ShotTaker opens each shot
 * in a language and returns the problems it met with counts of what was drawn. The ShotListTest
 * cases stop at the parsed data, while SceneShots and most ShotsTest cases run real scenes from
 * the assets directory. A fault inside a shot comes back as text in its problems, so the tests
 * compare those strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "app/shots/ShotList.h"
#include "app/shots/ShotTaker.h"
#include "engine/data/DataPaths.h"
#include "engine/scene/SceneLibrary.h"

namespace {

// Builds a fresh library on each call. Besides the tests, the suite instantiation calls it while
// googletest registers its cases, which is before any test body runs, so it can't rely on set-up
// done in a test.
std::vector<std::string> shippedScenes() {
    engine::SceneLibrary library;
    library.addAssetsDirectory(engine::assetsDirectory().string());
    return library.sceneNames();
}

// An unreadable list is recorded as a failure and an empty list returned, so callers go on without
// touching an empty optional. The check is an EXPECT because the ASSERT macros return without a
// value and can't be used in a function that returns one.
ShotList shippedList() {
    std::string error;
    std::optional<ShotList> list = readShotListFile(defaultShotListPath(), error);
    EXPECT_TRUE(list) << error;
    return list.value_or(ShotList{});
}

// googletest accepts only letters, digits and underscores in a parameter's test name, so a name
// such as "My Scene-2" becomes "My_Scene_2". Names must also be unique: two scenes that differ
// only in replaced characters would clash.
std::string sceneTestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // The cast to unsigned char is needed because isalnum() is undefined for negative values,
    // which a byte outside ASCII can give where char is signed.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Every picture scripts/shots takes: each shipped scene in both languages,
// as a new game, from the story slot and after every listed step. One test
// per scene, so ctest spreads the scenes over the cores.
class SceneShots : public testing::TestWithParam<std::string> {};

TEST_P(SceneShots, OpensWithoutErrorsAndDrawsTextInBothLanguages) {
    const ShotList list = shippedList();
    // One taker serves all shots of the scene in both languages, so a shot must not depend on what
    // the one before it left behind.
    ShotTaker taker(engine::assetsDirectory().string());
    // Stops here when the taker could not be set up, since the shots would otherwise fail one by
    // one for the same cause.
    ASSERT_EQ(taker.error(), "") << "a Japanese font is needed for this test";
    const std::vector<Shot> shots = shotsOf(GetParam(), list);
    // Without this, a scene that expands to no shots would pass, because the loops below would
    // have nothing to check.
    ASSERT_FALSE(shots.empty());
    for (const Shot& shot : shots) {
        for (const std::string& language : shotLanguages()) {
            const ShotResult result = taker.take(shot, language, "");
            // Problems are added as non-fatal failures, so one bad shot doesn't hide those after
            // it. The file name in front tells scene, language and step apart.
            for (const std::string& problem : result.problems)
                ADD_FAILURE() << shotFileName(shot, language) << ": " << problem;
            // Catches a scene that opens without a reported problem but draws no text.
            EXPECT_GT(result.stats.textLines, 0) << shotFileName(shot, language);
        }
    }
}

// The scene names are read from the assets directory at registration, so a new scene there gets
// its own test without a change here.
INSTANTIATE_TEST_SUITE_P(EveryShippedScene, SceneShots, testing::ValuesIn(shippedScenes()), sceneTestName);

// If the assets were not found, the suite above would have no cases and so nothing to fail. At
// least 11 scenes must turn up here.
TEST(ShotsTest, ThereAreShippedScenesToPicture) { EXPECT_GT(shippedScenes().size(), 10u); }

// SceneShots looks shots up by shipped scene name, so the steps under a misspelled scene in the
// list would never be taken and nobody would notice. This test goes the other way, from the list
// to the scenes.
TEST(ShotsTest, TheShotListNamesOnlyShippedScenes) {
    const std::vector<std::string> scenes = shippedScenes();
    for (const auto& [scene, steps] : shippedList()) {
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), scene), scenes.end()) << scene;
    }
}

TEST(ShotsTest, APressThatMissesIsReported) {
    ShotTaker taker(engine::assetsDirectory().string());
    Shot shot;
    shot.scene = "Title";
    shot.step = "missing";
    // The values are kind, path, texts by language, seconds, times and argument, in that order. A
    // press uses the path and the times.
    shot.actions.push_back(ShotAction{ShotAction::Kind::Press, "Canvas/NoSuchButton", {}, 0.0f, 1, {}});
    const ShotResult result = taker.take(shot, "en", "");
    // Has to be fatal, since the next line reads the first element.
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], "cannot press Canvas/NoSuchButton");
    // The taker that has just reported a miss is used again: a failed shot must not spoil the next
    // one. An unknown scene gives this one problem and no other.
    EXPECT_EQ(taker.take(Shot{"Nowhere", "", ShotSlot::NewGame, {}, "", {}, {}, {}}, "ja", "").problems,
              std::vector<std::string>{"no scene named Nowhere"});
}

TEST(ShotsTest, AnOverlayIsPicturedOverItsScene) {
    ShotTaker taker(engine::assetsDirectory().string());
    // The fifth value of Shot is the scene underneath, here Setting1, with Setting2 opened over
    // it. Were just one of them drawn, the text count below should fall short.
    const ShotResult over =
        taker.take(Shot{"Setting2", "", ShotSlot::NewGame, {}, "Setting1", {}, {}, {}}, "en", "");
    EXPECT_TRUE(over.problems.empty()) << (over.problems.empty() ? "" : over.problems[0]);
    EXPECT_GT(over.stats.textLines, 12) << "both scenes' texts";
}

TEST(ShotsTest, ACallThatNothingAnswersIsReported) {
    ShotTaker taker(engine::assetsDirectory().string());
    Shot shot;
    shot.scene = "Prologue";
    shot.step = "nocall";
    // A call is written as type and method with a dot between them. No object answers to "Nobody",
    // and the problem repeats the whole path so the bad entry can be found in the list.
    shot.actions.push_back(ShotAction{ShotAction::Kind::Call, "Nobody.ToStatus", {}, 0.0f, 1, 0});
    EXPECT_EQ(taker.take(shot, "en", "").problems,
              std::vector<std::string>{"nothing answers Nobody.ToStatus"});
}

TEST(ShotListTest, AnOverlayNamesTheSceneItOpensOver) {
    std::string error;
    const auto list =
        readShotList(R"({"List": {"over": "Town", "steps": [{"step": "a", "do": ["Canvas/X"]}]}})", error);
    ASSERT_TRUE(list) << error;
    // The "over" of a scene entry reaches each of its shots, the ones shotsOf() adds by itself as
    // well as the listed step.
    for (const Shot& shot : shotsOf("List", *list)) EXPECT_EQ(shot.over, "Town") << shot.step;
    // "Title" is not in this list and still gets shots, so index 0 exists. Its "over" stays empty,
    // which shows that nothing leaks from the entry for "List".
    EXPECT_EQ(shotsOf("Title", *list)[0].over, "");
}

TEST(ShotListTest, AnOverlayCanOpenThroughCallsAndPresses) {
    std::string error;
    // An opener is a list of actions in the same form as a step's "do": an object with "call" and
    // an optional "int", or a bare string for a press. Their order is kept, as the button is
    // reached through the panel that the call asks for.
    const auto list =
        readShotList(R"({"List": {"over": "Town", "open": [{"call": "SceneCotrol.ToStatus", "int": 2},
        "Status/StatusPanel/ArmorButton"], "steps": [{"step": "a", "do": []}]}})",
                     error);
    ASSERT_TRUE(list) << error;
    for (const Shot& shot : shotsOf("List", *list)) {
        ASSERT_EQ(shot.open.size(), 2u) << shot.step;
        EXPECT_EQ(shot.open[0].kind, ShotAction::Kind::Call);
        EXPECT_EQ(shot.open[0].path, "SceneCotrol.ToStatus");
        EXPECT_EQ(shot.open[0].argument, 2);
        EXPECT_EQ(shot.open[1].path, "Status/StatusPanel/ArmorButton");
    }
}

TEST(ShotListTest, AStepMayOpenItsOverlayOverAnotherSceneAndAnotherWay) {
    std::string error;
    // A step takes over what its scene entry says unless it says otherwise. Its own "open"
    // replaces the list instead of adding to it, and its own "over" also drops the inherited
    // opener, which was meant for the other scene.
    const auto list = readShotList(R"({"List": {"over": "Departure", "open": ["Canvas/AirCraft"], "steps": [
        {"step": "same"},
        {"step": "mode", "open": [{"call": "SceneCotrol.ToCommonList", "int": 1}]},
        {"step": "town", "over": "Town", "live": {"ranking": 30}, "open": [{"call": "SceneCotrol.ToCommonList", "int": 22}]},
        {"step": "added", "over": "Town"}]}})",
                                   error);
    ASSERT_TRUE(list) << error;
    const std::vector<Shot> shots = shotsOf("List", *list);
    // Two shots come from the scene itself, new game and story slot, and four from the steps, so
    // the steps begin at index 2: "same" is 2, "mode" 3, "town" 4 and "added" 5.
    ASSERT_EQ(shots.size(), 6u);
    for (const Shot& shot : {shots[0], shots[1], shots[2]}) {
        EXPECT_EQ(shot.over, "Departure") << shot.step;
        ASSERT_EQ(shot.open.size(), 1u) << shot.step;
        EXPECT_EQ(shot.open[0].path, "Canvas/AirCraft");
    }
    EXPECT_EQ(shots[3].open[0].kind, ShotAction::Kind::Call);
    EXPECT_EQ(shots[3].open[0].argument, 1);
    EXPECT_EQ(shots[4].over, "Town");
    EXPECT_EQ(shots[4].open[0].argument, 22);
    EXPECT_EQ(shots[4].live.ranking, 30);
    EXPECT_EQ(shots[5].over, "Town");
    // "Canvas/AirCraft" is a path in Departure. Carried over to Town it would press something that
    // has no reason to be there, so a step that changes the scene has to bring its own opener.
    EXPECT_TRUE(shots[5].open.empty());
}

TEST(ShotsTest, AListIsPicturedInTheModeItsOpenerAsksFor) {
    ShotTaker taker(engine::assetsDirectory().string());
    Shot shot{"CommonList", "ranks", ShotSlot::NewGame, {}, "Town", {}, {}, {}};
    // Live state is set on the shot before it is taken; a plain number here asks for that many
    // ranking rows.
    shot.live.ranking = 60;
    shot.open.push_back(ShotAction{ShotAction::Kind::Call, "SceneCotrol.ToCommonList", {}, 0.0f, 1, 22});
    const ShotResult result = taker.take(shot, "en", "");
    EXPECT_TRUE(result.problems.empty()) << (result.problems.empty() ? "" : result.problems[0]);
    // The same shot with a bad opener: a miss while opening must be reported just like a miss in a
    // step.
    shot.open = {ShotAction{ShotAction::Kind::Press, "Canvas/NoSuchButton", {}, 0.0f, 1, {}}};
    const ShotResult missed = taker.take(shot, "en", "");
    // Searches the problems instead of comparing the whole vector, so further problems that follow
    // from the failed opener don't break the test.
    EXPECT_NE(std::find(missed.problems.begin(), missed.problems.end(), "cannot press Canvas/NoSuchButton"),
              missed.problems.end());
}

TEST(ShotListTest, StepsReadWithTheirSlotAndActions) {
    std::string error;
    const auto list = readShotList(R"({"Title": [{"step": "a1", "slot": "story", "do": [
        "Canvas/X", {"press": "Canvas/Y", "times": 3}, {"type": "Canvas/Z", "text": {"ja": "あ", "en": "a"}},
        {"type": "Canvas/Z", "text": "same"}, {"wait": 0.5}]}]})",
                                   error);
    ASSERT_TRUE(list) << error;
    const std::vector<Shot> shots = shotsOf("Title", *list);
    // New game, story slot and the one listed step, in this order.
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shotFileName(shots[0], "ja"), "Title-ja.png");
    EXPECT_EQ(shotFileName(shots[1], "en"), "Title-en-story.png");
    EXPECT_EQ(shots[1].slot, ShotSlot::Story);
    const Shot& step = shots[2];
    // The name holds the step but not its slot. Step "a1" runs from the story slot and its file is
    // still Title-en-a1.png, so step names must be unique within a scene whatever slot they use.
    EXPECT_EQ(shotFileName(step, "en"), "Title-en-a1.png");
    EXPECT_EQ(step.slot, ShotSlot::Story);
    ASSERT_EQ(step.actions.size(), 5u);
    EXPECT_EQ(step.actions[1].path, "Canvas/Y");
    EXPECT_EQ(step.actions[1].times, 3);
    // A bare string is a press done once.
    EXPECT_EQ(step.actions[0].times, 1);
    EXPECT_EQ(step.actions[2].kind, ShotAction::Kind::Type);
    EXPECT_EQ(step.actions[2].text.at("ja"), "あ");
    // A plain string stands for the text in both languages, where the object form gives one for
    // each.
    EXPECT_EQ(step.actions[3].text.at("en"), "same");
    // 0.5 has an exact binary form, so comparing floats for equality holds here.
    EXPECT_EQ(step.actions[4].seconds, 0.5f);
}

TEST(ShotListTest, MistakesNameTheirPlace) {
    const struct {
        // Each text has one mistake, so the expected message can't come from another. Several sit
        // just past a limit, such as difficulty 8 where 7 is the highest, or 0 times where 1 is
        // the lowest.
        const char* json;
        // The message starts with the way through the JSON, counted from 0: /Title/0/do/0/times is
        // the key "times" in the first action of the first step of Title. A step name given twice
        // is reported at the second one, /Title/1/step. The name "story" is refused because its
        // picture would get the same file name as the story slot's.
        const char* error;
    } cases[] = {
        {R"([])", "the shot list is not a JSON object"},
        {R"({"Title": 3})", "/Title: a list of steps, or {\"over\": scene, \"steps\": list}"},
        {R"({"Title": {}})", "/Title: no \"steps\""},
        {R"({"List": {"over": "", "steps": []}})",
         "/List/over: unknown key or bad value (over: scene name, open: list of actions, steps: list)"},
        {R"({"List": {"over": "Town", "open": [{"call": "ToStatus"}], "steps": []}})",
         "/List/open/0/call: \"Type.method\""},
        {R"({"List": {"over": "Town", "open": [{"call": "SceneCotrol.ToStatus", "int": "0"}], "steps": []}})",
         "/List/open/0/int: a whole number"},
        {R"({"List": {"steps": {}}})", "/List: a list of steps, or {\"over\": scene, \"steps\": list}"},
        {R"({"Title": [{"do": []}]})",
         "/Title/0/step: a name of letters, digits and '_' (\"story\" is taken)"},
        {R"({"Title": [{"step": "story"}]})",
         "/Title/0/step: a name of letters, digits and '_' (\"story\" is taken)"},
        {R"({"Title": [{"step": "../x"}]})",
         "/Title/0/step: a name of letters, digits and '_' (\"story\" is taken)"},
        {R"({"Title": [{"step": "a", "slot": "old"}]})",
         "/Title/0/slot: unknown key or bad value (step: name, slot: \"new\" or \"story\", live: object, do: "
         "list, over: scene name, open: list)"},
        {R"({"Title": [{"step": "a", "live": {"laps": 1}}]})",
         "/Title/0/live/laps: unknown key or bad value (map: number, stage: [area, stage], clear, laps, "
         "treasure, debug: true or false, kills: number, difficulty: 0 to 7, detail: [kind, record], "
         "armed: [weapon, spell], ranking: rows 0 to 1000 or a reply)"},
        {R"({"Title": [{"step": "a", "live": {"stage": [101]}}]})",
         "/Title/0/live/stage: unknown key or bad value (map: number, stage: [area, stage], clear, laps, "
         "treasure, debug: true or false, kills: number, difficulty: 0 to 7, detail: [kind, record], "
         "armed: [weapon, spell], ranking: rows 0 to 1000 or a reply)"},
        {R"({"Title": [{"step": "a", "do": [{"close": "banner"}]}]})",
         "/Title/0/do/0: expected {\"press\": path, \"times\": n}, {\"type\": path, \"text\": ...}, "
         "{\"wait\": seconds}, {\"close\": \"advert\"}, {\"defeat\": n} or {\"call\": \"Type.method\", \"int\": n}"},
        {R"({"Title": [{"step": "a", "do": [{"defeat": 0}]}]})",
         "/Title/0/do/0/defeat: a count of enemies from 1 to 100"},
        {R"({"Title": [{"step": "a", "live": {"difficulty": 8}}]})",
         "/Title/0/live/difficulty: unknown key or bad value (map: number, stage: [area, stage], clear, "
         "laps, "
         "treasure, debug: true or false, kills: number, difficulty: 0 to 7, detail: [kind, record], "
         "armed: [weapon, spell], ranking: rows 0 to 1000 or a reply)"},
        {R"({"Title": [{"step": "a", "live": {"detail": [2]}}]})",
         "/Title/0/live/detail: unknown key or bad value (map: number, stage: [area, stage], clear, laps, "
         "treasure, debug: true or false, kills: number, difficulty: 0 to 7, detail: [kind, record], "
         "armed: [weapon, spell], ranking: rows 0 to 1000 or a reply)"},
        {R"({"Title": [{"step": "a", "live": {"armed": [10]}}]})",
         "/Title/0/live/armed: unknown key or bad value (map: number, stage: [area, stage], clear, laps, "
         "treasure, debug: true or false, kills: number, difficulty: 0 to 7, detail: [kind, record], "
         "armed: [weapon, spell], ranking: rows 0 to 1000 or a reply)"},
        {R"({"Title": [{"step": "a", "do": [3]}]})",
         "/Title/0/do/0: an action is an object path to press or an object"},
        {R"({"Title": [{"step": "a", "do": [{"type": "X", "text": {"ja": "あ"}}]}]})",
         "/Title/0/do/0/text: needs a \"en\" text"},
        {R"({"Title": [{"step": "a", "do": [{"wait": -1}]}]})", "/Title/0/do/0/wait: seconds from 0 to 60"},
        {R"({"Title": [{"step": "a", "do": [{"press": "X", "times": 0}]}]})",
         "/Title/0/do/0/times: a count from 1 to 1000"},
        {R"({"Title": [{"step": "a"}, {"step": "a"}]})", "/Title/1/step: \"a\" twice"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readShotList(c.json, error)) << c.json;
        // Messages are compared whole, so a key added to the reader's help text has to be added to
        // the cases above too.
        EXPECT_EQ(error, c.error) << c.json;
    }
}

TEST(ShotListTest, AStepCanSetTheLiveStateAndCloseAnAdvert) {
    std::string error;
    const auto list =
        readShotList(R"({"GameStageClear": [{"step": "lap", "live": {"map": 1, "stage": [101, 2],
        "clear": true, "laps": true, "kills": 12, "treasure": true, "armed": [10, 2]}, "do": [{"close": "advert"}]}]})",
                     error);
    ASSERT_TRUE(list) << error;
    // Read straight from the parsed list and not through shotsOf(), so index 0 is the first listed
    // step and not the new-game shot.
    const Shot& shot = list->at("GameStageClear").steps.at(0);
    EXPECT_EQ(shot.live.map, 1);
    // "stage" is a pair of area and stage, so [101, 2] is stage 2 of area 101. A single number is
    // refused, as the mistakes above show.
    EXPECT_EQ(shot.live.stage, (std::pair{101, 2}));
    EXPECT_TRUE(shot.live.clear && shot.live.laps && shot.live.treasure);
    EXPECT_EQ(shot.live.kills, 12);
    EXPECT_EQ(shot.live.armed, (std::pair{10, 2}));
    ASSERT_EQ(shot.actions.size(), 1u);
    EXPECT_EQ(shot.actions[0].kind, ShotAction::Kind::CloseAdvert);
}

TEST(ShotListTest, AStepCanChooseTheDifficultyAndFellEnemies) {
    std::string error;
    const auto list = readShotList(R"({"GameStage": [{"step": "fall", "live": {"stage": [101, 0],
        "difficulty": 3, "debug": true}, "do": [{"wait": 1}, {"defeat": 2}]}]})",
                                   error);
    ASSERT_TRUE(list) << error;
    const Shot& shot = list->at("GameStage").steps.at(0);
    EXPECT_EQ(shot.live.difficulty, 3);
    EXPECT_TRUE(shot.live.debug);
    ASSERT_EQ(shot.actions.size(), 2u);
    EXPECT_EQ(shot.actions[1].kind, ShotAction::Kind::Defeat);
    // The count of a defeat is kept in the same field as the repeats of a press.
    EXPECT_EQ(shot.actions[1].times, 2);
}

TEST(ShotsTest, ADefeatWithoutEnemiesIsReported) {
    ShotTaker taker(engine::assetsDirectory().string());
    Shot shot;
    shot.scene = "Title";
    shot.step = "nobody";
    // Asks for one enemy on a scene that has none. The number in the message is the count asked
    // for, not the count found.
    shot.actions.push_back(ShotAction{ShotAction::Kind::Defeat, "", {}, 0.0f, 1, {}});
    const ShotResult result = taker.take(shot, "en", "");
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], "fewer than 1 enemies to defeat");
}

TEST(ShotsTest, ClosingAnAdvertThatIsNotOpenIsReported) {
    ShotTaker taker(engine::assetsDirectory().string());
    Shot shot;
    shot.scene = "Prologue";
    shot.step = "noadvert";
    // This action needs neither path nor count. With no advert open it must be reported, or a step
    // meant to show the screen behind an advert could go wrong unnoticed.
    shot.actions.push_back(ShotAction{ShotAction::Kind::CloseAdvert, "", {}, 0.0f, 1, {}});
    EXPECT_EQ(taker.take(shot, "en", "").problems,
              std::vector<std::string>{"no full-screen advert to close"});
}

}  // namespace
