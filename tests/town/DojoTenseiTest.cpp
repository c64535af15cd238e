/*
 * Checks the rebirth scene, where a member of sufficient level pays gold to start again at level 1
 * with lasting bonuses. The fixture puts the hero and Bea in the party, and the helpers follow the
 * player's path: open the panel, choose a member, confirm. Saved records are prepared before the
 * scene opens; afterwards the live member, the gold, the captions and the store are compared.
 * Refusals have to leave the store as it was, and a rebirth that cannot be stored has to be undone
 * in memory.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/Colors.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"
#include "tables/rules/DataCommon.h"
#include "tests/town/TownFixture.h"
#include "town/DojoTensei.h"

namespace {

constexpr int kMaster = 31;
constexpr int kRevivalEffect = 13;

class DojoTenseiTest : public TownTest {
protected:
    // The hero in party slot 0 and Bea in slot 1 at `level` after `rebirths`, with `gold`.
    CharacterSave& enterWith(int level, int gold, int rebirths = 0, int language = 0) {
        enterSlot(language);
        record(0).HP = 9999;
        CharacterSave& bea = addMember(1, "Bea", 1, level);
        bea.rechange_num = rebirths;
        state().gold = gold;
        return bea;
    }
    void openDojo() { open("DojoTensei"); }
    // ASSERT_TRUE in a helper returns from the helper only: the failure is recorded, but the
    // calling test goes on.
    void openPanel() { ASSERT_TRUE(game.press("Canvas/StatusInit")); }
    void choose(int slot) {
        ASSERT_TRUE(game.press("Canvas/StatusInitPanel/StatusInit0" + std::to_string(slot)));
    }
    void confirm() { ASSERT_TRUE(game.press("Canvas/StatusInitPanel2/YesButton")); }
    // The first and second texts of a member button.
    std::string caption(int slot) { return texts(slot)[0]->text; }
    std::string record_caption(int slot) { return texts(slot)[1]->text; }
    // The order of the child texts matters: index 0 is the name with level and fee, index 1 the
    // rebirth record.
    std::vector<engine::Text*> texts(int slot) {
        return game.object("Canvas/StatusInitPanel/StatusInit0" + std::to_string(slot))
            ->getComponentsInChildren<engine::Text>();
    }
    bool confirming() { return game.visible("Canvas/StatusInitPanel2"); }
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    // Entry 0 of the master's group stands before each of his lines, in the same language as the
    // line.
    std::string masterSays(int entry, int language = 0) {
        return comment(kMaster, 0, language) + comment(kMaster, entry, language);
    }
    // Chooses Bea and says yes.
    void rebirth() {
        openPanel();
        choose(1);
        ASSERT_TRUE(confirming());
        confirm();
    }
};

TEST_F(DojoTenseiTest, TheMasterGreetsAndTheMembersShowTheirFeeOrTheLevelAsked) {
    // Level 29 is one short of the 30 asked for, so Bea's button names the level. Cid at 45
    // qualifies and sees a fee of 200 gold per level: 200 * 45 = 9000.
    enterWith(29, 100000);
    addMember(2, "Cid", 2, 45);
    openDojo();
    EXPECT_EQ(lastMusic(), tables::cellInt(DataCommon::getSoundDataTitle("Temple")[1]));
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 39));
    EXPECT_EQ(says(), masterSays(1));
    EXPECT_EQ(game.text("Canvas/StatusInit"), label(2, 188));
    EXPECT_EQ(game.text("Canvas/StatusInitPanel2/YesButton"), label(2, 188));
    EXPECT_EQ(game.text("Canvas/StatusInitPanel2/NoButton"), label(2, 108));
    // Slot 3 is empty, so its button keeps the text from the scene and is hidden once the panel
    // opens.
    EXPECT_EQ(caption(3), "03");
    openPanel();
    EXPECT_EQ(game.text("Canvas/StatusInitPanel/StatusInitPanelText"), comment(kMaster, 2));
    EXPECT_EQ(caption(1), "BeaLV29\nLV30" + comment(kMaster, 9));
    EXPECT_EQ(caption(2), "CidLV45\n9000" + label(3, 17));
    EXPECT_EQ(record_caption(2), label(2, 190) + "1\n" + label(2, 191) + "0");
    EXPECT_FALSE(game.visible("Canvas/StatusInitPanel/StatusInit03"));

    // Taken before the choice, to show that a refusal writes nothing.
    const StoredSlot before = storedNow();
    choose(1);
    EXPECT_EQ(says(), masterSays(6));
    EXPECT_FALSE(confirming());
    EXPECT_EQ(game.text("Canvas/StatusInitPanel2/StatusInitPanel21Text"),
              "BeaLV29\nLV30" + comment(kMaster, 9));
    expectStoredAsBefore(before);
}

TEST_F(DojoTenseiTest, TheLevelAskedRisesWithEachRebirthUpTo999) {
    struct Case {
        int rebirths;
        int level;
        int asked;
    };
    // The level asked is 30 plus the rebirths so far: 30 + 968 = 998 and 30 + 969 = 999. From
    // there it stays at 999, even after 5000. Each member is one level short, so the caption shows
    // the level and not the fee.
    const Case cases[] = {{0, 29, 30}, {968, 997, 998}, {969, 998, 999}, {5000, 998, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rebirths);
        enterWith(c.level, 0, c.rebirths);
        openDojo();
        openPanel();
        EXPECT_EQ(caption(1),
                  "BeaLV" + std::to_string(c.level) + "\nLV" + std::to_string(c.asked) + comment(kMaster, 9));
        restart();
    }
}

TEST_F(DojoTenseiTest, ARebirthAtThirtyCostsSixThousandAndStartsOverAtLevelOne) {
    // The purse holds exactly the fee, 200 * 30 = 6000, so paying must be possible with nothing
    // left over.
    CharacterSave& bea = enterWith(30, 6000);
    bea.STR = 37;
    bea.VIT = 12;
    bea.STR_B = 4;
    bea.rechange_max_level = 20;
    openDojo();
    openPanel();
    EXPECT_EQ(caption(1), "BeaLV30\n6000" + label(3, 17));
    choose(1);
    EXPECT_TRUE(confirming());
    EXPECT_EQ(says(), masterSays(11));
    EXPECT_EQ(game.text("Canvas/StatusInitPanel2/StatusInitPanel21Text"), "BeaLV30\n6000" + label(3, 17));
    EXPECT_EQ(game.text("Canvas/StatusInitPanel2/StatusInitPanel22Text"),
              label(2, 190) + "20\n" + label(2, 191) + "0");
    EXPECT_EQ(game.text("Canvas/StatusInitPanel2/StatusInitPanel2Text"), comment(kMaster, 10));
    // Read just before the confirmation: the one extra flush expected below has to hold both the
    // gold and the member's record.
    const int commits = memoryStore().flushCount();
    EXPECT_EQ(game.text("Canvas/MemberCard1/LV"), "30");
    confirm();
    EXPECT_EQ(game.text("Canvas/MemberCard1/LV"), "1");
    EXPECT_EQ(game.text("Canvas/PartyPanel/GoldPanel/GoldText"), "0G");
    const Character& c = member(1)->chara;
    EXPECT_EQ(c.LEVEL, 1);
    EXPECT_EQ(c.EXP, 2);
    for (const int stat : {c.STR, c.VIT, c.DEX, c.AGI, c.MAG, c.INT, c.FAI, c.HLT, c.LUC}) EXPECT_EQ(stat, 1);
    EXPECT_EQ(c.STR_B, 4 + 1);  // 0.5 % of 37, raised
    // 0.5 % of 12 is 0.06, and a fraction is raised to the next whole number, so even a small stat
    // gains 1.
    EXPECT_EQ(c.VIT_B, 1);
    EXPECT_EQ(c.rechange_num, 1);
    EXPECT_EQ(c.rechange_point, 1);
    // The record was 20 and this rebirth happened at 30, so the higher level takes its place.
    EXPECT_EQ(c.rechange_max_level, 30);
    EXPECT_EQ(state().gold, 0);
    EXPECT_EQ(says(), masterSays(5));
    EXPECT_EQ(effectsPlayed(kRevivalEffect), 1);
    EXPECT_FALSE(confirming());
    EXPECT_EQ(memoryStore().flushCount(), commits + 1);
    EXPECT_TRUE(storedHas("\"gold\":0"));
    EXPECT_NE(storedRecord(1).find("\"rechange_num\":1,"), std::string::npos);
    // The master's closing line and the new captions come a moment after the rebirth. Bea now has
    // one rebirth, so 30 + 1 = 31 is asked.
    game.advance(0.15f);
    EXPECT_EQ(says(), masterSays(7));
    EXPECT_EQ(caption(1), "BeaLV1\nLV31" + comment(kMaster, 9));
    EXPECT_EQ(record_caption(1), label(2, 190) + "30\n" + label(2, 191) + "1");
}

TEST_F(DojoTenseiTest, BonusesAndPointsFollowTheLevelOfTheRebirth) {
    struct Case {
        int level;
        int str;
        int str_b;
        int str_b_after;
        int points;
    };
    // The share of the stat grows with the level: at 750 it is 7 of 100, at 950 it is 9 % of 300.
    // That product lands just above 27 in single precision and is raised to 28. In the last row
    // 99990 plus the bonus would pass 99999 and stops there. Levels 199 and 200 mark a step in the
    // points, from 1 to 2.
    const Case cases[] = {
        {150, 37, 0, 1, 1},   {99, 1, 0, 1, 1},   {950, 300, 0, 28, 40},  // single precision: 27.000001
        {750, 100, 0, 7, 22}, {200, 50, 0, 1, 2}, {199, 50, 0, 1, 1},    {1000, 300, 99990, 99999, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Exactly the fee for the level, so the purse must end at 0 in each case.
        CharacterSave& bea = enterWith(c.level, 200 * c.level);
        bea.STR = c.str;
        bea.STR_B = c.str_b;
        bea.rechange_max_level = 500;
        openDojo();
        rebirth();
        const Character& after = member(1)->chara;
        EXPECT_EQ(after.STR_B, c.str_b_after);
        EXPECT_EQ(after.rechange_point, c.points);
        // The record of 500 stands unless this rebirth came at a higher level, as at 750.
        EXPECT_EQ(after.rechange_max_level, std::max(500, c.level));
        EXPECT_EQ(state().gold, 0);
        restart();
    }
    EXPECT_EQ(rebirthBonus(950, 300), 28);
    EXPECT_EQ(rebirthBonus(99, 1), 1);
}

TEST_F(DojoTenseiTest, AfterTenThousandRebirthsTheMasterRefusesInJapaneseUnlessTheLevelFallsShortFirst) {
    for (const int lang : {0, 1}) {
        SCOPED_TRACE(lang);
        // One rebirth short of the limit: the rebirth below brings the count to 10000.
        enterWith(999, 1000000, 9999, lang);
        openDojo();
        rebirth();
        ASSERT_EQ(member(1)->chara.rechange_num, 10000);
        // The rebirth has set the level back to 1. It is raised on the live member so that the
        // level check passes and the limit on rebirths is reached.
        member(1)->chara.LEVEL = 999;
        game.advance(0.15f);
        const StoredSlot before = storedNow();
        choose(1);
        // The speaker's prefix follows the slot's language, but entry 12 is expected in Japanese
        // for both.
        EXPECT_EQ(says(), comment(kMaster, 0, lang) + comment(kMaster, 12, 0));
        EXPECT_FALSE(confirming());
        // 999 is asked for, so 998 falls short, and that answer comes before the one about the
        // limit.
        member(1)->chara.LEVEL = 998;
        choose(1);
        EXPECT_EQ(says(), masterSays(6, lang));
        expectStoredAsBefore(before);
        restart();
    }
}

TEST_F(DojoTenseiTest, ADeadMemberIsCaptionedRedAndRefused) {
    // Level and gold would both do, so the zero HP is the only ground for refusal.
    enterWith(40, 100000).HP = 0;
    openDojo();
    openPanel();
    EXPECT_EQ(texts(1)[0]->color, Colors::Red);
    EXPECT_EQ(texts(0)[0]->color, Colors::White);
    const StoredSlot before = storedNow();
    choose(1);
    EXPECT_EQ(says(), masterSays(4));
    EXPECT_FALSE(confirming());
    expectStoredAsBefore(before);
    // One gold short of the fee is the last refusal.
    restart();
    // The fee at level 40 is 200 * 40 = 8000.
    enterWith(40, 7999);
    openDojo();
    openPanel();
    choose(1);
    EXPECT_EQ(says(), masterSays(3));
    EXPECT_FALSE(confirming());
}

TEST_F(DojoTenseiTest, ChoosingAgainWhileTheConfirmationIsOpenClosesItAndNoCancelsIt) {
    enterWith(40, 100000);
    openDojo();
    openPanel();
    choose(1);
    ASSERT_TRUE(confirming());
    // With the question open, the member's button works as a way to close it; a third press opens
    // it again.
    choose(1);
    EXPECT_FALSE(confirming());
    choose(1);
    ASSERT_TRUE(confirming());
    ASSERT_TRUE(game.press("Canvas/StatusInitPanel2/NoButton"));
    EXPECT_FALSE(confirming());
    EXPECT_EQ(member(1)->chara.LEVEL, 40);
}

TEST_F(DojoTenseiTest, TwoYesPressesWithinATenthOfASecondGiveOneRebirth) {
    enterWith(40, 100000);
    openDojo();
    openPanel();
    choose(1);
    // The panel's own handler twice in one frame, as a double tap on a slow frame would.
    DojoTensei* dojo = game.game().find<DojoTensei>();
    // Called directly, as there is no frame between the two calls for a button press to go
    // through. The second call must neither count another rebirth nor take the 8000 gold again.
    dojo->playAction();
    dojo->playAction();
    game.step();
    EXPECT_EQ(member(1)->chara.rechange_num, 1);
    EXPECT_EQ(state().gold, 100000 - 8000);
}

TEST_F(DojoTenseiTest, TheStoredRecordHoldsHitPointsWithinTheNewMaximum) {
    CharacterSave& bea = enterWith(300, 60000);
    // HP, MP and VIT are set high so that the values held before the rebirth cannot fit a level 1
    // member.
    bea.HP = 99999;
    bea.MP = 99999;
    bea.VIT = 400;
    openDojo();
    rebirth();
    const Character& c = member(1)->chara;
    EXPECT_LE(c.HP, c.MAX_HP);
    const std::string stored = storedRecord(1);
    // The trailing comma ends the number, so that 12 would not be found in 123.
    EXPECT_NE(stored.find("\"HP\":" + std::to_string(c.HP) + ","), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"MP\":" + std::to_string(c.MP) + ","), std::string::npos) << stored;
    EXPECT_LT(c.HP, 99999);
}

TEST_F(DojoTenseiTest, ARebirthThatCannotBeStoredIsPutBackAndTheMasterSaysSo) {
    enterWith(40, 100000);
    openDojo();
    openPanel();
    choose(1);
    // Taken with the question already open, just before the flush that is made to fail.
    const StoredSlot before = storedNow();
    memoryStore().failNextFlush();
    confirm();
    expectStoredAsBefore(before);
    EXPECT_EQ(member(1)->chara.LEVEL, 40);
    EXPECT_EQ(member(1)->chara.rechange_num, 0);
    EXPECT_EQ(state().gold, 100000);
    EXPECT_EQ(says(), comment(kMaster, 0) + StoreTexts::saveFailed(0));
    // The question stays open after the failure, so pressing yes again repeats the attempt without
    // a new choice.
    EXPECT_TRUE(confirming());
    confirm();
    EXPECT_EQ(member(1)->chara.rechange_num, 1);
}

TEST_F(DojoTenseiTest, InEnglishTheCaptionsAndBalloonsAreEnglish) {
    // With no gold at all the answer below is still the one about the level, which shows that the
    // level is checked before the fee.
    enterWith(29, 0, 0, 1);
    openDojo();
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 39, 1));
    openPanel();
    EXPECT_EQ(caption(1), "BeaLV29\nLV30" + comment(kMaster, 9, 1));
    EXPECT_EQ(record_caption(1), label(2, 190, 1) + "1\n" + label(2, 191, 1) + "0");
    choose(1);
    EXPECT_EQ(says(), masterSays(6, 1));
}

}  // namespace
