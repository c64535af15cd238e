/*
 * Spends nights at the inn and checks what each one does to health, gold, calendar, birthdays,
 * levels, jobs, parade warnings and sounds. A test fills the slot and the records, opens the INN
 * scene, adjusts the live members and then calls stay(), which takes the player's path through the
 * room list. The results are read in four places: the comment panel, the live state, the stored
 * records and the count of effects played. Flush counts show that a night is written in one
 * commit. Two tests make that commit fail and expect the night to be undone.
 */
#include <string>
#include <vector>

#include "core/FacilityScreen.h"
#include "engine/Random.h"
#include "tables/rules/DataJob.h"
#include "tests/town/TownFixture.h"
#include "town/INN.h"

namespace {

constexpr int kInnkeeper = 4;
constexpr int kParadeEffect = 9;
constexpr int kNightEffect = 10;
constexpr int kLevelUpEffect = 11;
// A room number serves both as the row in the room list and as the last argument of getCommonData,
// so these must follow the order of that table.
constexpr int kStable = 0;
constexpr int kGardenTent = 1;
constexpr int kRoyalSuite = 7;
// Rows of the area table: area 0 (the training ground), 101 (a meadow, a battle area) and 503 (the inn).
constexpr int kTrainingRow = 0;
constexpr int kMeadowRow = 5;
constexpr int kInnAreaRow = 45;

class InnNightTest : public TownTest {
protected:
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    std::string line(int entry, int language = 0) { return comment(kInnkeeper, entry, language); }
    // The hero with full HP, and members `ids` named "M<id>" in the party in that order.
    void enterInn(std::initializer_list<int> party_ids = {}, int gold = 0) {
        enterSlot();
        record(0).HP = 9999;
        record(0).birth_month = 6;  // no birthday in the nights tested
        // Slot 0 belongs to the hero, so the members given here fill the party from slot 1. Tests
        // add a member outside the party with slot -1.
        int slot = 1;
        for (const int id : party_ids) addMember(id, "M" + std::to_string(id), slot++);
        state().gold = gold;
    }
    // One night in `room`, chosen from the room list as a player does.
    void stay(int room, int parade_row = -1) {
        ASSERT_TRUE(game.press("Canvas/Rest"));
        game.step();
        // The day's parade: drawn at once into the area of this row, or none.
        if (parade_row >= 0) {
            // The first number, 0, makes the parade take place and the second picks its row. The
            // order matters, as the numbers are drawn in turn.
            engine::Random::game().scriptInts({0, parade_row});
        } else {
            // A draw of 100 means no parade, so no second number is needed.
            engine::Random::game().scriptInts({100});
        }
        const std::string row = "Canvas/InfoPanel/Scroll View/Content/Row" + std::to_string(room);
        // The lower rows may lie outside the visible part of the list, so the row is scrolled into
        // view before its button is pressed.
        ASSERT_TRUE(game.scrollTo(row));
        ASSERT_TRUE(game.press(row + "/Button0"));
        // The script ends with the night, so a number left undrawn cannot steer a later draw.
        engine::Random::game().clearScript();
        ASSERT_TRUE(game.press("Canvas/InfoPanel/CloseButton"));
        game.step();
    }
    // The inn under the list: its own refusal is reached only by a call, as the list's
    // hidden Stay buttons keep a player from it.
    INN& inn() { return *game.game().find<INN>(); }
};

// Members 0, 1 and 4 are healed, which shows that being outside the party (4) makes no difference.
// Member 5 has 0 HP and member 9 has no name, and both are passed over.
TEST_F(InnNightTest, TheStableHealsEveryLivingNamedMemberPassesADayAndGivesItsRemark) {
    enterInn({1});
    addMember(4, "Out", -1);
    addMember(5, "Down", -1).HP = 0;
    open("INN");
    for (const int id : {0, 1, 4}) {
        // Only the live members are changed here, so a stored HP of 2 further down can have come
        // only from the night's own commit.
        member(id)->chara.HP = 1;
        member(id)->chara.MP = 0;
    }
    const int flushes = memoryStore().flushCount();
    stay(kStable);
    EXPECT_EQ(memoryStore().flushCount(), flushes + 1);
    for (const int id : {0, 1, 4}) {
        // The stable gives back a single hit point, 1 + 1 = 2, but all of the MP.
        EXPECT_EQ(member(id)->chara.HP, 2) << id;
        EXPECT_EQ(member(id)->chara.MP, member(id)->chara.MAX_MP) << id;
        // The opening quote keeps MAX_HP from matching, and the closing comma keeps out values
        // such as 20.
        EXPECT_NE(storedRecord(id).find("\"HP\":2,"), std::string::npos) << id;
    }
    EXPECT_EQ(member(5)->chara.HP, 0);
    EXPECT_TRUE(member(9)->chara.chara_name.empty());
    EXPECT_EQ(state().date, 2);
    EXPECT_TRUE(storedHas("\"date\":2"));
    // Column 12 of the room's row holds its remark, which follows the innkeeper's opening line.
    EXPECT_EQ(says(), line(0) + DataCommon::getCommonData(0, 0, kStable)[12]);
    EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), "王国暦1年1月2日");
    EXPECT_EQ(effectsPlayed(kNightEffect), 1);
    EXPECT_EQ(effectsPlayed(kLevelUpEffect), 0);
    EXPECT_EQ(effectsPlayed(kParadeEffect), 0);

    // A defeated member stays down however many nights pass.
    stay(kStable);
    EXPECT_EQ(member(5)->chara.HP, 0);
    EXPECT_EQ(state().date, 3);
}

// With 99 gold room 4 cannot be paid for. The refusal is only a line of text: no gold is taken, no
// day passes, nothing is flushed and no sound is played.
TEST_F(InnNightTest, TooLittleGoldIsRefusedAndChangesNothing) {
    enterInn({}, 99);
    open("INN");
    const int flushes = memoryStore().flushCount();
    const int date = state().date;
    inn().rest(4);
    EXPECT_EQ(says(), line(0) + line(4));
    EXPECT_EQ(state().gold, 99);
    EXPECT_EQ(state().date, date);
    EXPECT_EQ(memoryStore().flushCount(), flushes);
    EXPECT_EQ(effectsPlayed(kNightEffect), 0);
    // A room no row holds would be a free night with no healing: nothing happens.
    inn().rest(8);
    // 8 and -1 lie just outside the rooms 0 to 7 at either end.
    inn().rest(-1);
    EXPECT_EQ(state().date, date);
    EXPECT_EQ(memoryStore().flushCount(), flushes);
}

// The tent costs exactly the 10 gold given, so this also covers a guest whose purse is emptied to
// 0.
TEST_F(InnNightTest, ARoomWithoutARemarkGivesAMorningGreeting) {
    enterInn({}, 10);
    open("INN");
    stay(kGardenTent);
    EXPECT_EQ(state().gold, 0);
    bool greeted = false;
    // The greeting is one of several alternatives, so a match with any one of them after the
    // opening line is enough.
    for (const std::string& greeting : alternatives(kInnkeeper, 3)) greeted |= says() == line(0) + greeting;
    EXPECT_TRUE(greeted) << says();
}

TEST_F(InnNightTest, TheLastNightOfTheYearPaysOneSalaryCappedAtTheLimit) {
    struct Case {
        int gold;
        int after;
    };
    // The suite costs 1200 and the allowance is 5. In the first case 1200 - 1200 + 5 = 5. In the
    // second 9,999,998 is left after paying, and 5 more would make 10,000,003, so the sum stops at
    // 9,999,999.
    for (const Case c : {Case{1200, 5}, Case{9'999'998 + 1200, 9'999'999}}) {
        SCOPED_TRACE(c.gold);
        restart();
        enterInn({}, c.gold);
        state().count_class = 3;  // an allowance of 5
        state().year = 3;
        state().month = 12;
        // The 30th is the last day of December in this calendar, so one night moves day, month and
        // year together.
        state().date = 30;
        open("INN");
        stay(kRoyalSuite);
        EXPECT_EQ(state().year, 4);
        EXPECT_EQ(state().month, 1);
        EXPECT_EQ(state().date, 1);
        EXPECT_EQ(state().gold, c.after);
        // The salary adds no line of its own; the room's remark is shown as on other nights.
        EXPECT_EQ(says(), line(0) + DataCommon::getCommonData(0, 0, kRoyalSuite)[12]);
    }
}

TEST_F(InnNightTest, BirthdaysAndLevelUpsReplaceTheRemarkOneLineEachWithTheirSounds) {
    enterInn({1, 2}, 1200);
    // Two awkward names: one contains a comma and the other equals the constant ISMAGICGET. Both
    // must come out as plain names in the text below.
    addMember(3, "A,B", -1);
    addMember(4, DataConst::ISMAGICGET, -1);
    open("INN");
    // The night leads from 1 January to 2 January, so a birthday on 1/2 falls on the morning after
    // it.
    member(1)->chara.birth_month = 1;
    member(1)->chara.birth_date = 2;
    member(4)->chara.birth_month = 1;
    member(4)->chara.birth_date = 2;
    member(2)->chara.job_point = {{3, 10}};  // a level and the small heal with it
    member(1)->chara.job_point = {{1, 10}};
    member(3)->chara.job_point = {{1, 10}};
    const int age = member(1)->chara.AGE;
    const int flushes = memoryStore().flushCount();
    stay(kRoyalSuite);
    EXPECT_EQ(memoryStore().flushCount(), flushes + 1);
    const std::string honorific = label(2, 49);
    // Birthdays come first, then level-ups, each in order of member id whatever the order of the
    // setup. The line for the learned spell, line(7), stands directly after the level-up of M2,
    // who earned it.
    EXPECT_EQ(says(), line(0) + "M1" + honorific + line(5) + "\n" + DataConst::ISMAGICGET + honorific +
                          line(5) + "\n" + "M1" + honorific + line(6) + "\n" + "M2" + honorific + line(6) +
                          "\n" + line(7) + "\n" + "A,B" + honorific + line(6) + "\n");
    // Six lines but four sounds, which equals the three level-ups plus the learned spell.
    EXPECT_EQ(effectsPlayed(kLevelUpEffect), 4);
    EXPECT_EQ(member(1)->chara.AGE, age + 1);
    EXPECT_NE(storedRecord(1).find("\"AGE\":" + std::to_string(age + 1)), std::string::npos);
    EXPECT_EQ(member(2)->chara.getJobLevel(3), 1);
}

TEST_F(InnNightTest, AFighterOfLevelTenInThePartyOpensTheArmorJobOnce) {
    enterInn({1}, 0);
    addMember(2, "Out", -1);
    open("INN");
    // Level 10 in job 1 is reached here by a member outside the party, which must not open job 10.
    member(2)->chara.job_level = {{1, 10}};
    stay(kStable);
    EXPECT_FALSE(holdsKey(state().open_job_list, 10));

    member(1)->chara.job_level = {{1, 9}};
    // 9 * 9 * 10 + 10 = 820 points, enough to lift the job from level 9 to 10 during the night.
    // The job therefore has to open on the same night as the level-up.
    member(1)->chara.job_point = {{1, 9 * 9 * 10 + 10}};
    stay(kStable);
    EXPECT_EQ(member(1)->chara.getJobLevel(1), 10);
    EXPECT_EQ(valueOf(state().open_job_list, 10), 1);
    const std::string opened = "\n" + label(2, 61) + DataJob::getJobData(0, 10)[2] + label(2, 62);
    EXPECT_NE(says().find(opened), std::string::npos) << says();
    // The key 10 is either the only one beside 0 or the last of a longer list; both forms are
    // accepted.
    EXPECT_TRUE(storedHas("\"open_job_list_Keys\":[0,10]") || storedHas(",10]")) << storedSlot();

    // The condition still holds on this third night, but the job is already open, so the
    // announcement must not return.
    stay(kStable);
    EXPECT_EQ(says().find(opened), std::string::npos);
}

TEST_F(InnNightTest, MagicianAndPriestTwentyHeldByTwoMembersOpenTheLibrarianJob) {
    enterInn({1, 2}, 0);
    open("INN");
    // Half of the requirement: job 2 at level 20 alone leaves job 11 closed. The second night adds
    // job 3 at level 20 in another member, so the levels are pooled across the party.
    member(1)->chara.job_level = {{2, 20}};
    stay(kStable);
    EXPECT_FALSE(holdsKey(state().open_job_list, 11));
    member(2)->chara.job_level = {{3, 20}};
    stay(kStable);
    EXPECT_EQ(valueOf(state().open_job_list, 11), 1);
    EXPECT_NE(says().find(label(2, 61) + DataJob::getJobData(0, 11)[2] + label(2, 62)), std::string::npos);
}

TEST_F(InnNightTest, TheParadeWarningComesOnlyForAClearedBattleAreaAboveOne) {
    struct Case {
        int row;
        bool cleared;
        bool warned;
    };
    // Only the first case meets every condition. Each of the others fails one: the meadow is not
    // cleared, the inn is no battle area, the training ground is area 0, and the last has no
    // parade at all.
    const Case cases[] = {{kMeadowRow, true, true},
                          {kMeadowRow, false, false},
                          {kInnAreaRow, true, false},
                          {kTrainingRow, true, false},
                          {-1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        restart();
        enterInn();
        if (c.cleared) {
            state().area_clear_list[101] = 1;
            state().area_clear_list[503] = 1;
        }
        open("INN");
        // Counts taken before the night, so the checks below measure what this night adds.
        const int rumbles = effectsPlayed(kParadeEffect);
        const int nights = effectsPlayed(kNightEffect);
        stay(kStable, c.row);
        const std::string warning = "\n\n" + line(10);
        // The size is compared first because the subtraction is unsigned: a text shorter than the
        // warning would wrap round to a huge start and make substr throw.
        EXPECT_EQ(says().size() > warning.size() && says().substr(says().size() - warning.size()) == warning,
                  c.warned)
            << says();
        // Just after the night only the first rumble has sounded. The other nine need time to
        // pass: 9 * 0.09 = 0.81 s, which fits in the one second advanced below.
        EXPECT_EQ(effectsPlayed(kParadeEffect) - rumbles, c.warned ? 1 : 0);
        EXPECT_EQ(effectsPlayed(kNightEffect) - nights, 1);
        if (c.warned) {
            game.advance(1.0f);
            EXPECT_EQ(effectsPlayed(kParadeEffect) - rumbles, 10);
            // The rumbles 0.09 s apart (as the player's frame counter paces them), the
            // first beside the night's own sound.
            std::vector<double> times;
            // No sound has a negative time, so if the night's sound were missing the comparison
            // with the first rumble would fail.
            double night = -1.0;
            const int rumble = tables::cellInt(DataCommon::getSEData(kParadeEffect)[1]);
            const int night_clip = tables::cellInt(DataCommon::getSEData(kNightEffect)[1]);
            for (const engine::PlayedSound& sound : game.sounds()) {
                // Clip numbers are meaningful only within a bank, so sounds of other banks are
                // left out before the index is compared.
                if (sound.clip.bank != "se") continue;
                if (sound.clip.index == rumble) times.push_back(sound.time);
                if (sound.clip.index == night_clip) night = sound.time;
            }
            ASSERT_EQ(times.size(), 10u);
            EXPECT_DOUBLE_EQ(times.front(), night);
            for (std::size_t k = 1; k < times.size(); ++k)
                EXPECT_NEAR(times[k] - times[k - 1], 0.09, 0.02) << k;
        }
    }
}

TEST_F(InnNightTest, AFailedNightCommitLeavesTheStoreAsItWasAndSaysSo) {
    enterSlot(1);
    record(0).HP = 9999;
    state().gold = 1500;
    open("INN");
    // Set on the live member after opening, so a night that was kept would show as healing.
    member(0)->chara.HP = 1;
    const std::string slot_before = storedSlot();
    const std::string record_before = storedRecord(0);
    // Only one flush fails, and it has to be the night's own, so this comes right before the stay.
    memoryStore().failNextFlush();
    stay(kRoyalSuite);
    EXPECT_EQ(storedSlot(), slot_before);
    EXPECT_EQ(storedRecord(0), record_before);
    EXPECT_EQ(says(), comment(kInnkeeper, 0, 1) + StoreTexts::saveFailed(1));
    // The list put the night back: the date and the member as they were.
    EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), "K.C.1/1/1");
    EXPECT_EQ(member(0)->chara.HP, 1);
}

TEST_F(InnNightTest, ANightWhoseCommitFailsPlaysNoneOfItsSounds) {
    enterInn({1}, 1200);
    state().area_clear_list[101] = 1;
    state().area_clear_list[503] = 1;
    open("INN");
    // With the gold, the cleared meadow and these points, all three kinds of sound would be due if
    // the commit succeeded.
    member(1)->chara.job_point = {{1, 10}};
    memoryStore().failNextFlush();
    stay(kRoyalSuite, kMeadowRow);
    // Rumbles are spread over time, so a second is let pass to catch any that were queued in spite
    // of the failure.
    game.advance(1.0f);
    EXPECT_EQ(says(), line(0) + StoreTexts::saveFailed(0));
    EXPECT_EQ(effectsPlayed(kNightEffect), 0);
    EXPECT_EQ(effectsPlayed(kLevelUpEffect), 0);
    EXPECT_EQ(effectsPlayed(kParadeEffect), 0);
    EXPECT_EQ(state().gold, 1200);

    // The same night once the store works again sounds in full.
    stay(kRoyalSuite, kMeadowRow);
    game.advance(1.0f);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(effectsPlayed(kNightEffect), 1);
    EXPECT_EQ(effectsPlayed(kLevelUpEffect), 1);
    EXPECT_EQ(effectsPlayed(kParadeEffect), 10);
}

}  // namespace
