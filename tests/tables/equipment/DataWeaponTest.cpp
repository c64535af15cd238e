/*
 * Guards the weapon tables and the lookups built on them. Raw rows are checked for shape,
 * numbering and exact text, partly cell by cell and partly through fingerprints over collected
 * columns. The lookups are checked for laying English text over Japanese rows, for unknown numbers
 * and for job limits. The drop pick is run against a scripted random source that the whole program
 * shares, so a test that scripts draws itself must clear them again.
 */
#include "tables/equipment/DataWeapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "tables/common/Cells.h"
#include "tests/tables/equipment/TableTestSupport.h"

namespace {

using equipment_test::fingerprint;
using equipment_test::Rows;
using equipment_test::rowsOf;

// The weapons written out cell for cell, and the instrument family copied from 42.
const int kFullRows[] = {0, 10, 15, 34, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 56, 57, 62, 64, 72, 73};

// Checks the slots from the given position on, so callers can skip the filled part of a row. The
// position must not exceed the row's size, or the start would lie past the end.
bool noText(const tables::TextRow& row, std::size_t from = 0) {
    return std::all_of(row.begin() + static_cast<std::ptrdiff_t>(from), row.end(),
                       [](const std::string& slot) { return slot.empty(); });
}

TEST(DataWeaponTest, TablesHaveTheirShapeAndNumberRowsByPosition) {
    EXPECT_EQ(std::size(DataWeapon::weapon_data), 74u);
    EXPECT_EQ(std::size(DataWeapon::weapon_data_E), 74u);
    EXPECT_EQ(std::size(DataWeapon::weapon_class_data), 17u);
    EXPECT_EQ(std::size(DataWeapon::weapon_class_data_E), 17u);
    for (int i = 0; i < 74; ++i) {
        const std::string number = std::to_string(i);
        EXPECT_EQ(DataWeapon::weapon_data[i][0], number);
        EXPECT_EQ(DataWeapon::weapon_data_E[i][0], number);
        // One side is made a std::string so that the text is compared. Two plain character
        // pointers would be compared by address.
        EXPECT_EQ(DataWeapon::weapon_data_E[i][1], std::string(DataWeapon::weapon_data[i][1])) << i;
    }
    for (int i = 0; i < 17; ++i) {
        const std::string number = std::to_string(i);
        // Class rows carry their number in both of the first two cells, in either language.
        for (const auto* table : {DataWeapon::weapon_class_data, DataWeapon::weapon_class_data_E}) {
            EXPECT_EQ(table[i][0], number);
            EXPECT_EQ(table[i][1], number);
        }
    }
}

TEST(DataWeaponTest, TranscribedRowsAreExact) {
    // All 74 weapons contribute number and both names here, while every cell is taken only for the
    // rows in kFullRows. A changed cell in another row shows up here only if it is a name.
    Rows names;
    for (int i = 0; i < 74; ++i) {
        names.push_back({std::to_string(i), DataWeapon::weapon_data[i][2], DataWeapon::weapon_data_E[i][2]});
    }
    Rows full;
    Rows english;
    for (const int i : kFullRows) {
        full.emplace_back(std::begin(DataWeapon::weapon_data[i]), std::end(DataWeapon::weapon_data[i]));
        english.push_back({std::to_string(i), DataWeapon::weapon_data_E[i][2], DataWeapon::weapon_data_E[i][3]});
    }
    Rows class_names;
    for (const auto& row : DataWeapon::weapon_class_data_E) class_names.push_back({row[0], row[2]});

    // Each constant belongs to exactly the rows and columns gathered above. A deliberate edit of
    // the tables, or of what is collected, needs a new constant.
    EXPECT_EQ(fingerprint(rowsOf(DataWeapon::weapon_class_data)), 0xb64e074c94052eddull);
    EXPECT_EQ(fingerprint(class_names), 0x52ec1cdb37d30b66ull);
    EXPECT_EQ(fingerprint(names), 0x5a60b30e6f90e98full);
    EXPECT_EQ(fingerprint(full), 0xb2c6925c76955bdfull);
    EXPECT_EQ(fingerprint(english), 0xa4f13e252d1b31e4ull);
}

TEST(DataWeaponTest, OddCellsStandAsWritten) {
    struct Cell {
        int row;
        int cell;
        const char* text;
    };
    // Compared as text, since a parsed number would hide the difference between "0.50" and "0.5".
    // The "23,30,50" in cell 14 has a third value, which the status group reader leaves unread.
    const Cell cases[] = {
        {53, 2, "小太刀：桜"}, {64, 14, "23,30,50"}, {72, 14, "23,10/35,30"}, {59, 15, "0.25"},
        {71, 15, "0.50"},      {0, 24, ""},          {0, 30, ""},           {38, 27, "3"},
    };
    for (const auto& c : cases) EXPECT_STREQ(DataWeapon::weapon_data[c.row][c.cell], c.text) << c.row << "/" << c.cell;
    EXPECT_STREQ(DataWeapon::weapon_data_E[13][2], "Frail");
    EXPECT_STREQ(DataWeapon::weapon_data_E[50][3],
                 "It seems that if a raver equips this, the ability will decrease from'LUC");
}

TEST(DataWeaponTest, RowLookUpCopiesAndLaysEnglishOverNameAndDescription) {
    const AttackRecord japanese = DataWeapon::getWeaponData(0, 0);
    EXPECT_EQ(japanese[2], "すで");
    EXPECT_EQ(japanese[18], "ALL");
    EXPECT_EQ(japanese[21], "1");
    EXPECT_EQ(japanese[29], "素手で力まかせに殴る。武闘の達人になると目にも止まらぬ速さで攻撃できるらしい");
    // The table's cells end at 30, so the slots of the record from 31 on must stay empty.
    EXPECT_TRUE(noText(japanese, 31));

    AttackRecord english = DataWeapon::getWeaponData(1, 0);
    EXPECT_EQ(english[2], "Fist");
    EXPECT_EQ(english[29],
              "Strike with your bare hands. It seems that if you become a master of martial arts, you can attack at an "
              "unstoppable speed");
    // Putting the Japanese text back into the name and description slots must restore equality,
    // which proves that English replaces those two slots and nothing else.
    for (const std::size_t slot : {2u, 29u}) english[slot] = japanese[slot];
    EXPECT_EQ(english, japanese);

    const AttackRecord bow = DataWeapon::getWeaponData(1, 34);
    EXPECT_EQ(bow[29], "A bow that shoots and kills enemies");
    EXPECT_EQ(bow[3], "1");

    // Any language but 1 reads Japanese.
    EXPECT_EQ(DataWeapon::getWeaponData(2, 10), DataWeapon::getWeaponData(0, 10));
    EXPECT_EQ(DataWeapon::getWeaponData(-1, 10), DataWeapon::getWeaponData(0, 10));

    // A returned row is the caller's own.
    AttackRecord copy = DataWeapon::getWeaponData(0, 10);
    copy[2] = "changed";
    EXPECT_EQ(DataWeapon::getWeaponData(0, 10)[2], "銅のつるぎ");
}

TEST(DataWeaponTest, UnknownNumbersGiveRowsWithoutText) {
    for (const int language : {0, 1}) {
        // 74 is the first number past the table, so this covers the exact edge as well as both far
        // sides. The answer is a row of empty slots, not a read outside the table.
        for (const int number : {74, -1, 1000}) {
            EXPECT_TRUE(noText(DataWeapon::getWeaponData(language, number))) << language << "/" << number;
        }
        EXPECT_TRUE(noText(DataWeapon::getWeaponClassData(language, 17)));
        EXPECT_TRUE(noText(DataWeapon::getWeaponClassData(language, -1)));
    }
}

TEST(DataWeaponTest, ClassLookUpKeepsJapaneseJobCodes) {
    const WeaponClassRecord spear = DataWeapon::getWeaponClassData(1, 7);
    EXPECT_EQ(spear[2], "Spear");
    // The job codes keep the same text in English, so code that compares them needs no language.
    // Cell 5 is the class's default sound, used when a weapon's own is -1.
    EXPECT_EQ(spear[3], "ArOn");
    EXPECT_EQ(spear[5], "21");
    EXPECT_TRUE(noText(spear, 6));
    const WeaponClassRecord whip = DataWeapon::getWeaponClassData(1, 10);
    EXPECT_EQ(whip[2], "Whip");
    EXPECT_EQ(whip[3], "AdMoSl");
    EXPECT_EQ(DataWeapon::getWeaponClassData(0, 8)[2], "刀");
    EXPECT_EQ(DataWeapon::getWeaponClassData(1, 8)[2], "Sword");
}

TEST(DataWeaponTest, JobRestrictionTakesTheOverrideElseTheClass) {
    struct JobCase {
        int weapon;
        const char* jobs;
    };
    // "-" is the answer for real weapons such as 38 and 62 as well as for numbers without a row,
    // so the text alone does not tell a caller which case it met.
    const JobCase cases[] = {
        {5, "FtAr"}, {10, "AdFt"}, {7, "AdMoSl"}, {38, "-"}, {62, "-"}, {41, "Pm"},  {57, "Mo"},
        {72, "MgShLi"}, {0, "ALL"}, {1, "ALL"}, {56, "Nn"}, {69, "FtOn"},
        // Numbers from a damaged save name no row: nobody may equip them.
        {74, "-"}, {-1, "-"}, {1 << 30, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(DataWeapon::getWeaponJob(c.weapon), c.jobs) << c.weapon;
}

TEST(DataWeaponTest, DropPickDrawsUniformlyAmongWeaponsUpToTheLevel) {
    struct LevelCase {
        int level;
        int candidates;
    };
    // Candidates grow with the level: 51 at both 7 and 11 means no weapon has a level from 8 to
    // 11, and 999 admits all 73.
    const LevelCase cases[] = {{1, 14}, {2, 19}, {3, 25}, {4, 40}, {5, 45}, {6, 49}, {7, 51}, {11, 51}, {999, 73}};
    for (const auto& c : cases) {
        std::vector<int> expected;
        // Starts at 1 because weapon 0 is not a drop: 0 is what the pick returns for nothing.
        for (int i = 1; i < 74; ++i) {
            if (tables::cellInt(DataWeapon::weapon_data[i][21]) <= c.level) expected.push_back(i);
        }
        // Checks the table's own count first and stops on a mismatch, so a changed weapon level is
        // not mistaken for a fault in the pick.
        ASSERT_EQ(static_cast<int>(expected.size()), c.candidates) << c.level;
        EXPECT_EQ(equipment_test::scriptedPicks(&DataWeapon::getItemLessLevel, c.level, c.candidates),
                  equipment_test::withLastRepeated(expected))
            << c.level;
    }
    // Level 1 offers exactly weapons 1 to 14.
    const std::vector<int> first = equipment_test::scriptedPicks(&DataWeapon::getItemLessLevel, 1, 13);
    EXPECT_EQ(first.front(), 1);
    EXPECT_EQ(first.back(), 14);
}

TEST(DataWeaponTest, DropPickWithNoCandidateIsNoneWithoutADraw) {
    engine::Random& random = engine::Random::game();
    // Drops anything an earlier test may have left in the shared source, then queues one value
    // that must stay unused.
    random.clearScript();
    random.scriptInts({3});
    // Read after scripting and before the calls, so any draw made by the two picks shows up as a
    // difference.
    const auto draws = random.drawCount();
    EXPECT_EQ(DataWeapon::getItemLessLevel(0), 0);
    EXPECT_EQ(DataWeapon::getItemLessLevel(-5), 0);
    EXPECT_EQ(random.drawCount(), draws);
    EXPECT_EQ(random.scriptedIntsLeft(), 1u);
    // Removes the unused 3, which would otherwise be the first draw of a later test. The checks
    // above do not stop on failure, so this line is still reached.
    random.clearScript();
}

}  // namespace
