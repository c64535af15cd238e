/*
 * Runs the battle stage and checks what the command cards draw and what their buttons do. A test
 * changes the live characters or the shared state in TO, lets a frame pass with game.step() or
 * presses a button, then reads the widgets by their paths. Data runs both ways: the cards draw
 * from the characters, while presses write back to the character and to TO. Party changes come
 * before startStage(), and so does quietStage().
 */
#include "tests/adventure/StageFixture.h"

#include "battle/Bar.h"
#include "core/Colors.h"
#include "screens/PlayerCommandScript.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

namespace {

using stage_test::Member;
using stage_test::StageTest;

// The four command cards of the battle stage.
class CommandCardTest : public StageTest {
protected:
    CommandCardTest() { quietStage(); }
    std::string card(int k) { return "Canvas/Card" + std::to_string(k); }
    engine::Color nameColour(int k) {
        return game.object(card(k) + "/Name")->getComponent<engine::Text>()->color;
    }
    Bar& bar(const std::string& path) { return *game.object(path)->getComponent<Bar>(); }
};

// The cases sit on both sides of the limits. With a maximum of 100, 20 points are still orange and
// 21 are white, while 0 and anything below it are red, so a negative value must not fall through
// to orange.
TEST_F(CommandCardTest, TheNameWarnsOfLowHitPoints) {
    const struct {
        int hp;
        engine::Color colour;
    } cases[] = {{20, Colors::Orange}, {21, Colors::White}, {1, Colors::Orange},
                 {0, Colors::Red},     {-5, Colors::Red},   {100, Colors::White}};
    startStage();
    for (const auto& c : cases) {
        member(0)->chara.MAX_HP = 100;
        member(0)->chara.HP = c.hp;
        game.step();
        EXPECT_EQ(nameColour(0), c.colour) << c.hp;
    }
}

TEST_F(CommandCardTest, TheCardShowsTheWeaponAndSpellWithTheirChargesAndSwitches) {
    std::vector<Member> party = stage_test::fourFighters();
    // The second member alone is given a spell here, so the two cards differ: the first hides its
    // magic bar and the second shows it.
    party[1].magic = 1;
    setParty(party);
    startStage();
    EXPECT_EQ(game.text(card(0) + "/Name"), "Aldo");
    EXPECT_EQ(game.text(card(0) + "/AttackPanel/AttackLabel"), DataWeapon::getWeaponData(0, 1)[2]);
    EXPECT_EQ(game.text(card(0) + "/AttackPanel/MagicLabel"), DataMagic::getMagicData(0, 0)[2]);
    EXPECT_FALSE(game.visible(card(0) + "/AttackPanel/MagicBar"));
    EXPECT_TRUE(game.visible(card(1) + "/AttackPanel/MagicBar"));

    Character& c = member(1)->chara;
    c.attack_speed = 0.25f;
    c.attack_speed_base = 1.0f;
    c.magic_speed = 1.0f;
    c.magic_speed_base = 4.0f;
    c.isAttack = true;
    // The card copies the charges into its bars during a frame, so nothing below can be read
    // before this step. The attack bar then holds 0.25 of 1.0 and the magic bar 1.0 of 4.0.
    game.step();
    EXPECT_EQ(bar(card(1) + "/AttackPanel/AttackBar").point, 0.25f);
    EXPECT_EQ(bar(card(1) + "/AttackPanel/AttackBar").max_point, 1.0f);
    EXPECT_EQ(bar(card(1) + "/AttackPanel/MagicBar").point, 1.0f);
    EXPECT_EQ(bar(card(1) + "/AttackPanel/MagicBar").max_point, 4.0f);
    EXPECT_FALSE(bar(card(1) + "/AttackPanel/MagicBar").time_use);
    EXPECT_EQ(game.text(card(1) + "/AttackPanel/AttackButton"), "ON");
    EXPECT_EQ(game.text(card(1) + "/AttackPanel/MagicButton"), "OFF");
    // A full charge leaves the bar as it was last drawn.
    c.attack_speed = 1.0f;
    game.step();
    // The charge is now 1.0 of 1.0, yet the bar still reads 0.25 from the earlier frame. Code that
    // waits for a full bar must look at the character and not at the bar.
    EXPECT_EQ(bar(card(1) + "/AttackPanel/AttackBar").point, 0.25f);
}

TEST_F(CommandCardTest, TheSpecialFiresOnceAndIsRefusedWhileRunningAtZeroHitPointsOrWhenUsed) {
    startStage();
    Character& c = member(0)->chara;
    c.spTime = 0.5f;
    ASSERT_TRUE(game.press(card(0) + "/OpeButton"));
    // A restart would have put the time back to spTimeMax, so a value no higher than 0.5 tells a
    // refused press from an accepted one.
    EXPECT_LE(c.spTime, 0.5f);  // counted down, not restarted
    EXPECT_FALSE(c.isSPEND);
    // Ends the running special, so that the later press on this card is accepted. In between, the
    // second card is refused for its zero hit points.
    c.spTime = 0.0f;
    member(1)->chara.HP = 0;
    ASSERT_TRUE(game.press(card(1) + "/OpeButton"));
    EXPECT_FALSE(member(1)->chara.isSPEND);

    ASSERT_TRUE(game.press(card(0) + "/OpeButton"));
    EXPECT_NEAR(c.spTime, c.spTimeMax, 0.1f);  // the member counts it down from this frame
    EXPECT_TRUE(c.isSPEND);
    EXPECT_TRUE(TO->temp_skill_use[0]);
    EXPECT_EQ(game.text(card(0) + "/OpeButton"), "ON");
    // The first line of the log replaces the greeting.
    EXPECT_EQ(bottomLog(),
              "Aldo" + DataName::getLabel(0, 2, 174) + "[" + DataJob::getJobData(0, 1)[13] + "]");
    game.step();
    EXPECT_NEAR(bar(card(0) + "/OpeButton/SPBar").point, c.spTime, 0.1f);
    EXPECT_EQ(bar(card(0) + "/OpeButton/SPBar").max_point, c.spTimeMax);
    // Ran out: the button ends.
    c.spTime = 0.0f;
    // The end is noticed in the frame after the time reaches zero, which is why the button is read
    // after a step.
    game.step();
    EXPECT_FALSE(game.visible(card(0) + "/OpeButton"));
    EXPECT_EQ(game.text(card(0) + "/OpeButton"), "END");

    // A slot that used its special on this outing refuses it even for a fresh sheet.
    TO->temp_skill_use[2] = true;
    // The flag in TO belongs to the slot and the sheet's own isSPEND is untouched here, so the
    // refusal has to come from the flag. The handler is called directly and must make that check
    // itself.
    game.object(card(2))->getComponent<PlayerCommandScript>()->spButton();
    EXPECT_EQ(member(2)->chara.spTime, 0.0f);
}

TEST_F(CommandCardTest, AfterTheCampAUsedSlotHasNoButtonAfterTheOutingItHasOneAgain) {
    TO->temp_skill_use[1] = true;
    enter(101, 1);
    // Entering a stage is followed by quietStage() and then startStage(), the same order the
    // constructor gives the first stage.
    quietStage();
    startStage();
    EXPECT_TRUE(game.visible(card(0) + "/OpeButton"));
    EXPECT_FALSE(game.visible(card(1) + "/OpeButton"));
    game.step();
    // Nobody pressed the button on this stage. The used flag of slot 1 alone marks the new sheet
    // as spent.
    EXPECT_TRUE(member(1)->chara.isSPEND);

    // Clears the used flags, and the next entry offers the special again.
    TO->areaTempClear();
    enter(101, 0);
    quietStage();
    startStage();
    EXPECT_TRUE(game.visible(card(1) + "/OpeButton"));
    EXPECT_EQ(game.text(card(1) + "/OpeButton"), "SP");
}

TEST_F(CommandCardTest, AnEmptySlotsCardIsHiddenAndFiringAllSkipsIt) {
    setParty({{0, "Aldo"}, {1, "Bea"}});
    startStage();
    EXPECT_FALSE(game.visible(card(2)));
    EXPECT_FALSE(game.visible(card(3)));
    // Two members leave two scripts to be found, so a loop over them never meets an empty slot.
    EXPECT_EQ(game.game().findAll<PlayerCommandScript>().size(), 2u);
    ASSERT_TRUE(game.press("Canvas/UnderPanel/SPButton"));
    EXPECT_TRUE(member(0)->chara.isSPEND);
    EXPECT_TRUE(member(1)->chara.isSPEND);
    EXPECT_EQ(game.text("Canvas/UnderPanel/SPButton/SPText"), "END");
}

TEST_F(CommandCardTest, PressingTheCardOpensTheStatusOfItsMember) {
    startStage();
    ASSERT_TRUE(game.press(card(2)));
    EXPECT_EQ(TO->status_id, 2);
    EXPECT_TRUE(TO->status_up);
    // The press just records the member and the request in TO. The Status scene is looked for a
    // frame later.
    game.step();
    EXPECT_TRUE(game.game().isLoaded("Status"));
    // The stage runs on beneath it.
    const float clock = stage->enemy_sporn_time;
    game.step();
    EXPECT_GT(stage->enemy_sporn_time, clock);
}

TEST_F(CommandCardTest, AMemberChangedElsewhereIsRedrawnAndTheFlagCleared) {
    startStage();
    member(3)->chara.chara_name = "Dorothea";
    // Raising the flag asks for one redraw. The card lowers it when it has drawn, so each later
    // change must raise it again.
    member(3)->REFRESH_STATUS = true;
    game.step();
    EXPECT_EQ(game.text(card(3) + "/Name"), "Dorothea");
    EXPECT_FALSE(member(3)->REFRESH_STATUS);
}

}  // namespace
