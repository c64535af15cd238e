/*
 * Drives the town's four member cards through the running game and reads back what they draw. A
 * case enters a slot, adds members while their save records can still be edited, and opens "Town",
 * which builds the live fighters and binds the cards to them. After that it changes a fighter
 * directly, raises REFRESH_STATUS and steps a frame, since a card outside battle mode redraws on
 * that flag and then lowers it. Order matters: edits to a CharacterSave belong before
 * open("Town"), edits to a Player after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Bar.h"
#include "battle/Player.h"
#include "core/Colors.h"
#include "core/TempObject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "screens/StatusPanelScript.h"
#include "tables/equipment/DataWeapon.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tests/town/TownFixture.h"

namespace {

// The four member cards of the town, with the status screen stood in for
// while its own scene is missing.
class MemberCardTest : public TownTest {
protected:
    void SetUp() override {
        TownTest::SetUp();
        // The check keeps a "Status" scene the library already holds from being replaced by the
        // empty one.
        if (!game.game().library().has("Status")) game.addSceneJson("Status", R"({"objects": []})");
    }

    // card(1, "HP") gives "Canvas/MemberCard1/HP"; without a child the path is that of the card
    // itself. The number is the party slot, not the player id.
    static std::string card(int slot, const std::string& child = "") {
        return "Canvas/MemberCard" + std::to_string(slot) + (child.empty() ? "" : "/" + child);
    }
    // A missing object or one without a Text yields a default-constructed colour, so a wrong path
    // ends in a comparison and not in a null dereference. bar() below has no such guard and needs
    // a path that exists.
    engine::Color colorOf(const std::string& path) const {
        const engine::GameObject* object = game.object(path);
        const engine::Text* text = object ? object->getComponent<engine::Text>() : nullptr;
        return text ? text->color : engine::Color{};
    }
    Bar& bar(const std::string& path) { return *game.object(path)->getComponent<Bar>(); }
    TempObject& live() { return *game.game().find<TempObject>(); }

    // Sets the member's HP figures and lets the card redraw them.
    void setHp(int player_id, int hp, int max_hp) {
        Player& m = *member(player_id);
        m.chara.HP = hp;
        m.chara.MAX_HP = max_hp;
        // Writing HP alone leaves the card as it was; the flag asks for the redraw and the step
        // gives the card the frame to do it in.
        m.REFRESH_STATUS = true;
        game.step();
    }
};

bool sameColor(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(MemberCardTest, ACardShowsItsMembersNameNumbersJobAndLevelWithFullBarsForNow) {
    enterSlot(1);
    CharacterSave& bea = addMember(3, "Bea", 1, 12);
    // The job is looked up in the two parallel lists: job 2 is the second key, so its level is the
    // second value, 4, and the card reads "Lv4". Player 3 sits in card 1, which keeps ids and
    // slots apart.
    bea.job_id = 2;
    bea.job_level_Keys = {0, 2};
    bea.job_level_Vals = {1, 4};
    open("Town");

    const Character& c = member(3)->chara;
    EXPECT_EQ(game.text(card(1, "Name")), "Bea");
    EXPECT_EQ(game.text(card(1, "HPLabel")), "HP:");
    EXPECT_EQ(game.text(card(1, "MPLabel")), "MP:");
    EXPECT_EQ(game.text(card(1, "LVLabel")), label(3, 5, 1));
    EXPECT_EQ(game.text(card(1, "HP")), std::to_string(c.HP));
    EXPECT_EQ(game.text(card(1, "MP")), std::to_string(c.MP));
    EXPECT_EQ(game.text(card(1, "LV")), "12");
    EXPECT_EQ(game.text(card(1, "JOB")), DataJob::getJobData(1, 2)[2] + "Lv4");
    EXPECT_EQ(bar(card(1, "HPBar")).point, static_cast<float>(c.HP));
    EXPECT_EQ(bar(card(1, "HPBar")).max_point, static_cast<float>(c.MAX_HP));
    EXPECT_FALSE(bar(card(1, "HPBar")).time_use);
    // The weapon's name in the fighter's own language.
    EXPECT_EQ(game.text(card(1, "AttackPanel/AttackLabel")), DataWeapon::getWeaponData(c.language_id, 0)[2]);
    EXPECT_FALSE(game.visible(card(2)));
    EXPECT_FALSE(game.visible(card(3)));
}

TEST_F(MemberCardTest, TheColourFollowsTheHpShareAndADeadMemberReadsDeathInRed) {
    enterSlot(1);
    open("Town");
    struct Case {
        int hp, max_hp;
        engine::Color color;
    };
    // Orange starts at one fifth, the boundary included: 20/100 is orange and 21/100 white, 1/7
    // (about 0.14) is orange and 2/7 (about 0.29) white. The cases share one member, so 1/7 after
    // 0/100 also proves that the job text returns after "Death".
    for (const Case& k :
         {Case{21, 100, Colors::White}, Case{20, 100, Colors::Orange}, Case{1, 100, Colors::Orange},
          Case{0, 100, Colors::Red}, Case{1, 7, Colors::Orange}, Case{2, 7, Colors::White}}) {
        setHp(0, k.hp, k.max_hp);
        SCOPED_TRACE(std::to_string(k.hp) + "/" + std::to_string(k.max_hp));
        EXPECT_EQ(game.text(card(0, "HP")), std::to_string(k.hp));
        for (const char* text : {"Name", "HP", "HPLabel", "MP", "MPLabel", "JOB", "LV", "LVLabel"})
            EXPECT_TRUE(sameColor(colorOf(card(0, text)), k.color)) << text;
        if (k.hp == 0) {
            EXPECT_EQ(game.text(card(0, "JOB")), "Death");
        } else {
            EXPECT_NE(game.text(card(0, "JOB")), "Death");
        }
    }
    // The bars keep their own colours.
    const engine::Image* hp_bar = game.object(card(0, "HPBar"))->getComponent<engine::Image>();
    EXPECT_FALSE(sameColor(hp_bar->color, Colors::Red));
}

TEST_F(MemberCardTest, AHealRedrawsTheCardWithinOneFrameAndLowersTheFlag) {
    enterSlot();
    addMember(1, "Bea", 1);
    open("Town");
    Player& bea = *member(1);
    setHp(1, 5, 100);
    EXPECT_TRUE(sameColor(colorOf(card(1, "HP")), Colors::Orange));
    // The heal changes HP and raises the flag, but draws nothing itself. 5 + 30 makes 35 of 100,
    // above one fifth, so the next frame turns the text from orange to white.
    live().partyPlayerHPRecover(30);
    ASSERT_TRUE(bea.REFRESH_STATUS);
    game.step();
    EXPECT_FALSE(bea.REFRESH_STATUS);
    EXPECT_EQ(game.text(card(1, "HP")), "35");
    EXPECT_EQ(bar(card(1, "HPBar")).point, 35.0f);
    EXPECT_TRUE(sameColor(colorOf(card(1, "HP")), Colors::White));
}

TEST_F(MemberCardTest, TheChargeBarsFollowOnlyAChargeUnderWay) {
    enterSlot();
    open("Town");
    Player& hero = *member(0);
    hero.chara.attack_speed = 0.5f;
    hero.chara.attack_speed_base = 2.0f;
    hero.chara.magic = 8;
    // A magic speed equal to its base counts as no charge. Had the card copied it anyway, the bar
    // would read 3 of 3 and not the 1 of 1 expected below.
    hero.chara.magic_speed = 3.0f;
    hero.chara.magic_speed_base = 3.0f;
    hero.REFRESH_STATUS = true;
    game.step();
    EXPECT_EQ(bar(card(0, "AttackPanel/AttackBar")).point, 0.5f);
    EXPECT_EQ(bar(card(0, "AttackPanel/AttackBar")).max_point, 2.0f);
    // Not charging: the magic bar keeps what it showed (full since the start).
    EXPECT_EQ(bar(card(0, "AttackPanel/MagicBar")).point, 1.0f);
    EXPECT_EQ(bar(card(0, "AttackPanel/MagicBar")).max_point, 1.0f);
    EXPECT_FALSE(bar(card(0, "AttackPanel/MagicBar")).time_use);
}

TEST_F(MemberCardTest, AHiddenCardRunsNoCheckAndAnEmptySlotShowsNoCard) {
    enterSlot();
    addMember(1, "Bea", 1);
    open("Town");
    EXPECT_FALSE(game.visible(card(2)));
    EXPECT_FALSE(game.visible(card(3)));

    game.object(card(1))->setActive(false);
    member(1)->chara.HP = 3;
    member(1)->REFRESH_STATUS = true;
    game.step(3);
    // Three frames pass and the request is still pending, so a hidden card does not lose it: the
    // first frame after it is shown again redraws the HP and lowers the flag.
    EXPECT_TRUE(member(1)->REFRESH_STATUS);
    game.object(card(1))->setActive(true);
    game.step();
    EXPECT_FALSE(member(1)->REFRESH_STATUS);
    EXPECT_EQ(game.text(card(1, "HP")), "3");
}

TEST_F(MemberCardTest, TheAttackPanelNeverShowsAndNoMagicMeansNoMagicBar) {
    enterSlot();
    addMember(1, "Bea", 1);
    open("Town");
    EXPECT_FALSE(game.visible(card(0, "AttackPanel")));
    StatusPanelScript& panel = *game.object(card(0))->getComponent<StatusPanelScript>();
    panel.setMode(true);
    EXPECT_FALSE(game.visible(card(0, "AttackPanel")));
    // activeSelf() reads the bar's own switch. visible() would be false in either case, because
    // the panel above it is hidden.
    EXPECT_FALSE(game.object(card(0, "AttackPanel/MagicBar"))->activeSelf());

    // A member in battle mode is bound again every frame; the panel stays hidden.
    Player& bea = *member(1);
    // REFRESH_STATUS is left alone here, so the new HP can reach the card only through the binding
    // done each frame in this mode.
    bea.status_mode = 0;
    bea.chara.magic = 8;
    bea.chara.HP = 4;
    game.step();
    EXPECT_EQ(game.text(card(1, "HP")), "4");
    EXPECT_FALSE(game.visible(card(1, "AttackPanel")));
    EXPECT_TRUE(game.object(card(1, "AttackPanel/MagicBar"))->activeSelf());
    EXPECT_EQ(game.text(card(1, "AttackPanel/MagicLabel")),
              DataMagic::getMagicData(bea.chara.language_id, 8)[2]);
    bea.status_mode = 1;
}

TEST_F(MemberCardTest, TheCardsButtonOpensItsMembersStatusScreen) {
    enterSlot();
    // Id 4 in slot 1 shows that the button hands over the player id and not the card's number.
    addMember(4, "Bea", 1);
    open("Town");
    ASSERT_TRUE(game.press(card(1)));
    game.step();
    EXPECT_TRUE(live().status_up);
    EXPECT_EQ(live().status_id, 4);
    const std::vector<std::string> scenes = game.scenes();
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Status"), scenes.end());
}

}  // namespace
