/*
 * Guards the enemy and enemy class tables and the look-ups over them. Shape checks and
 * fingerprints hold the stored text fixed, down to stray blanks, while the look-up tests cover the
 * English overlay, unknown numbers, independence of the returned copies and the attribute totals.
 * Fingerprints only tell that something changed, so the literal comparisons help to find what. One
 * test scripts the shared game random source and has to clear it again.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

bool hasNoText(const tables::TextRow& row) {
    for (const auto& slot : row) {
        if (!slot.empty()) return false;
    }
    return true;
}

// FNV-1a over the cells, 0x1f between cells and 0x1e after each row.
std::uint64_t fingerprint(const Rows& rows) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // The order matters for FNV-1a: XOR first, then multiply. The product wraps at 64 bits, which
    // is well defined for an unsigned type.
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The separators keep moved cell borders from going unnoticed: "ab","c" and "a","bc"
            // have the same letters but different fingerprints. The row mark below does the same
            // for row borders.
            if (i > 0) mix(0x1f);
            for (const char c : row[i]) mix(static_cast<unsigned char>(c));
        }
        mix(0x1e);
    }
    return hash;
}

// Copies the cells into strings so that the fingerprint covers their text, not their addresses. No
// cell may be null, since a std::string cannot be built from a null pointer.
template <std::size_t R, std::size_t W>
Rows rowsOf(const char* const (&table)[R][W]) {
    Rows rows;
    for (const auto& cells : table) rows.emplace_back(std::begin(cells), std::end(cells));
    return rows;
}

// The rows written out in full for the roster's telling enemies.
const std::vector<int> kFullRows = {0, 10, 34, 91, 106, 107, 109, 157, 158, 167, 172, 173, 174, 184};

TEST(DataEnemyTest, TablesHaveTheirShape) {
    for (std::size_t i = 0; i < DataEnemy::kEnemyRows; ++i) {
        const std::string number = std::to_string(i);
        EXPECT_EQ(DataEnemy::enemy_data[i][0], number);
        EXPECT_EQ(DataEnemy::enemy_data_E[i][0], number);
        for (std::size_t c = 0; c < DataEnemy::kEnemyCells; ++c) {
            // Stops before the next line would build a string from a null cell. A row with fewer
            // initialisers than cells leaves null pointers at its end.
            ASSERT_NE(DataEnemy::enemy_data[i][c], nullptr) << "enemy " << i << " cell " << c;
            EXPECT_NE(std::string(DataEnemy::enemy_data[i][c]), "") << "enemy " << i << " cell " << c;
        }
        for (std::size_t c = 0; c < DataEnemy::kEnemyTwinCells; ++c) {
            ASSERT_NE(DataEnemy::enemy_data_E[i][c], nullptr) << "enemy " << i << " twin cell " << c;
            EXPECT_NE(std::string(DataEnemy::enemy_data_E[i][c]), "") << "enemy " << i << " twin cell " << c;
        }
    }
    for (std::size_t i = 0; i < DataEnemy::kClassRows; ++i) {
        // Both language tables have the same array type, so one loop can visit them through
        // pointers. They must agree on the numbers in cells 0 and 1 and keep cell 3 blank.
        for (const auto* table : {&DataEnemy::enemy_class_data, &DataEnemy::enemy_class_data_E}) {
            EXPECT_EQ((*table)[i][0], std::to_string(i));
            EXPECT_EQ((*table)[i][1], std::to_string(i));
            EXPECT_EQ(std::string((*table)[i][3]), "");
        }
    }
}

TEST(DataEnemyTest, WrittenTextsAreKeptLetterForLetter) {
    EXPECT_EQ(fingerprint(rowsOf(DataEnemy::enemy_class_data)), 0x1ce25ba9d992b026ull);
    EXPECT_EQ(fingerprint(rowsOf(DataEnemy::enemy_class_data_E)), 0x225a4be0357a639cull);
    Rows names, full, fullEnglish;
    // Takes the number, the Japanese name and the English name of all enemies. A changed name
    // therefore alters this fingerprint even when the enemy is not among the full rows.
    for (std::size_t i = 0; i < DataEnemy::kEnemyRows; ++i) {
        names.push_back(
            {DataEnemy::enemy_data[i][0], DataEnemy::enemy_data[i][3], DataEnemy::enemy_data_E[i][2]});
    }
    // The rows enter the fingerprint in the order of kFullRows, so reordering or extending that
    // list changes both expected values below.
    for (const int i : kFullRows) {
        full.emplace_back(std::begin(DataEnemy::enemy_data[i]), std::end(DataEnemy::enemy_data[i]));
        fullEnglish.push_back(
            {std::to_string(i), DataEnemy::enemy_data_E[i][2], DataEnemy::enemy_data_E[i][3]});
    }
    EXPECT_EQ(fingerprint(names), 0xf87210deea7bae1dull);
    EXPECT_EQ(fingerprint(full), 0xbf516826582ebfcaull);
    EXPECT_EQ(fingerprint(fullEnglish), 0x3e2782e40f44bcf8ull);
}

TEST(DataEnemyTest, EnemyLookUpCopiesTheRowAndLaysEnglishOverNameAndCry) {
    const EnemyRecord japanese = DataEnemy::getEnemyData(0, 0);
    EXPECT_EQ(japanese[3], "スライム");
    EXPECT_EQ(japanese[29], "ヌルヌル・・・・");
    EXPECT_EQ(japanese[25], "0,-5,0,0,0,0,0");
    // The table row fills slots 0 to 29; the rest of the fixed-size record must stay empty.
    for (std::size_t slot = 30; slot < tables::kRowSlots; ++slot) EXPECT_TRUE(japanese[slot].empty()) << slot;

    // Starting from the Japanese row and changing two slots proves that English touches nothing
    // else: the whole records are compared.
    EnemyRecord expected = japanese;
    expected[3] = "Slime";
    expected[29] = "slimy ...";
    EXPECT_EQ(DataEnemy::getEnemyData(1, 0), expected);
    // Only language 1 selects English. Other values, here 2 and -1, fall back to Japanese instead
    // of failing.
    EXPECT_EQ(DataEnemy::getEnemyData(2, 0), japanese);
    EXPECT_EQ(DataEnemy::getEnemyData(-1, 0), japanese);

    const EnemyRecord last = DataEnemy::getEnemyData(1, 184);
    EXPECT_EQ(last[3], "2nd rank sorcerer");
    EXPECT_EQ(last[23], "13.6");
    EXPECT_EQ(DataEnemy::getEnemyData(0, 107)[29], "ヌルヌルヌル!");
}

TEST(DataEnemyTest, OddCellsAreKeptAsWritten) {
    struct Case {
        int enemy;
        std::size_t slot;
        const char* text;
    };
    // The look-up must hand out cells untrimmed and unnormalised, including inner blanks and "-0".
    // Tidying the table would break these cases as well as the fingerprints.
    const Case cases[] = {
        {87, 22, " 8"},
        {175, 23, "1.2 "},
        {176, 23, "1.3 "},
        {91, 25, "8 ,8 ,8 ,8 ,8 ,0,50"},
        {33, 25, "2,3,-10,3,0,-0,0"},
        {80, 25, "0,99,0,-99,0,0,50 "},
        {100, 25, "0  ,30,-20,-20,0,0,80"},
        {143, 25, "0 ,0 ,0  ,0,0,0,10"},
        {3, 23, "2"},
        {158, 23, "1"},
        {172, 26, "0,60/17,50/22,40/23,50/26,10/30,25"},
        {77, 28, "3,10"},
        {114, 28, "4,12"},
        {117, 28, "2,18"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataEnemy::getEnemyData(0, c.enemy)[c.slot], c.text) << "enemy " << c.enemy;
    // The blanks are dealt with when a cell is read as a number, not by the look-up: " 8" gives 8
    // and "1.2 " gives 1.2.
    EXPECT_EQ(tables::cellInt(DataEnemy::getEnemyData(0, 87)[22]), 8);
    EXPECT_FLOAT_EQ(tables::cellFloat(DataEnemy::getEnemyData(0, 175)[23]), 1.2f);
    std::vector<int> resistances;
    // Splitting leaves the last piece as "50 ", and cellInt then reads it as 50.
    for (const auto& piece : tables::splitCell(DataEnemy::getEnemyData(0, 80)[25], ',')) {
        resistances.push_back(tables::cellInt(piece));
    }
    EXPECT_EQ(resistances, (std::vector<int>{0, 99, 0, -99, 0, 0, 50}));
}

TEST(DataEnemyTest, UnknownNumbersGiveRowsWithoutText) {
    // 185 and 23 are the first numbers past the end, as the last enemy is 184 and the last class
    // 22. Together with -1 they test both edges, and the English overlay must not put text into a
    // missing row.
    for (const int language : {0, 1}) {
        EXPECT_TRUE(hasNoText(DataEnemy::getEnemyData(language, 185)));
        EXPECT_TRUE(hasNoText(DataEnemy::getEnemyData(language, -1)));
        EXPECT_TRUE(hasNoText(DataEnemy::getEnemyClassData(language, 23)));
        EXPECT_TRUE(hasNoText(DataEnemy::getEnemyClassData(language, -1)));
        EXPECT_EQ(DataEnemy::getEnemyTotal(language, 185), 0);
        EXPECT_EQ(DataEnemy::getEnemyTotal(language, -1), 0);
    }
}

TEST(DataEnemyTest, LookUpsHandOutIndependentCopies) {
    EnemyRecord first = DataEnemy::getEnemyData(0, 2);
    first[3] = "changed";
    // Slot 50 lies beyond the table's own cells, so a record buffer reused without clearing would
    // show "extra" in the next look-up.
    first[50] = "extra";
    const EnemyRecord second = DataEnemy::getEnemyData(0, 2);
    EXPECT_EQ(second[3], "ゴブリン");
    EXPECT_TRUE(second[50].empty());
    EXPECT_EQ(std::string(DataEnemy::enemy_data[2][3]), "ゴブリン");
}

TEST(DataEnemyTest, ClassLookUpLaysEnglishOverNameAndCries) {
    const EnemyClassRecord rare = DataEnemy::getEnemyClassData(1, 22);
    EXPECT_EQ(rare[0], "22");
    EXPECT_EQ(rare[2], "Rare");
    EXPECT_EQ(rare[3], "");
    // English replaces the name in slot 2 and the cries in slot 4. The cries stay one string with
    // ';' between them, and splitting is left to the caller.
    EXPECT_EQ(rare[4], "Pururun !!;Pisha !!");
    EXPECT_TRUE(rare[5].empty());
    EXPECT_EQ(DataEnemy::getEnemyClassData(0, 22)[4], "プルンッ！！;シャッ！！");
    EXPECT_EQ(DataEnemy::getEnemyClassData(2, 12)[2], "鬼男");
    EXPECT_EQ(DataEnemy::getEnemyClassData(1, 12)[2], "Oni");
    EXPECT_EQ(DataEnemy::getEnemyClassData(1, 3)[4], "Jowa !!; ...");
}

TEST(DataEnemyTest, DeathCriesSplitWithoutTrimming) {
    for (int language : {0, 1}) {
        for (int cls = 0; cls < static_cast<int>(DataEnemy::kClassRows); ++cls) {
            // Classes 2 and 21 have four cries, class 7 has three and the others two. The counts
            // must match in both languages, so a drawn index is valid in either.
            const std::size_t expected = (cls == 2 || cls == 21) ? 4 : cls == 7 ? 3 : 2;
            EXPECT_EQ(tables::splitCell(DataEnemy::getEnemyClassData(language, cls)[4], ';').size(), expected)
                << "class " << cls << " language " << language;
        }
    }
    // The blank after ';' belongs to the next piece, so it would be part of the cry that is drawn.
    EXPECT_EQ(tables::splitCell(DataEnemy::getEnemyClassData(1, 21)[4], ';'),
              (std::vector<std::string>{"huh", " wow", " help", " wow"}));
    EXPECT_EQ(tables::splitCell(DataEnemy::getEnemyClassData(1, 10)[4], ';'),
              (std::vector<std::string>{"Guyot!", " Guyot!"}));

    // This is the shared source of the game, not a local one as in other tests, so a script left
    // behind could steer draws in later tests.
    engine::Random& random = engine::Random::game();
    // Index 1 picks the second of "Jowa !!" and " ...", with its leading blank.
    random.scriptInts({1});
    EXPECT_EQ(tables::pickAlternative(DataEnemy::getEnemyClassData(1, 3)[4], random), " ...");
    random.clearScript();
}

TEST(DataEnemyTest, TotalSumsTheNineAttributesAsWritten) {
    struct Case {
        int enemy;
        int total;
    };
    // The total must not depend on the language, because the English overlay changes only the name
    // and the cry. Enemy 0 gives 9 either way.
    for (const Case c : {Case{0, 9}, Case{107, 4001}, Case{167, 8990}, Case{172, 3821}}) {
        EXPECT_EQ(DataEnemy::getEnemyTotal(0, c.enemy), c.total) << c.enemy;
        EXPECT_EQ(DataEnemy::getEnemyTotal(1, c.enemy), c.total) << c.enemy;
    }
}

}  // namespace
