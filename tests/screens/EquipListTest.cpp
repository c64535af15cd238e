/*
 * Checks what the equipment and spell lists show for a party member: which rows appear, what their
 * texts and buttons say, and what the surrounding frame reports. Members and stock are set up
 * before the town is entered, the language is chosen after that, and the list is opened last, so
 * its texts are built from all three. A row is addressed by its record number and not by its
 * position. Where a test changes live state under an open list, it has the list drawn again before
 * reading it.
 */
#include "tests/screens/StatusFixture.h"

#include "core/DataSystem.h"
#include "screens/EquipScroll.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tables/rules/DataJob.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"

namespace {

using status_test::StatusTest;

class EquipListTest : public StatusTest {
protected:
    // Changes only the settings, so the tests call it before opening a list whose texts they
    // expect in English.
    void english() { settings().language_id = 1; }
    std::string text(int id, const char* child) { return game.text(row(id, child)); }
};

TEST_F(EquipListTest, TheNoneRowComesFirstWornWithItsOneCopy) {
    hire(0, "Lead");
    state().have_armor_list = {{0, 1}, {13, 2}};
    enterTown();
    english();
    openList(0, "ArmorButton");
    // The names carry the record numbers, so armour 13 is Row13 although it is the second row.
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"Row0", "Row13"}));
    EXPECT_EQ(text(0, "Key"), "0");
    // The hero wears nothing, which counts as wearing armour 0. That row therefore has the [E]
    // mark and the "Equipped" button, while armour 13 offers "Equip".
    EXPECT_EQ(text(0, "Text0"), DataArmor::getArmorData(1, 0)[2] + "[E]");
    EXPECT_EQ(text(0, "Button0"), "Equipped");
    EXPECT_EQ(text(0, "Text5"), "count:1");
    EXPECT_EQ(text(13, "Text0"), "Tanned leather clothes");
    EXPECT_EQ(text(13, "Button0"), "Equip");
    EXPECT_EQ(text(13, "Text1"), "Type:" + DataArmor::getArmorClassData(1, 1)[2]);
    EXPECT_EQ(text(13, "Text2"), "Physical defense:7");
    EXPECT_EQ(text(13, "Text3"), "Magic defense:0");
    EXPECT_EQ(text(13, "Text99"), "");
    EXPECT_EQ(text(13, "DetailButton"), "Details");
}

TEST_F(EquipListTest, StockDecidesTheButtonAndTheRowAndTheJobDecidesTheListing) {
    // 6 a breastplate the hero's job may wear; 2 leather armour it may not.
    hire(0, "Lead");
    // Four cases in one list: the none row, a piece in stock that the job may not wear, a
    // permitted piece with no copies, and a piece with a count of -1. Only the first and third get
    // a row.
    state().have_armor_list = {{0, 1}, {2, 3}, {6, 0}, {7, -1}};
    enterTown();
    openList(0, "ArmorButton");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Row0", "Row6"}));
    EXPECT_EQ(text(6, "Text5"), DataName::getLabel(0, 2, 9) + ":0");
    // With a count of 0 the row stays so that the piece can still be read about, but its button is
    // hidden and it cannot be put on.
    EXPECT_FALSE(game.visible(row(6, "Button0")));
    EXPECT_TRUE(game.visible(row(0, "Button0")));
}

TEST_F(EquipListTest, ForgedArmourCarriesItsSuffixesAndAccessoriesNever) {
    hire(0, "Lead");
    state().have_armor_list = {{0, 1}, {6, 1}, {13, 1}};
    state().armor_level_list = {{0, 0}, {6, 3}};
    state().have_item_list = {{0, 1}, {15, 1}};
    state().armor_level_list[15] = 4;  // another kind's map: no concern of accessories
    enterTown();
    english();
    openList(0, "ArmorButton");
    EXPECT_EQ(text(6, "Text0"), "Copper Breastplate+3");
    EXPECT_EQ(text(6, "Text2"), "Physical defense:10+2");  // 3 x 10 x 0.05 = 1.5, raised
    // A piece with a forge entry carries the suffix on both defences, even where the bonus is 3 x
    // 0 = 0. Armour 13 has no entry and shows a bare 7.
    EXPECT_EQ(text(6, "Text3"), "Magic defense:0+0");
    EXPECT_EQ(text(13, "Text2"), "Physical defense:7");
    // The frame's own buttons switch from one list to another, so the accessories are reached
    // without going back to the status screen.
    ASSERT_TRUE(game.press("EquipListFrame/InfoPanel/ItemButton"));
    game.step();
    EXPECT_EQ(text(15, "Text0"), "Silver bracelet");
    EXPECT_EQ(text(15, "Text2"), "Physical defense:3");
    EXPECT_EQ(text(15, "Text3"), "Magic defense:10");
}

TEST_F(EquipListTest, TheRestrictionReadsAsJobCodesInEnglishAndAbbreviatedInJapanese) {
    for (const int language : {0, 1}) {
        hire(0, "Lead");
        state().have_armor_list = {{0, 1}, {6, 1}};
        state().have_leg_list = {{0, 1}, {3, 1}};
        enterTown();
        settings().language_id = language;
        openList(0, "ArmorButton");
        const std::string job = DataName::getLabel(language, 3, 4) + ":";
        // In English the codes from the table appear unchanged, while in Japanese changeJobCodeIn
        // turns them into the displayed form. The none row names all jobs in words in both
        // languages.
        EXPECT_EQ(text(6, "Text4"),
                  job + (language == 1 ? "AdFtHtSl" : DataJob::changeJobCodeIn(0, "AdFtHtSl")));
        EXPECT_EQ(text(0, "Text4"), job + (language == 1 ? "ALL Jobs" : "全職業"));
        ASSERT_TRUE(game.press("EquipListFrame/InfoPanel/LegButton"));
        game.step();
        EXPECT_EQ(text(3, "Text0"), DataLeg::getLegData(language, 3)[2]);
        EXPECT_EQ(text(3, "Text4"), job + DataJob::changeJobCodeIn(language, "AdFtArOn"));
        restart();
    }
}

TEST_F(EquipListTest, TheSetHealingSpellReadsCastOutsideBattleAndEquippedInIt) {
    // A priest at job level 12: small heal (8) and light ball (11) among its spells.
    CharacterSave& priest = hire(0, "Lead", 3);
    priest.magic = 8;
    // Spell 11 has 1250 points and shows 12.5%, so 100 points make one percent. Spell 8 has no
    // entry and shows 0%.
    priest.magic_point_Keys = {0, 11};
    priest.magic_point_Vals = {0, 1250};
    priest.job_level_Vals = {1, 12};
    enterTown();
    english();
    openList(0, "MagicButton");
    const std::vector<std::string> rows = rowNames();
    // Stops the test before rows[0] is read if the list came out too short.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Row0");
    EXPECT_TRUE(hasRow(8));
    EXPECT_TRUE(hasRow(12));
    EXPECT_FALSE(hasRow(15));  // learnt at level 15
    EXPECT_FALSE(hasRow(2));   // another job's spell
    EXPECT_EQ(text(8, "Text0"), "Small Heal[E]");
    // Only a healing spell that is already set offers to be cast. Spell 11 is not set, so its
    // button offers to equip it.
    EXPECT_EQ(text(8, "Button0"), "Cast");
    EXPECT_EQ(text(8, "Text2"), "Magic recovery:4");
    EXPECT_EQ(text(8, "Text3"), DataName::getLabel(1, 2, 48) + ":4");
    EXPECT_EQ(text(8, "Text5"), DataName::getLabel(1, 2, 72) + ":1");
    EXPECT_EQ(text(8, "Text99"), "0%");
    EXPECT_EQ(text(11, "Text2"), "Magic attack:" + DataMagic::getMagicData(1, 11)[5]);
    EXPECT_EQ(text(11, "Text99"), "12.5%");
    EXPECT_EQ(text(11, "Button0"), "Equip");
    EXPECT_TRUE(game.visible(row(11, "Button0")));

    // During a battle stage the same spell only reads as equipped.
    live().isGAMESTAGE = true;
    // The battle flag was changed under an open list, so the rows are drawn again before their
    // captions are read.
    game.game().find<MagicScroll>()->dispList(0);
    game.step();
    EXPECT_EQ(text(8, "Button0"), "Equipped");

    // A set attack spell reads as equipped in the town too.
    live().isGAMESTAGE = false;
    member(0).chara.magic = 11;
    game.game().find<MagicScroll>()->dispList(0);
    game.step();
    EXPECT_EQ(text(11, "Button0"), "Equipped");
    // Spell 8 goes back to "Equip" once another spell is set, so healing alone does not bring up
    // the "Cast" caption.
    EXPECT_EQ(text(8, "Button0"), "Equip");
}

TEST_F(EquipListTest, TheFrameShowsThePartyAndWhatTheMemberHasOnInTheOpenList) {
    CharacterSave& hero = hire(0, "Lead");
    hero.armor = 13;
    hero.magic = 1;
    hero.magic_point_Keys = {0, 1};
    hero.magic_point_Vals = {0, 70};
    hire(3, "Third");
    hire(5, "Reserve");
    // The party has gaps and leaves out member 5. The frame closes the gaps: member 3 sits in the
    // third place but appears in the second comment, and the last two comments stay empty.
    state().Party_List = {0, -1, 3, -1};
    // The worn armour has no spare copies. The frame still names it, because the name comes from
    // what the member wears and not from the stock.
    state().have_armor_list = {{0, 1}, {13, 0}};
    enterTown();
    english();
    openList(0, "ArmorButton");
    const Character& lead = member(0).chara;
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/DataComment1"),
              "Lead\nHP:" + std::to_string(lead.HP) + "/" + std::to_string(lead.MAX_HP) +
                  "\nMP:" + std::to_string(lead.MP) + "/" + std::to_string(lead.MAX_MP));
    // Six characters cover "Third" and the line break, which shows that the name stands alone on
    // its line.
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/DataComment2").substr(0, 6), "Third\n");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/DataComment3"), "");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/DataComment4"), "");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"), "EQUIP:Tanned leather clothes");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ArmorButton"), "Body");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/CloseButton"), "Close");

    ASSERT_TRUE(game.press("EquipListFrame/InfoPanel/MagicButton"));
    game.step();
    EXPECT_TRUE(live().magic_up);
    EXPECT_FALSE(live().armor_up);
    // The spell's name is followed by its progress: 70 points at 100 to the percent give 0.7%.
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"),
              "EQUIP:" + DataMagic::getMagicData(1, 1)[2] + "/0.7%");

    ASSERT_TRUE(game.press("EquipListFrame/InfoPanel/CloseButton"));
    game.step();
    EXPECT_FALSE(live().magic_up);
    EXPECT_EQ(game.object("EquipListFrame"), nullptr);
    EXPECT_EQ(statusScenes(), 1);  // the status screen beneath stays
}

TEST_F(EquipListTest, AListForAnIdWithNoLiveMemberIsEmpty) {
    hire(0, "Lead");
    enterTown();
    // The list is requested straight from the switcher, with no member selected. Not even the none
    // row appears, and the frame prints -1 where the name of the worn piece would stand.
    live().status_id = -1;
    game.game().find<SceneCotrol>()->ToArmor(0);
    game.step();
    EXPECT_TRUE(rowNames().empty());
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"), DataName::getLabel(0, 2, 187) + "-1");
}

TEST_F(EquipListTest, HeadGearIsListedAndWornLikeBodyArmour) {
    hire(0, "Lead");
    state().have_head_list = {{0, 1}, {1, 2}};
    state().head_level_list = {{0, 0}, {1, 2}};
    enterTown();
    openList(0, "HeadButton");
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"Row0", "Row1"}));
    EXPECT_EQ(text(1, "Text0"), DataHead::getHeadData(0, 1)[2] + "+2");
    ASSERT_TRUE(game.press(row(1, "Button0")));
    game.step();
    EXPECT_EQ(member(0).chara.head, 1);
    // One of the two copies has moved from the stock to the member, so the count falls to 1.
    EXPECT_EQ(state().have_head_list[1], 1);
    // The forge suffix comes before the [E] mark in the row, while the frame's line shows the
    // plain name without either.
    EXPECT_EQ(text(1, "Text0"), DataHead::getHeadData(0, 1)[2] + "+2[E]");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"),
              DataName::getLabel(0, 2, 187) + DataHead::getHeadData(0, 1)[2]);
}

}  // namespace
