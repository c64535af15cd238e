/*
 * Presses the buttons of list rows and checks what changes in the live member, the stock, the
 * saved data, the sounds and the frame's text. Equipping, setting a spell and casting each end in
 * one store of the game. If that store fails, the live values go back to what they were and no
 * sound is played. The tests therefore take flush counts, records or sound counts just before a
 * press and compare afterwards. Detail buttons are covered too, with the kind number each list
 * passes on to the detail page.
 */
#include "tests/screens/StatusFixture.h"

#include <algorithm>
#include "core/DataSystem.h"

#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataItems.h"
#include "tables/rules/DataMagic.h"
#include "tables/text/DataName.h"
#include "tables/text/StoreTexts.h"

namespace {

using status_test::StatusTest;

using Stock = std::map<int, int>;

class EquipRowTest : public StatusTest {
protected:
    // The effect of a spell's own sound: its row's, else its class's.
    static int spellSound(int magic_id) {
        const tables::TextRow spell = DataMagic::getMagicData(0, magic_id);
        // A value of -1 in this cell means the spell has no sound of its own. Cell 17 then names
        // its class, and cell 5 of the class row holds the sound.
        const int own = tables::cellInt(spell[20]);
        return own != -1 ? own
                         : tables::cellInt(DataMagic::getMagicClassData(0, tables::cellInt(spell[17]))[5]);
    }
};

TEST_F(EquipRowTest, TakingAPieceSwapsOneCopyEachWayInOneCommit) {
    hire(0, "Lead").armor = 6;
    // The worn breastplate 6 is not counted in the stock, so its entry is 0. After the swap it has
    // 1, armour 13 drops from 2 to 1, and the none row keeps its 1.
    state().have_armor_list = {{0, 1}, {6, 0}, {13, 2}};
    enterTown();
    openList(0, "ArmorButton");
    const int flushes = memory().flushCount();
    ASSERT_TRUE(press(13));
    EXPECT_EQ(member(0).chara.armor, 13);
    EXPECT_EQ(state().have_armor_list, (Stock{{0, 1}, {6, 1}, {13, 1}}));
    // The member and the stock are saved by the same flush. With two, a failure between them could
    // lose or duplicate a piece.
    EXPECT_EQ(memory().flushCount(), flushes + 1);
    // The comma is part of the search so that a longer number beginning with 13 would not match.
    EXPECT_NE(storedRecord(0).find("\"armor\":13,"), std::string::npos);
    EXPECT_NE(storedSlot().find("\"have_armor_list_Vals\":[1,1,1]"), std::string::npos);
    EXPECT_EQ(effectsPlayed(27), 1);
    EXPECT_EQ(game.text(row(13, "Text0")), DataArmor::getArmorData(0, 13)[2] + "[E]");
    EXPECT_EQ(game.text(row(6, "Text0")), DataArmor::getArmorData(0, 6)[2]);
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"),
              DataName::getLabel(0, 2, 187) + DataArmor::getArmorData(0, 13)[2]);
}

TEST_F(EquipRowTest, TheNoneRowReturnsThePieceAndTheWornPieceChangesNoCount) {
    hire(0, "Lead").armor = 13;
    state().have_armor_list = {{0, 1}, {13, 2}};
    enterTown();
    openList(0, "ArmorButton");
    ASSERT_TRUE(press(13));  // the worn piece, spares in stock
    // Putting on what is already worn takes a copy and returns it, so the count stays at 2. The
    // change sound is played all the same.
    EXPECT_EQ(state().have_armor_list, (Stock{{0, 1}, {13, 2}}));
    EXPECT_EQ(effectsPlayed(27), 1);
    ASSERT_TRUE(press(0));
    EXPECT_EQ(member(0).chara.armor, 0);
    // The piece taken off raises the count from 2 to 3. The none row's own count stays at 1, since
    // it is not used up by being chosen.
    EXPECT_EQ(state().have_armor_list, (Stock{{0, 1}, {13, 3}}));
    EXPECT_EQ(game.text(row(0, "Text0")), DataArmor::getArmorData(0, 0)[2] + "[E]");
}

TEST_F(EquipRowTest, ARowWhoseStockRanOutBehindTheListDoesNothing) {
    hire(0, "Lead");
    state().have_leg_list = {{0, 1}, {2, 1}};
    enterTown();
    openList(0, "LegButton");
    // The row was built with one copy and its button can still be pressed, so the press itself has
    // to look at the stock again. Otherwise the count would fall to -1.
    state().have_leg_list[2] = 0;  // taken by someone else since the list was built
    const int flushes = memory().flushCount();
    ASSERT_TRUE(press(2));
    EXPECT_EQ(member(0).chara.leg, 0);
    EXPECT_EQ(state().have_leg_list, (Stock{{0, 1}, {2, 0}}));
    EXPECT_EQ(memory().flushCount(), flushes);
    EXPECT_EQ(effectsPlayed(27), 0);
}

TEST_F(EquipRowTest, AFailedStorePutsTheMemberAndTheStockBackAndTheFrameSaysSo) {
    struct Case {
        const char* what;
        int worn;
        Stock stock;
        int pressed;
    };
    // Both directions are tried: putting accessory 1 on from a stock of one, and taking it off
    // when no spare is left. Each changes the member and the stock together, so each has two
    // things to put back.
    const Case cases[] = {{"put on", 0, {{0, 1}, {1, 1}}, 1}, {"taken off", 1, {{0, 1}, {1, 0}}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hire(0, "Lead").item = c.worn;
        state().have_item_list = c.stock;
        enterTown();
        openList(0, "ItemButton");
        // The records are read after the town and the list are open, so whatever was stored on the
        // way there is not mistaken for an effect of the press.
        const std::string record = storedRecord(0);
        const std::string slot = storedSlot();
        const int changes = effectsPlayed(27);
        memory().failNextFlush();
        ASSERT_TRUE(press(c.pressed));
        // Discards what the failed flush left pending, so the two comparisons that follow see only
        // data that was really committed.
        memory().dropUnflushed();
        EXPECT_EQ(storedRecord(0), record);
        EXPECT_EQ(storedSlot(), slot);
        EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"), StoreTexts::saveFailed(0));
        EXPECT_EQ(member(0).chara.item, c.worn);
        EXPECT_EQ(state().have_item_list, c.stock);
        EXPECT_EQ(effectsPlayed(27), changes);
        // The row is drawn from the restored state, so the [E] mark stays on the piece only if it
        // was worn before the press.
        EXPECT_EQ(game.text(row(1, "Text0")), DataItems::getItemData(0, 1)[2] + (c.worn == 1 ? "[E]" : ""));
        // The same press once the store works again.
        ASSERT_TRUE(press(c.pressed));
        // Only one flush was made to fail, so the same press now goes through. This also shows
        // that the failure left nothing behind that blocks a retry.
        EXPECT_EQ(member(0).chara.item, c.pressed);
        EXPECT_EQ(effectsPlayed(27), changes + 1);
        EXPECT_NE(storedRecord(0).find("\"item\":" + std::to_string(c.pressed) + ","), std::string::npos);
        restart();
    }
}

TEST_F(EquipRowTest, AFailedStorePutsACastBackAndItsSpellMakesNoSound) {
    CharacterSave& priest = hire(0, "Lead", 3);
    priest.job_level_Vals = {1, 12};
    priest.magic = 8;
    hire(1, "Hurt");
    enterTown();
    openList(0, "MagicButton");
    // The wound exists only in the live member. The record read just afterwards still has the
    // earlier value, so an uncommitted heal would show up in it as well as in the live HP.
    member(1).chara.HP = 10;
    const int mp = member(0).chara.MP;
    const std::string record = storedRecord(1);
    memory().failNextFlush();
    ASSERT_TRUE(press(8));
    memory().dropUnflushed();
    EXPECT_EQ(member(0).chara.MP, mp);
    EXPECT_EQ(member(1).chara.HP, 10);
    EXPECT_EQ(storedRecord(1), record);
    // Sounds wait for the store to succeed: neither the healing sound nor the change sound is
    // heard.
    EXPECT_EQ(effectsPlayed(spellSound(8)), 0);
    EXPECT_EQ(effectsPlayed(27), 0);
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"), StoreTexts::saveFailed(0));
}

TEST_F(EquipRowTest, TheDetailButtonOpensTheRowsPageWithItsOwnKindAndClosesIt) {
    hire(0, "Lead");
    state().have_armor_list = {{0, 1}, {13, 1}};
    enterTown();
    openList(0, "ArmorButton");
    live().common_list_status_id = 8;  // a generic list's mode, not the page's business
    // The none row accepts the press but has no page to show, so nothing opens.
    ASSERT_TRUE(press(0, "DetailButton"));
    EXPECT_FALSE(live().detailinfo_up);
    ASSERT_TRUE(press(13, "DetailButton"));
    EXPECT_TRUE(live().detailinfo_up);
    EXPECT_EQ(live().detailinfo_id, 13);
    // Kind 5 is body armour. It is passed separately from the generic list's mode, which keeps its
    // value of 8.
    EXPECT_EQ(live().detailinfo_kind, 5);
    EXPECT_EQ(live().common_list_status_id, 8);
    const auto open = [&] {
        const std::vector<std::string> scenes = game.scenes();
        return std::find(scenes.begin(), scenes.end(), "DetailInfo") != scenes.end();
    };
    EXPECT_TRUE(open());
    EXPECT_FALSE(game.pressable(row(13, "DetailButton")));  // the page covers the list
    ASSERT_TRUE(game.press("DetailInfo/DetailInfoPanel/CloseButton"));
    game.step();
    EXPECT_FALSE(live().detailinfo_up);
    EXPECT_EQ(live().detailinfo_id, -1);
    EXPECT_EQ(live().detailinfo_kind, -1);
    EXPECT_FALSE(open());
}

TEST_F(EquipRowTest, ADetailButtonOnEveryListNamesItsKind) {
    // Each list hands over its own kind: 5 for body armour, 7 for accessories, 6 for leg gear and
    // 3 for spells. With a wrong kind the page would look the number up in another table.
    const struct {
        const char* button;
        int id;
        int kind;
    } cases[] = {{"ArmorButton", 13, 5}, {"ItemButton", 1, 7}, {"LegButton", 2, 6}, {"MagicButton", 1, 3}};
    for (const auto& c : cases) {
        hire(0, "Lead").magic = 0;
        state().have_armor_list = {{0, 1}, {13, 1}};
        state().have_item_list = {{0, 1}, {1, 1}};
        state().have_leg_list = {{0, 1}, {2, 1}};
        enterTown();
        openList(0, c.button);
        ASSERT_TRUE(press(c.id, "DetailButton")) << c.button;
        EXPECT_EQ(live().detailinfo_kind, c.kind) << c.button;
        // Starting afresh also removes the open detail page, which would otherwise cover the next
        // list.
        restart();
    }
}

// --- spells -----------------------------------------------------------------------

TEST_F(EquipRowTest, TappingAnUnsetSpellSetsItAndStoresTheRosterInOneCommit) {
    // The priest is hired without spell 8 set. The first tap only sets it; casting takes a tap on
    // a spell that is already set.
    CharacterSave& priest = hire(0, "Lead", 3);
    priest.job_level_Vals = {1, 12};
    hire(4, "Reserve");
    enterTown();
    settings().language_id = 1;
    openList(0, "MagicButton");
    const int flushes = memory().flushCount();
    const int mp = member(0).chara.MP;
    ASSERT_TRUE(press(8));
    EXPECT_EQ(member(0).chara.magic, 8);
    EXPECT_EQ(member(0).chara.MP, mp);  // setting casts nothing
    EXPECT_EQ(memory().flushCount(), flushes + 1);
    EXPECT_NE(storedRecord(0).find("\"magic\":8,"), std::string::npos);
    EXPECT_EQ(game.text(row(8, "Text0")), "Small Heal[E]");
    EXPECT_EQ(game.text(row(8, "Button0")), "Cast");
    EXPECT_EQ(game.text("EquipListFrame/InfoPanel/ItemName"), "EQUIP:Small Heal/0%");
    // Armed with the new spell.
    EXPECT_EQ(member(0).magic_data_record[2], DataMagic::getMagicData(member(0).chara.language_id, 8)[2]);
}

TEST_F(EquipRowTest, RevivalRaisesEveryFallenNamedMemberWithFiveHitPoints) {
    CharacterSave& priest = hire(0, "Lead", 3);
    priest.job_level_Vals = {1, 15};
    priest.magic = 15;
    hire(1, "Fallen").HP = 0;
    hire(2, "Standing");
    hire(6, "Fallen outside").HP = 0;
    state().Party_List = {0, 1, 2, -1};
    enterTown();
    openList(0, "MagicButton");
    // Makes sure that 25 MP is within the priest's maximum. Revival costs 20 of them, which leaves
    // the 5 checked below.
    ASSERT_GE(member(0).chara.MAX_MP, 25);
    member(0).chara.MP = 25;
    const int standing = member(2).chara.HP;
    ASSERT_TRUE(member(1).isDefeat);
    ASSERT_TRUE(press(15));
    EXPECT_EQ(member(0).chara.MP, 5);
    // Member 1 is in the party and member 6 is not. Both are raised, so the spell goes through the
    // whole roster and not just the party.
    for (const int id : {1, 6}) {
        EXPECT_EQ(member(id).chara.HP, 5) << id;
        EXPECT_FALSE(member(id).isDefeat) << id;
    }
    EXPECT_EQ(member(2).chara.HP, standing);
    EXPECT_EQ(effectsPlayed(spellSound(15)), 1);
    // A successful cast plays two sounds, the spell's own and the change sound.
    EXPECT_EQ(effectsPlayed(27), 1);
    EXPECT_NE(storedRecord(6).find("\"HP\":5,"), std::string::npos);  // the roster is stored with the cast
}

TEST_F(EquipRowTest, AHealingSpellReachesTheLivingRosterAndChakraOnlyTheCaster) {
    CharacterSave& priest = hire(0, "Lead", 3);
    priest.job_level_Vals = {1, 12};
    priest.magic = 8;
    hire(1, "Hurt");
    hire(2, "Nearly whole");
    hire(7, "Fallen").HP = 0;
    enterTown();
    openList(0, "MagicButton");
    Character& caster = member(0).chara;
    const int heal = caster.magic_heal;
    // Member 2 lacks a single hit point, so the cap at the maximum is only tested if the spell
    // heals more than 1.
    ASSERT_GT(heal, 1);
    member(1).chara.HP = 10;
    member(2).chara.HP = member(2).chara.MAX_HP - 1;
    const int mp = caster.MP;
    ASSERT_TRUE(press(8));
    EXPECT_EQ(caster.MP, mp - 4);
    EXPECT_EQ(member(1).chara.HP, 10 + heal);
    EXPECT_EQ(member(2).chara.HP, member(2).chara.MAX_HP);
    // Healing leaves the fallen member at 0 HP. Raising the HP here without revival would
    // contradict the defeat flag, which stays set.
    EXPECT_EQ(member(7).chara.HP, 0);
    EXPECT_TRUE(member(7).isDefeat);
    restart();

    CharacterSave& monk = hire(0, "Monk", 5);
    monk.magic = 17;
    hire(1, "Hurt");
    enterTown();
    openList(0, "MagicButton");
    member(0).chara.HP = 10;
    member(1).chara.HP = 10;
    ASSERT_TRUE(press(17));
    // Spell 17 gives its caster 3 HP, from 10 to 13, and leaves the other wounded member at 10.
    EXPECT_EQ(member(0).chara.HP, 13);
    EXPECT_EQ(member(1).chara.HP, 10);
}

TEST_F(EquipRowTest, ASpellThatCannotBePaidOrRunsInBattleCastsNothing) {
    for (const bool in_battle : {false, true}) {
        CharacterSave& priest = hire(0, "Lead", 3);
        priest.job_level_Vals = {1, 12};
        priest.magic = 8;
        hire(1, "Hurt");
        enterTown();
        live().isGAMESTAGE = in_battle;
        openList(0, "MagicButton");
        // Small heal costs 4 MP. Outside battle the priest has 3, one too few; in battle there are
        // 40, so there only the battle flag stops the cast.
        member(0).chara.MP = in_battle ? 40 : 3;
        member(1).chara.HP = 10;
        const std::size_t sounds = soundCount();
        const int changes = effectsPlayed(27);
        const int flushes = memory().flushCount();
        ASSERT_TRUE(press(8));
        EXPECT_EQ(member(0).chara.MP, in_battle ? 40 : 3);
        EXPECT_EQ(member(1).chara.HP, 10);
        // One more sound in total and one more change sound mean that the spell itself was silent.
        // The press still counts as setting the spell again, which is why it is stored.
        EXPECT_EQ(soundCount(), sounds + 1);  // the change sound alone
        EXPECT_EQ(effectsPlayed(27), changes + 1);
        EXPECT_EQ(memory().flushCount(), flushes + 1);  // stored all the same
        restart();
    }
}

}  // namespace
