/*
 * Recomputes facts about the enemy roster from the table's own text and compares them with fixed
 * counts, ranges and lists of row numbers. Small helpers read one cell as text or as a number, and
 * others walk the rows to count values or collect matching enemies. The tests then go through the
 * columns: names, plain number cells, keep-away distances, resistances, specials, blow-away values
 * and held items. Several checks compare raw text on purpose, so a change in how a cell is written
 * fails even when its value stays the same.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tables/common/Cells.h"
#include "tables/enemies/DataEnemy.h"

// Facts about the whole roster that the rest of the game leans on: counts,
// ranges and who holds the extremes, recomputed from the table itself.
namespace {

constexpr int kEnemies = static_cast<int>(DataEnemy::kEnemyRows);

// Returns the raw text, so a test can tell "1" from "1.0" or spot a stray blank, which number
// below would hide by parsing. Neither helper checks its arguments: enemy must lie in 0 to
// kEnemies - 1 and column inside the row.
std::string cell(int enemy, std::size_t column) { return DataEnemy::enemy_data[enemy][column]; }
int number(int enemy, std::size_t column) { return tables::cellInt(cell(enemy, column)); }

std::map<int, int> countsOf(std::size_t column) {
    std::map<int, int> counts;
    // A value seen for the first time starts at 0 in the map, so values that no enemy has are
    // simply absent from the result.
    for (int i = 0; i < kEnemies; ++i) ++counts[number(i, column)];
    return counts;
}

// Takes a plain function pointer, which only a lambda without captures converts to. That is why
// the callers write column numbers and limits as literals inside the lambda. Rows are walked in
// order, so expected lists must be ascending.
std::vector<int> enemiesWhere(bool (*test)(int)) {
    std::vector<int> found;
    for (int i = 0; i < kEnemies; ++i) {
        if (test(i)) found.push_back(i);
    }
    return found;
}

// For conditions of the form "column equals value", where both come from a case table and a lambda
// without captures could not carry them.
std::vector<int> enemiesWith(std::size_t column, int value) {
    std::vector<int> found;
    for (int i = 0; i < kEnemies; ++i) {
        if (number(i, column) == value) found.push_back(i);
    }
    return found;
}

int total(int enemy) { return DataEnemy::getEnemyTotal(0, enemy); }

// Splits a cell in two steps, groups at '/' and values at ',': "24,20" gives one group {24, 20}.
// It does not check how many values a group has; the callers do.
std::vector<std::vector<int>> groupsOf(const std::string& text) {
    std::vector<std::vector<int>> groups;
    for (const auto& group : tables::splitCell(text, '/')) {
        std::vector<int> values;
        for (const auto& value : tables::splitCell(group, ',')) values.push_back(tables::cellInt(value));
        groups.push_back(values);
    }
    return groups;
}

TEST(EnemyRosterTest, NamesAreUniqueInBothLanguages) {
    std::set<std::string> japanese, english;
    for (int i = 0; i < kEnemies; ++i) {
        japanese.insert(cell(i, 3));
        english.insert(DataEnemy::enemy_data_E[i][2]);
    }
    // A set drops duplicates, so its size reaches the row count only if no name occurs twice.
    EXPECT_EQ(japanese.size(), DataEnemy::kEnemyRows);
    EXPECT_EQ(english.size(), DataEnemy::kEnemyRows);
}

TEST(EnemyRosterTest, DistributionsPerCell) {
    struct Case {
        const char* what;
        std::size_t column;
        std::map<int, int> counts;
    };
    // Each map must match exactly, so a new value in a column fails as surely as a wrong count.
    // The counts of every map add up to 185, one per enemy, for example 143 + 22 + 11 + 9 for
    // size. Adding an enemy therefore changes all five.
    const Case cases[] = {
        {"size", 2, {{0, 143}, {1, 22}, {2, 11}, {3, 9}}},
        {"sex", 7, {{0, 151}, {1, 34}}},
        {"class", 8, {{0, 9},  {1, 5},  {2, 51}, {3, 14}, {4, 3},  {5, 5},  {6, 17}, {7, 20},
                      {8, 2},  {9, 3},  {10, 2}, {11, 1}, {13, 9}, {14, 5}, {15, 7}, {16, 11},
                      {17, 7}, {18, 3}, {19, 1}, {20, 1}, {21, 6}, {22, 3}}},
        {"level", 9, {{1, 19}, {2, 20}, {3, 36}, {4, 40}, {5, 39}, {6, 10}, {7, 13}, {8, 6}, {9, 2}}},
        {"move type", 24, {{0, 106}, {1, 57}, {2, 14}, {4, 8}}},
    };
    for (const Case& c : cases) EXPECT_EQ(countsOf(c.column), c.counts) << c.what;
    // Only the zeros are counted here: 122 enemies without MP, 140 without a weapon and 127
    // without a spell.
    EXPECT_EQ(countsOf(5)[0], 122);
    EXPECT_EQ(countsOf(21)[0], 140);
    EXPECT_EQ(countsOf(22)[0], 127);
}

TEST(EnemyRosterTest, NamedMembersOfSizesClassesLevelsAndMoves) {
    struct Case {
        const char* what;
        std::size_t column;
        int value;
        std::vector<int> enemies;
    };
    // An empty list states that no enemy uses the value, as with class 12, which is also absent
    // from the class counts above. The five holders of weapon 56 explain its exemption in the
    // weapon limit further down.
    const Case cases[] = {
        {"size 2", 2, 2, {48, 52, 77, 80, 100, 105, 144, 145, 149, 152, 166}},
        {"size 3", 2, 3, {89, 128, 140, 150, 151, 153, 167, 172, 184}},
        {"giants", 8, 15, {69, 139, 147, 148, 149, 150, 151}},
        {"aquatic", 8, 16, {75, 76, 77, 78, 79, 81, 82, 164, 165, 166, 167}},
        {"rare", 8, 22, {107, 173, 174}},
        {"class 12", 8, 12, {}},
        {"level 8", 9, 8, {128, 140, 163, 172, 176, 184}},
        {"level 9", 9, 9, {151, 167}},
        {"fliers", 24, 2, {10, 17, 26, 44, 46, 47, 49, 50, 53, 68, 72, 73, 126, 136}},
        {"move 4", 24, 4, {55, 76, 79, 96, 146, 164, 165, 166}},
        {"move 3", 24, 3, {}},
        {"weapon 56", 21, 56, {104, 168, 169, 170, 171}},
    };
    for (const Case& c : cases) EXPECT_EQ(enemiesWith(c.column, c.value), c.enemies) << c.what;
}

TEST(EnemyRosterTest, ExtremesAndWhoHoldsThem) {
    struct Case {
        const char* what;
        std::size_t column;
        int low;
        int high;
        std::vector<int> highest;
    };
    // The last field lists everyone who reaches the high value, so a tie must be written out in
    // full, as with the three oldest enemies or the two that share the top LUC.
    const Case cases[] = {
        {"HP", 4, 1, 220000, {167}},
        {"MP", 5, 0, 12000, {184}},
        {"age", 6, 1, 98100, {144, 145, 152}},
        {"STR", 10, 1, 2200, {167}},
        {"VIT", 11, 1, 2200, {167}},
        {"DEX", 12, 1, 1730, {156}},
        {"AGI", 13, 1, 1500, {174}},
        {"MAG", 14, 1, 1280, {184}},
        {"INT", 15, 1, 1000, {153}},
        {"FAI", 16, 1, 1000, {153}},
        {"HLT", 17, 1, 800, {176}},
        {"LUC", 18, 1, 500, {167, 174}},
        {"experience", 19, 1, 30000, {174}},
        {"gold", 20, 0, 8000, {167}},
        {"weapon", 21, 0, 69, {146}},
        {"spell", 22, 0, 46, {184}},
    };
    for (const Case& c : cases) {
        // Both bounds start from a real row instead of an invented limit, so the result is right
        // whatever the sign or size of the values.
        int low = number(0, c.column), high = low;
        for (int i = 0; i < kEnemies; ++i) {
            low = std::min(low, number(i, c.column));
            high = std::max(high, number(i, c.column));
        }
        EXPECT_EQ(low, c.low) << c.what;
        EXPECT_EQ(high, c.high) << c.what;
        EXPECT_EQ(enemiesWith(c.column, c.high), c.highest) << c.what;
    }
    EXPECT_EQ(enemiesWith(4, 1), (std::vector<int>{107, 157, 173, 174}));
    EXPECT_EQ(enemiesWith(19, 1), (std::vector<int>{0, 157}));
    EXPECT_EQ(enemiesWith(20, 0), (std::vector<int>{157, 158}));
    std::vector<int> hp;
    for (int i = 0; i < kEnemies; ++i) hp.push_back(number(i, 4));
    // Sorting through reverse iterators puts the largest value first, so hp[0] to hp[2] are the
    // three highest.
    std::sort(hp.rbegin(), hp.rend());
    EXPECT_EQ((std::vector<int>{hp[0], hp[1], hp[2]}), (std::vector<int>{220000, 140000, 40000}));
    EXPECT_EQ(enemiesWith(4, 140000), std::vector<int>{151});
    EXPECT_EQ(enemiesWith(4, 40000), std::vector<int>{150});
    int lowest = total(0), highest = total(0);
    for (int i = 0; i < kEnemies; ++i) {
        lowest = std::min(lowest, total(i));
        highest = std::max(highest, total(i));
    }
    EXPECT_EQ(lowest, 9);
    EXPECT_EQ(highest, 8990);
    EXPECT_EQ(enemiesWhere([](int i) { return total(i) == 8990; }), std::vector<int>{167});
}

TEST(EnemyRosterTest, SpritesWeaponsAndSpells) {
    std::map<int, int> sprites;
    for (int i = 0; i < kEnemies; ++i) ++sprites[number(i, 1)];
    // 166 different sprites over 185 enemies leave 19 repeats, and the limit at the end of this
    // block caps each sprite at three users.
    EXPECT_EQ(sprites.size(), 166u);
    EXPECT_EQ(sprites.begin()->first, 0);
    EXPECT_EQ(sprites.rbegin()->first, 314);
    EXPECT_EQ(enemiesWith(1, 187), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(enemiesWith(1, 0), (std::vector<int>{0, 157}));
    for (const auto& [sprite, uses] : sprites) EXPECT_LE(uses, 3) << "sprite " << sprite;

    std::map<int, int> weapons, spells;
    for (int i = 0; i < kEnemies; ++i) {
        // Zero means no weapon or no spell and is left out; otherwise it would be the smallest key
        // and the checks on the first entry would see 0 instead of 2.
        if (number(i, 21) != 0) ++weapons[number(i, 21)];
        if (number(i, 22) != 0) ++spells[number(i, 22)];
    }
    EXPECT_EQ(weapons.size(), 37u);
    EXPECT_EQ(weapons.begin()->first, 2);
    EXPECT_EQ(weapons[9], 3);
    for (const auto& [weapon, uses] : weapons) {
        if (weapon == 56) continue;
        EXPECT_LE(uses, 3) << "weapon " << weapon;
    }
    EXPECT_EQ(spells.size(), 25u);
    EXPECT_EQ(spells.begin()->first, 2);
    // Printing the parsed number again and comparing it with the cell finds text that is not a
    // plain number. Enemy 87 is the only expected match, and its cell still has to parse.
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 22) != std::to_string(number(i, 22)); }),
              std::vector<int>{87});
}

TEST(EnemyRosterTest, KeepAwayDistances) {
    // These compare text, not value: a cell written "1.0" would not match. The whole numbers found
    // here are the ones exempt from the decimal check in the loop below.
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 23) == "1"; }),
              (std::vector<int>{0, 1, 2, 29, 30, 127, 157, 158}));
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 23) == "2"; }), std::vector<int>{3});
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 23).back() == ' '; }), (std::vector<int>{175, 176}));
    std::vector<float> all;
    // The starting limits lie outside the distances in the table, which run from 0.3 to 13.6, so
    // the first matching enemy replaces them.
    float walkLow = 99, walkHigh = 0, farLow = 99, farHigh = 0;
    for (int i = 0; i < kEnemies; ++i) {
        const std::string text = cell(i, 23);
        if (text != "1" && text != "2") {
            const std::size_t point = text.find('.');
            ASSERT_NE(point, std::string::npos) << i;
            // Trailing blanks are skipped before the last character is located. In "13.6" the
            // point is at 2 and the last digit at 3, which is point + 1; a second decimal would
            // move it to 4.
            EXPECT_EQ(text.find_last_not_of(' '), point + 1) << "one decimal place: enemy " << i;
        }
        const float distance = tables::cellFloat(text);
        all.push_back(distance);
        if (number(i, 24) == 0)
            walkLow = std::min(walkLow, distance), walkHigh = std::max(walkHigh, distance);
        if (number(i, 24) == 1) farLow = std::min(farLow, distance), farHigh = std::max(farHigh, distance);
    }
    EXPECT_FLOAT_EQ(walkLow, 0.5f);
    EXPECT_FLOAT_EQ(walkHigh, 2.6f);
    EXPECT_FLOAT_EQ(farLow, 1.2f);
    EXPECT_FLOAT_EQ(farHigh, 13.6f);
    // Looked up by enemy number, so this has to come before the sort, after which an index is a
    // rank. Enemy 146 has move type 4, which is why its 0.3 can lie below the walkers' minimum of
    // 0.5.
    EXPECT_FLOAT_EQ(all[146], 0.3f);
    EXPECT_FLOAT_EQ(all[184], 13.6f);
    std::sort(all.rbegin(), all.rend());
    EXPECT_FLOAT_EQ(all[1], 4.2f);
    // The strict comparison shows that 4.2 has a single holder: all[0] is 13.6, all[1] is 4.2 and
    // the next one must be smaller.
    EXPECT_LT(all[2], 4.2f) << "only enemy 159 keeps 4.2 away";
    EXPECT_FLOAT_EQ(*std::min_element(all.begin(), all.end()), 0.3f);
}

TEST(EnemyRosterTest, Resistances) {
    // Lowest value expected at each of the seven positions. The highest is 99 at every position,
    // so it needs no table.
    const int low[7] = {-20, -35, -30, -99, -50, -30, 0};
    int seenLow[7], seenHigh[7];
    std::fill(seenLow, seenLow + 7, 999);
    std::fill(seenHigh, seenHigh + 7, -999);
    std::vector<int> allElements, fullPhysical;
    for (int i = 0; i < kEnemies; ++i) {
        const auto values = tables::splitCell(cell(i, 25), ',');
        // Stops the test on a short row, because the loop below indexes seven values without
        // checking again.
        ASSERT_EQ(values.size(), 7u) << i;
        int elementsAt99 = 0;
        for (int k = 0; k < 7; ++k) {
            const int value = tables::cellInt(values[k]);
            seenLow[k] = std::min(seenLow[k], value);
            seenHigh[k] = std::max(seenHigh[k], value);
            // Only the first six positions count as elements; the seventh is the physical one and
            // is collected separately. A row with 99 in all six and 0 in the last, like the three
            // rare enemies, lands in allElements but not in fullPhysical.
            if (k < 6 && value == 99) ++elementsAt99;
        }
        if (elementsAt99 == 6) allElements.push_back(i);
        if (tables::cellInt(values[6]) == 99) fullPhysical.push_back(i);
    }
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(seenLow[k], low[k]) << "resistance " << k;
        EXPECT_EQ(seenHigh[k], 99) << "resistance " << k;
    }
    EXPECT_EQ(allElements, (std::vector<int>{107, 173, 174}));
    EXPECT_EQ(fullPhysical, (std::vector<int>{157, 158, 163}));
    // Rows with a blank before a comma: eight listed here, the run from 118 to 127 and five more.
    // Row 80 is checked apart, since its blank follows the last value and no comma comes after it.
    std::vector<int> blanks = {91, 98, 99, 100, 102, 103, 105, 106};
    for (int i = 118; i <= 127; ++i) blanks.push_back(i);
    blanks.insert(blanks.end(), {143, 144, 145, 146, 153});
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 25).find(" ,") != std::string::npos; }), blanks);
    // Matches a negative zero only: "-10," does not contain "-0,", because a 1 stands between the
    // sign and the zero.
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 25).find("-0,") != std::string::npos; }),
              std::vector<int>{33});
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 25).back() == ' '; }), std::vector<int>{80});
    for (const int rare : {107, 173, 174}) {
        EXPECT_EQ(number(rare, 4), 1);
        EXPECT_EQ(cell(rare, 25), "99,99,99,99,99,99,0");
        EXPECT_EQ(cell(rare, 26), "24,20");
    }
}

TEST(EnemyRosterTest, Specials) {
    std::map<int, int> groupCounts, idCounts;
    int none = 0, lowest = 999, highest = 0;
    std::vector<int> escaping;
    for (int i = 0; i < kEnemies; ++i) {
        // The marker for no special has to be skipped before the groups are read; its id -1 would
        // otherwise count as an element, since it is also at most 5.
        if (cell(i, 26) == "-1,0") {
            ++none;
            continue;
        }
        const auto groups = groupsOf(cell(i, 26));
        ++groupCounts[static_cast<int>(groups.size())];
        std::set<int> ids;
        int elements = 0;
        for (const auto& group : groups) {
            ASSERT_EQ(group.size(), 2u) << i;
            // The first value of a group is the id and the second a level between 1 and 100. Ids 0
            // to 5 are elements, and an enemy may hold at most one of them.
            ++idCounts[group[0]];
            ids.insert(group[0]);
            if (group[0] <= 5) ++elements;
            if (group[0] == 24) escaping.push_back(i);
            lowest = std::min(lowest, group[1]);
            highest = std::max(highest, group[1]);
        }
        EXPECT_LE(elements, 1) << "enemy " << i << " holds two element groups";
        EXPECT_EQ(ids.size(), groups.size()) << "enemy " << i << " names an id twice";
    }
    EXPECT_EQ(none, 70);
    // The numbers support each other: 70 enemies without specials and 115 with them make 185.
    // Groups times enemies, 89 + 28 + 3 + 28 + 15 + 6, gives 169, which is also the sum of the id
    // counts below.
    EXPECT_EQ(groupCounts, (std::map<int, int>{{1, 89}, {2, 14}, {3, 1}, {4, 7}, {5, 3}, {6, 1}}));
    EXPECT_EQ(idCounts, (std::map<int, int>{{0, 23},
                                            {1, 16},
                                            {2, 4},
                                            {3, 14},
                                            {4, 1},
                                            {5, 1},
                                            {17, 7},
                                            {21, 5},
                                            {22, 14},
                                            {23, 20},
                                            {24, 3},
                                            {25, 2},
                                            {26, 15},
                                            {27, 9},
                                            {28, 6},
                                            {30, 21},
                                            {34, 8}}));
    EXPECT_EQ(lowest, 1);
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(escaping, (std::vector<int>{107, 173, 174}));
    EXPECT_EQ(enemiesWhere([](int i) { return groupsOf(cell(i, 26)).size() == 6; }), std::vector<int>{172});
}

TEST(EnemyRosterTest, BlowAwayAndHeldItems) {
    EXPECT_EQ(enemiesWhere([](int i) { return cell(i, 27) == "0.0"; }).size(), 118u);
    EXPECT_EQ(enemiesWhere([](int i) { return tables::cellFloat(cell(i, 27)) >= 3.0f; }),
              (std::vector<int>{48, 52}));
    // Expects one decimal place in each cell, as in "0.0", where the point is second from the end.
    // The length test comes first because size() - 2 would wrap around on a single character.
    EXPECT_TRUE(enemiesWhere([](int i) {
                    const std::string text = cell(i, 27);
                    return text.size() < 3 || text[text.size() - 2] != '.';
                }).empty());

    std::map<int, std::vector<int>> byKind;
    // Groups enemies by the first value of the held item cell, with -1 for none. The six lists add
    // up to all 185 enemies: 137 + 21 + 1 + 5 + 1 + 20.
    for (int i = 0; i < kEnemies; ++i)
        byKind[tables::cellInt(tables::splitCell(cell(i, 28), ',')[0])].push_back(i);
    EXPECT_EQ(byKind[-1].size(), 137u);
    EXPECT_EQ(byKind[1].size(), 21u);
    EXPECT_EQ(byKind[2], std::vector<int>{117});
    EXPECT_EQ(byKind[3], (std::vector<int>{77, 79, 106, 175, 176}));
    EXPECT_EQ(byKind[4], std::vector<int>{114});
    EXPECT_EQ(byKind[7], (std::vector<int>{74,  88,  89,  91,  105, 107, 108, 113, 115, 126,
                                           141, 142, 149, 153, 154, 155, 156, 162, 173, 174}));
    // Indexing a map adds a missing key, so this also relies on the lines above: six keys, all
    // named there, leave no room for another kind.
    EXPECT_EQ(byKind.size(), 6u);
    struct Held {
        int enemy;
        const char* item;
    };
    for (const Held h : {Held{77, "3,10"}, Held{79, "3,9"}, Held{106, "3,14"}, Held{114, "4,12"},
                         Held{117, "2,18"}, Held{175, "3,23"}, Held{176, "3,24"}}) {
        EXPECT_EQ(cell(h.enemy, 28), h.item) << h.enemy;
    }
}

// Ties the raw cells to the growth tests, which expect the same 12 HP, 3 experience and first
// attribute of 3 from this row at level 0.
TEST(EnemyRosterTest, GivenStatsOfTheFirstGoblin) {
    EXPECT_EQ(number(2, 4), 12);
    EXPECT_EQ(number(2, 19), 3);
    EXPECT_EQ(number(2, 10), 3);
}

}  // namespace
