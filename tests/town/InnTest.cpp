/*
 * Checks the inn's own screen apart from the nights: its texts in both languages, the healing
 * spell, and the buttons that open the tactics and room lists. Tests prepare the slot and records,
 * open the scene, and then change live members, so stored values differ from live ones until a
 * commit. Each press is judged by the comment panel, the flush count and the stored records
 * together. The lists are recognised by the mode number left in TempObject.
 */
#include "tests/town/TownFixture.h"

namespace {

constexpr int kInnkeeper = 4;
constexpr int kHealEffect = 3;

class InnTest : public TownTest {
protected:
    std::string says() { return game.text("Canvas/BottomPanel/Comment"); }
    std::string keeperSays(int entry, int language = 0) {
        // Entry 0 is the innkeeper's opening, and what he says stands behind it in the same panel,
        // so both are joined before comparing.
        return comment(kInnkeeper, 0, language) + comment(kInnkeeper, entry, language);
    }
    bool saysOneOf(int entry, int language = 0) {
        // For entries with several wordings, any one of them counts as a match.
        for (const std::string& alternative : alternatives(kInnkeeper, entry, language)) {
            if (says() == comment(kInnkeeper, 0, language) + alternative) return true;
        }
        return false;
    }
    // A priest who knows the small heal.
    void makeHealer(int player_id, int mp) {
        // Works on the live member, so it is called after the scene is open. The fixed magic_heal
        // of 40 makes the healed amount predictable: 1 HP becomes 41.
        Character& c = member(player_id)->chara;
        c.job_id = 3;
        c.job_level = {{3, 1}};
        c.magic_heal = 40;
        c.MP = mp;
    }
};

TEST_F(InnTest, TheInnGreetsWithTheDateAndStoresNothingOnEntry) {
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        restart();
        enterSlot(language);
        // Day, month and year all differ, so a swapped field would show. Language 0 puts the year
        // first, language 1 the day.
        state().year = 3;
        state().month = 12;
        state().date = 30;
        const int flushes = memoryStore().flushCount();
        open("INN");
        EXPECT_EQ(lastMusic(), 5);
        EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 13, language));
        EXPECT_EQ(game.text("Canvas/TopPanel/YYYYMMDD"), language == 0 ? "王国暦3年12月30日" : "K.C.30/12/3");
        EXPECT_TRUE(saysOneOf(1, language)) << says();
        EXPECT_EQ(game.text("Canvas/MagicHeal"), label(2, 131, language));
        EXPECT_EQ(game.text("Canvas/Rest"), label(2, 94, language));
        EXPECT_EQ(game.text("Canvas/NextButton"), label(2, 11, language));
        // Opening the inn must not commit; the count is compared after all the texts have been
        // read.
        EXPECT_EQ(memoryStore().flushCount(), flushes);
    }
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    game.step();
    EXPECT_EQ(currentScene(), "Town");
}

TEST_F(InnTest, TheHealingSpellPassesOverACasterShortOfMPAndStoresTheNightlessHealInOneCommit) {
    enterSlot();
    addMember(1, "Bea", 1);
    addMember(2, "Cid", 2);
    addMember(3, "Dex", -1);
    record(0).HP = 9999;
    state().gold = 500;
    open("INN");
    // The spell costs 4 MP. Member 1 has 3 and is passed over although first in the party; member
    // 2 pays and goes from 10 to 6.
    makeHealer(1, 3);
    makeHealer(2, 10);
    member(0)->chara.HP = 1;
    member(3)->chara.HP = 1;
    const int date = state().date;
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/MagicHeal"));
    EXPECT_EQ(memoryStore().flushCount(), flushes + 1);
    EXPECT_EQ(member(1)->chara.MP, 3);
    EXPECT_EQ(member(2)->chara.MP, 6);
    // 1 + 40 = 41, limited by the member's own maximum. One cast reaches both the hero and Dex,
    // who is outside the party.
    EXPECT_EQ(member(0)->chara.HP, std::min(41, member(0)->chara.MAX_HP));
    EXPECT_EQ(member(3)->chara.HP, std::min(41, member(3)->chara.MAX_HP));
    EXPECT_NE(storedRecord(2).find("\"MP\":6,"), std::string::npos) << storedRecord(2);
    EXPECT_EQ(says(), keeperSays(8));
    EXPECT_EQ(effectsPlayed(kHealEffect), 1);
    EXPECT_EQ(state().gold, 500);
    EXPECT_EQ(state().date, date);

    // Nobody able to cast: the refusal, and the records stored as they are.
    member(2)->chara.MP = 3;
    // Now both healers have 3 MP, one short of the cost. The press still makes one commit, but
    // heals nobody and plays no further sound.
    const int before = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/MagicHeal"));
    EXPECT_EQ(memoryStore().flushCount(), before + 1);
    EXPECT_EQ(says(), keeperSays(9));
    EXPECT_NE(storedRecord(2).find("\"MP\":3,"), std::string::npos);
    EXPECT_EQ(effectsPlayed(kHealEffect), 1);
}

TEST_F(InnTest, AFailedHealingCommitLeavesTheStoreAndSaysSo) {
    enterSlot(1);
    addMember(1, "Bea", 1);
    open("INN");
    makeHealer(1, 10);
    // Taken after makeHealer, whose changes are live only, so these are the stored texts the
    // failed commit has to leave untouched.
    const std::string record_before = storedRecord(1);
    const std::string slot_before = storedSlot();
    // The caster has MP enough, so the failing flush is the only thing that can stop the spell.
    memoryStore().failNextFlush();
    ASSERT_TRUE(game.press("Canvas/MagicHeal"));
    EXPECT_EQ(storedRecord(1), record_before);
    EXPECT_EQ(storedSlot(), slot_before);
    EXPECT_EQ(says(), comment(kInnkeeper, 0, 1) + StoreTexts::saveFailed(1));
    EXPECT_EQ(effectsPlayed(kHealEffect), 0);
}

TEST_F(InnTest, TheTacticsButtonsFollowThePartyAndOpenTheTacticsListForTheirSlot) {
    enterSlot();
    // The ids run against the slots, 5 before 3, so the names on the buttons prove that the party
    // order decides.
    addMember(5, "Moe", 1);
    addMember(3, "Dex", 2);
    open("INN");
    EXPECT_EQ(game.text("Canvas/Ope0Button"), "Aldo");
    EXPECT_EQ(game.text("Canvas/Ope1Button"), "Moe");
    EXPECT_EQ(game.text("Canvas/Ope2Button"), "Dex");
    EXPECT_FALSE(game.visible("Canvas/Ope3Button"));
    ASSERT_TRUE(game.press("Canvas/Ope1Button"));
    game.step();
    EXPECT_TRUE(game.game().isLoaded("CommonList"));
    TempObject* live = game.game().find<TempObject>();
    EXPECT_EQ(live->common_list_status_id, 14);
    // The slot in the party is handed over, 1, and not the member's id, which is 5.
    EXPECT_EQ(live->ope_player_sort_id, 1);
}

TEST_F(InnTest, TheRoomButtonOpensTheRoomList) {
    enter("INN");
    ASSERT_TRUE(game.press("Canvas/Rest"));
    game.step();
    EXPECT_TRUE(game.game().isLoaded("CommonList"));
    // Mode 12 is the room list; the tactics list opens in the same CommonList scene with mode 14.
    EXPECT_EQ(game.game().find<TempObject>()->common_list_status_id, 12);
}

}  // namespace
