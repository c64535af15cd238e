/*
 * Drives the camp scene between two stages through its buttons, captions and game clock, and
 * compares what changes in memory with what reaches the store. A test first edits the save state
 * through slot() and the roster, then calls enterGame(), and camp() carries the running outing
 * into the scene. From there untilRested() runs the fire to its last tick, after which departure,
 * retreat or the automatic switch can be tried. Tests with several cases call restart() before
 * each one so that no state carries over.
 */
#include "adventure/GameStageInter.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"
#include "tests/adventure/AdventureFixture.h"

namespace {

using adventure_test::AdventureTest;
using adventure_test::Member;

class GameStageInterTest : public AdventureTest {
protected:
    // The party reached the goal of stage `stage` of `area`; the camp leads to the next one.
    void camp(int area = 101, int stage = 0, std::map<int, int> party_jobs = {}) {
        // The map number is the area without its last two digits, so area 506 belongs to map 5.
        // Area, stage and jobs must be set before ToNextGameStage(), and the step after it lets
        // the scene change take effect. A failed ASSERT here leaves only this helper, so the
        // calling test runs on.
        live().setMapNo(area / 100);
        live().setAreaData(area, stage);
        live().party_jobs_list = std::move(party_jobs);
        switcher().ToNextGameStage();
        game.step();
        ASSERT_EQ(currentScene(), "GameStageInter");
    }
    GameStageInter& screen() { return *game.game().find<GameStageInter>(); }
    std::string fireCount() { return game.text("Canvas/FireCount"); }
    // Steps until the tenth tick has been made; the game time it took.
    double untilRested() {
        // Measures game time, not real time. The guard ends the loop after 2000 frames if the fire
        // never finishes, and that case is not reported here, so callers have to check the outcome
        // themselves.
        const double from = game.game().time();
        for (int guard = 0; guard < 2000 && screen().regene_count < screen().regene_count_max; ++guard)
            game.step();
        return game.game().time() - from;
    }
};

TEST_F(GameStageInterTest, TheCampPassesADayAndLabelsItsControls) {
    slot().month = 12;
    slot().date = 29;
    enterGame();
    camp();
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), "キャンプ");
    EXPECT_EQ(game.text("Canvas/NextButton"), "すぐに出発する");
    EXPECT_EQ(game.text("Canvas/ReturnButton"), "もどる");
    EXPECT_EQ(game.text("Canvas/AutoGoButton"), "自動出発OFF");
    EXPECT_FALSE(game.visible("Canvas/SpeedButton"));
    EXPECT_EQ(slot().date, 30);
    EXPECT_FALSE(live().isGAMESTAGE);
    // Stage numbers count from zero: leaving stage 0 makes 1 the next one, and a last stage of 2
    // means three stages in all.
    EXPECT_EQ(live().stage_no, 1);
    EXPECT_EQ(live().last_stage_no, 2);
    game.step();
    EXPECT_EQ(fireCount(), "0/10");
}

TEST_F(GameStageInterTest, RuneTwoShortensTheTicksDownToATenthOfASecond) {
    struct Case {
        int rune_level;
        float tick;
    };
    // A level takes one hundredth of a second off the tick per point, with a floor at 0.1: level
    // 50 gives 0.5, while 90 and 99 both give 0.1.
    for (const Case c : {Case{0, 1.0f}, Case{50, 0.5f}, Case{90, 0.1f}, Case{99, 0.1f}}) {
        restart();
        if (c.rune_level > 0) slot().rune_list[2] = c.rune_level;
        enterGame();
        camp();
        EXPECT_FLOAT_EQ(screen().regene_time_base, c.tick) << c.rune_level;
        const double took = untilRested();
        // Each tick may end up to two frames late, and lateness adds up over ten ticks. For a tick
        // of 0.1 the accepted span is about 0.967 to 1.677 seconds.
        EXPECT_GT(took, 10.0 * c.tick - 1.0 / 30.0) << c.rune_level;
        EXPECT_LT(took, 10.0 * (c.tick + 2.0 / 30.0) + 0.01) << c.rune_level;
        game.step();
        EXPECT_EQ(fireCount(), "10/10");
    }
}

TEST_F(GameStageInterTest, TheFireHealsEveryLivingAdventurerOfTheRosterOnePlusHuntersPerTick) {
    struct Case {
        std::map<int, int> party_jobs;
        int healed;
    };
    // The second case heals 1 + 2 = 3 per tick, since only the count under job 6 adds to the base
    // of one; ten ticks make 30.
    for (const Case& c : {Case{{}, 10}, Case{{{1, 1}, {6, 2}}, 30}}) {
        restart();
        Member hero;
        hero.hp = 50;
        hero.mp = 1;
        Member fallen{1, "Bea"};
        fallen.hp = 0;
        Member bench{2, "Cid"};
        bench.hp = 40;
        bench.mp = 0;
        Member rested{3, "Dora"};
        roster = {hero, fallen, bench, rested};
        enterGame();
        // Dora comes to the camp at full HP and MP.
        recordOf(3).HP = member(3)->chara.MAX_HP;
        recordOf(3).MP = member(3)->chara.MAX_MP;
        camp(101, 0, c.party_jobs);
        const int max_hp = member(0)->chara.MAX_HP;
        const int max_mp = member(0)->chara.MAX_MP;
        // The hero ends at 50 + 30 = 80 HP at the most, so a higher maximum proves that the cap
        // cannot hide a wrong heal. MP has no such margin, which is why the checks below take the
        // smaller of sum and maximum.
        ASSERT_GT(max_hp, 80);
        ASSERT_GT(max_mp, 1);
        game.step();
        // Counted after the first camp frame, so sounds made while entering the scene stay out of
        // the difference.
        const std::size_t effects_before = game.sounds().size();
        untilRested();
        EXPECT_EQ(member(0)->chara.HP, std::min(50 + c.healed, max_hp));
        EXPECT_EQ(member(0)->chara.MP, std::min(1 + c.healed, max_mp));
        EXPECT_EQ(member(1)->chara.HP, 0);
        EXPECT_EQ(member(2)->chara.HP, std::min(40 + c.healed, max_hp)) << "the bench rests too";
        EXPECT_EQ(member(2)->chara.MP, std::min(c.healed, max_mp));
        EXPECT_EQ(member(3)->chara.HP, member(3)->chara.MAX_HP);
        EXPECT_EQ(member(3)->chara.MP, member(3)->chara.MAX_MP);
        EXPECT_EQ(game.text("Canvas/FireImage/RestCount"), "+" + std::to_string(c.healed / 10));
        EXPECT_EQ(game.sounds().size() - effects_before, 11u) << "ten ticks and the end of the recovery";
        EXPECT_EQ(game.object("Canvas/FireImage")->getComponent<engine::Image>()->sprite.index, 1);
    }
}

TEST_F(GameStageInterTest, TheHealTextRisesAboveTheFireAndGoesAfterHalfASecond) {
    enterGame();
    camp();
    // Scripted after camp() so that the draws of the opening remark cannot use them up. The first
    // value becomes the text's x and the second its y.
    engine::Random::game().scriptInts({-90, 70});
    game.advance(1.05f);
    const engine::GameObject* heal = game.object("Canvas/FireImage/RestCount");
    EXPECT_EQ(game.text("Canvas/FireImage/RestCount"), "+1");
    EXPECT_EQ(heal->rectOrNull()->anchoredPosition.x, -90.0f);
    EXPECT_EQ(heal->rectOrNull()->anchoredPosition.y, 70.0f);
    // This reaches 1.55 seconds, past the text's half second but short of the second tick at two
    // seconds, which would write a new text.
    game.advance(0.5f);
    EXPECT_EQ(game.text("Canvas/FireImage/RestCount"), "");
}

TEST_F(GameStageInterTest, TouchesCountOnlyWhileTheFireBurns) {
    enterGame();
    // A leftover count from an earlier camp must be cleared on entry, so a value other than zero
    // is planted first.
    live().fire_touch = 7;
    camp();
    EXPECT_EQ(live().fire_touch, 0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(game.press("Canvas/FireImage"));
    EXPECT_EQ(live().fire_touch, 5);
    untilRested();
    // The fire still accepts the press once the recovery is over, hence the ASSERT_TRUE, but the
    // count stays at five.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.press("Canvas/FireImage"));
    EXPECT_EQ(live().fire_touch, 5);
    EXPECT_EQ(comment(), fairy(DataName::getComment(0, 16, 2)));
}

TEST_F(GameStageInterTest, TheAutomaticDepartureLeavesOnceThreeScaledSecondsAfterTheLastTick) {
    slot().isCampAutoMove = true;
    slot().game_speed = 2.0f;
    enterGame();
    camp();
    EXPECT_EQ(game.game().timeScale(), 2.0f);
    EXPECT_EQ(game.text("Canvas/AutoGoButton"), "自動出発ON");
    untilRested();
    const int flushes = memory().flushCount();
    // 2.9 and then 0.2 put the two checks on either side of the three seconds. The flush count is
    // taken before the wait, so the one extra commit belongs to the departure.
    game.advance(2.9f);
    EXPECT_EQ(currentScene(), "GameStageInter");
    EXPECT_EQ(memory().flushCount(), flushes);
    game.advance(0.2f);
    EXPECT_EQ(currentScene(), "GameStage");
    EXPECT_EQ(memory().flushCount(), flushes + 1) << "one commit of the records";
}

TEST_F(GameStageInterTest, SwitchedOnLaterTheDepartureWaitsThreeSecondsFromTheSwitch) {
    enterGame();
    camp();
    untilRested();
    // With the switch off, ten idle seconds must not lead to a departure. They also show that the
    // wait is not measured from the last tick, because then the press would leave at once.
    game.advance(10.0f);
    EXPECT_EQ(currentScene(), "GameStageInter");
    ASSERT_TRUE(game.press("Canvas/AutoGoButton"));
    EXPECT_TRUE(storedState().isCampAutoMove) << "the switch saves everything";
    EXPECT_EQ(game.text("Canvas/AutoGoButton"), "自動出発ON");
    game.advance(2.9f);
    EXPECT_EQ(currentScene(), "GameStageInter");
    game.advance(0.2f);
    EXPECT_EQ(currentScene(), "GameStage");
}

TEST_F(GameStageInterTest, DepartingSavesTheHealedRecordsButNotTheNewDate) {
    roster[0].hp = 60;
    slot().count_class = 3;
    slot().month = 12;
    slot().date = 30;
    slot().gold = 500;
    enterGame();
    const std::string slot_before = storedSlot();
    camp();
    // A month has 30 days and a year 12 months, so one day after 12/30 is the first day of year 2.
    EXPECT_EQ(slot().year, 2);
    EXPECT_EQ(slot().month, 1);
    EXPECT_EQ(slot().date, 1);
    EXPECT_GT(slot().gold, 500) << "the month's salary";
    untilRested();
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "GameStage");
    // Ten ticks of one point bring 60 HP to 70, and that is stored. The new date and the salary
    // exist only in memory at this point, so the stored slot text must equal the one taken before
    // the camp.
    EXPECT_EQ(storedCharacter(0)->HP, 70);
    EXPECT_EQ(storedSlot(), slot_before);
}

TEST_F(GameStageInterTest, TheOpeningRemarkFollowsTheAreaAndTheNextStage) {
    struct Case {
        int area;
        int stage;
        int entry;
    };
    // The stage given is the one just finished. In area 0 the way to stage 1 has entry 3 and the
    // way to stage 2 entry 4, while area 506 uses entry 5 for both stages tried.
    for (const Case c : {Case{0, 0, 3}, Case{0, 1, 4}, Case{506, 0, 5}, Case{506, 3, 5}}) {
        restart();
        enterGame();
        camp(c.area, c.stage);
        EXPECT_EQ(comment(), fairy(DataName::getComment(0, 16, c.entry))) << c.area << "/" << c.stage;
    }
}

TEST_F(GameStageInterTest, FarFromHomeOneCampInFiveCooksForeignFare) {
    // Splits an entry at its semicolons: "a;b" gives "a" and "b", and an entry without one comes
    // back whole as a single piece.
    const auto alternatives = [](int entry) {
        std::vector<std::string> pieces;
        const std::string all = DataName::getComment(0, 16, entry);
        std::size_t from = 0;
        for (std::size_t at = all.find(';'); at != std::string::npos; at = all.find(';', from)) {
            pieces.push_back(all.substr(from, at - from));
            from = at + 1;
        }
        pieces.push_back(all.substr(from));
        return pieces;
    };
    struct Case {
        int area;
        int draw;
        int entry;
    };
    for (const Case c : {Case{601, 0, 6}, Case{601, 3, 1}, Case{101, 0, 1}}) {
        restart();
        enterGame();
        // From map 6 on, a first draw decides about the foreign fare and a second picks the
        // alternative. Nearer areas make only the second draw, so an extra scripted value would be
        // taken for the wrong choice. The script has to be in place before camp(), which shows the
        // remark.
        if (c.area / 100 >= 6) {
            engine::Random::game().scriptInts({c.draw, 0});
        } else {
            engine::Random::game().scriptInts({0});
        }
        camp(c.area, 0);
        EXPECT_EQ(comment(), fairy(alternatives(c.entry)[0])) << c.area << " draw " << c.draw;
    }
}

TEST_F(GameStageInterTest, TheSpeedButtonComesWithRuneTwentyFiveAndStepsTheSpeed) {
    slot().rune_list[25] = 1;
    slot().game_speed = 1.5f;
    enterGame();
    camp();
    ASSERT_TRUE(game.visible("Canvas/SpeedButton"));
    EXPECT_EQ(game.text("Canvas/SpeedButton"), "X1.5");
    // The speeds form a ring, so four presses from 1.5 pass through 2.0, 1.0 and 1.2 and end where
    // they began.
    const std::vector<std::string> expected = {"X2.0", "X1.0", "X1.2", "X1.5"};
    for (const std::string& caption : expected) {
        ASSERT_TRUE(game.press("Canvas/SpeedButton"));
        EXPECT_EQ(game.text("Canvas/SpeedButton"), caption);
    }
    EXPECT_EQ(game.game().timeScale(), 1.5f);
}

TEST_F(GameStageInterTest, TheRetreatSavesEverythingAndClosesTheOutingWithoutAClear) {
    slot().date = 10;
    enterGame();
    // Set to true beforehand, so that the check after the retreat proves it was reset.
    live().AREA_CLEAR = true;
    camp();
    ASSERT_TRUE(game.press("Canvas/ReturnButton"));
    EXPECT_EQ(currentScene(), "GameStageClear");
    EXPECT_FALSE(live().AREA_CLEAR);
    EXPECT_EQ(storedState().date, 12) << "the camp's day and the result screen's";
}

TEST_F(GameStageInterTest, ARetreatOrDepartureWhoseSaveFailsStaysAtTheCamp) {
    enterGame();
    camp();
    untilRested();
    const std::vector<std::string> before = storedTexts();
    // An armed failure hits a single flush and has to be set again for each attempt.
    // dropUnflushed() then discards the writes that were not committed, so that storedTexts() can
    // be compared with the state before the attempt.
    memory().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/ReturnButton"));
    EXPECT_EQ(currentScene(), "GameStageInter");
    EXPECT_EQ(comment(), fairy(StoreTexts::saveFailed(0)));
    game.step(5);
    EXPECT_EQ(comment(), fairy(StoreTexts::saveFailed(0))) << "the failure stays on screen";
    memory().dropUnflushed();
    EXPECT_EQ(storedTexts(), before);

    memory().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "GameStageInter");
    memory().dropUnflushed();
    EXPECT_EQ(storedTexts(), before);

    memory().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/AutoGoButton"));
    EXPECT_FALSE(slot().isCampAutoMove) << "a switch that was not stored goes back";
    EXPECT_EQ(game.text("Canvas/AutoGoButton"), "自動出発OFF");

    // No failure is armed now, so the same button leaves the camp: earlier failures must not block
    // a later departure.
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    EXPECT_EQ(currentScene(), "GameStage");
}

}  // namespace
