#include <map>

#include "MemberFixture.h"

namespace {

using member_test::MemberTest;
using member_test::Recruit;

class PlayerTacticsTest : public MemberTest {
protected:
    PlayerTacticsTest() {
        hire({{0, "Rell", 2, 3}});
        buildParty();
    }
    Player& hero() { return member(0); }
};

TEST_F(PlayerTacticsTest, TheTacticRowDecidesBetweenWeaponAndSpell) {
    struct Case {
        const char* what;
        int job;
        int mp;
        int magic;
        int ope_mode;
        bool spell;
        int ope_after;
    };
    // A Magician of job level 3 can use the attack spells 2 (3 MP) and 3 (5 MP)
    // and no healing, barrier or summoning spell; a Priest of level 3 heals.
    for (const Case c : {
             Case{"assigned spell", 2, 5, 2, 0, true, 0},
             Case{"no spell assigned", 2, 5, 0, 0, false, 0},
             Case{"too little MP for it", 2, 1, 2, 0, false, 0},
             Case{"a random attack spell", 2, 5, 0, 1, true, 1},
             Case{"no attack spell affordable", 2, 2, 0, 1, false, 1},
             Case{"no healing or barrier", 2, 5, 0, 2, false, 2},
             Case{"a Priest heals", 3, 5, 0, 2, true, 2},
             Case{"healing, barrier, then attack", 2, 5, 0, 3, true, 3},
             Case{"no summons", 2, 50, 0, 4, false, 4},
             Case{"a row the table lacks", 2, 5, 2, 7, true, 0},
             Case{"99 reads as the assigned spell", 2, 5, 2, 99, true, 0},
         }) {
        SCOPED_TRACE(c.what);
        Character& sheet = hero().chara;
        sheet.job_id = c.job;
        sheet.job_level = {{0, 0}, {c.job, 3}};
        sheet.MP = c.mp;
        sheet.magic = c.magic;
        sheet.ope_mode = c.ope_mode;
        hero().setAttackRecord();
        // The switches start the other way round, so that the choice shows.
        sheet.isAttack = c.spell;
        sheet.isMagic = !c.spell;
        hero().setAI();
        EXPECT_EQ(sheet.isMagic, c.spell);
        EXPECT_EQ(sheet.isAttack, !c.spell);
        EXPECT_EQ(sheet.ope_mode, c.ope_after);
    }
}

TEST_F(PlayerTacticsTest, TheSpellPickIsEvenAndReArmsOnlyOnAChange) {
    Character& sheet = hero().chara;
    std::map<int, int> picks;
    for (int draw = 0; draw < 200; ++draw) {
        const int before = sheet.magic;
        sheet.MP = 5;  // a new spell recomputes the sheet, which holds MP at its maximum
        hero().gameObject().findChild("Magic")->setActive(true);
        ASSERT_TRUE(hero().selectAIMagic(1));
        ++picks[sheet.magic];
        EXPECT_EQ(hero().magic_data_record[0], std::to_string(sheet.magic));
        // The emitters are armed again (and hidden) only for a new spell.
        EXPECT_EQ(hero().gameObject().findChild("Magic")->activeSelf(), sheet.magic == before);
    }
    ASSERT_EQ(picks.size(), 2u);
    for (const auto& [spell, count] : picks) {
        EXPECT_TRUE(spell == 2 || spell == 3) << spell;
        EXPECT_GE(count, 70) << spell;
        EXPECT_LE(count, 130) << spell;
    }
    sheet.MP = 2;
    EXPECT_FALSE(hero().selectAIMagic(1));
}

}  // namespace
