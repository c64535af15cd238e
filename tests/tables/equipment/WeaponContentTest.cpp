// The weapon table as a whole: every count, range and grouping that the rest
// of the game relies on, worked out again from the rows.
#include "tables/equipment/DataWeapon.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tables/common/Cells.h"

namespace {

// The loops in this test trust this count, so it has to change together with the number of rows in
// the weapon table.
constexpr int kWeapons = 74;

// Indexes the table without a bounds check, so both arguments must be valid. It returns a plain
// pointer: comparing with a std::string compares text, but == between two cells would compare
// addresses, hence EXPECT_STREQ further down.
const char* cell(int weapon, int c) { return DataWeapon::weapon_data[weapon][c]; }

// Both ends are included, so range(41, 50) gives ten numbers. If `first` is above `last`, the list
// is empty.
std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int i = first; i <= last; ++i) numbers.push_back(i);
    return numbers;
}

// Weapons whose cell, read as a number, equals `value`.
std::vector<int> holdersOf(int c, float value) {
    std::vector<int> holders;
    for (int i = 0; i < kWeapons; ++i) {
        // The match has no tolerance, but spelling does not matter because the cell is turned into
        // a number first.
        if (tables::cellFloat(cell(i, c)) == value) holders.push_back(i);
    }
    return holders;
}

struct Extent {
    float low;
    float high;
};
Extent extentOf(int c) {
    // Both ends start from weapon 0 and not from zero. A low starting at 0 would stay there for a
    // column such as hit, whose smallest value is 35.
    Extent extent{tables::cellFloat(cell(0, c)), tables::cellFloat(cell(0, c))};
    for (int i = 1; i < kWeapons; ++i) {
        extent.low = std::min(extent.low, tables::cellFloat(cell(i, c)));
        extent.high = std::max(extent.high, tables::cellFloat(cell(i, c)));
    }
    return extent;
}

// Collects the distinct spellings and not the distinct numbers, so "1" and "1.0" would count as
// two.
std::set<std::string> textsOf(int c) {
    std::set<std::string> texts;
    for (int i = 0; i < kWeapons; ++i) texts.insert(cell(i, c));
    return texts;
}

// Weapon -> text, for the weapons whose cell differs from `usual`.
std::map<int, std::string> exceptions(int c, const std::string& usual) {
    std::map<int, std::string> found;
    for (int i = 0; i < kWeapons; ++i) {
        // `usual` is a std::string, so this compares texts: a cell written "1" is an exception to
        // "1.0".
        if (cell(i, c) != usual) found[i] = cell(i, c);
    }
    return found;
}

// Rows are visited in order, so each group lists its weapons ascending and the expected lists must
// do the same. A number that no weapon uses gets no group at all.
std::map<int, std::vector<int>> groupedBy(int c) {
    std::map<int, std::vector<int>> groups;
    for (int i = 0; i < kWeapons; ++i) groups[tables::cellInt(cell(i, c))].push_back(i);
    return groups;
}

int decimalsOf(const std::string& text) {
    const auto point = text.find('.');
    // Counts the characters behind the point: "0.25" has four characters with the point at 1,
    // giving 4 - 1 - 1 = 2. A text without a point has 0 decimals.
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

struct ExtremeCase {
    int cell;
    float low;
    std::vector<int> low_holders;
    float high;
    std::vector<int> high_holders;
};

// Pins the smallest and largest value of each column and who holds them. Where a case fills its
// list with holdersOf, only the value is pinned, not the holders.
TEST(WeaponContentTest, ExtremesBelongToTheNamedWeapons) {
    const ExtremeCase cases[] = {
        {3, 1.0f, {0, 34, 42}, 200.0f, {38}},          // attack
        {7, 1.0f, {34}, 8.0f, {38}},                   // attack time
        {8, 0.0f, holdersOf(8, 0.0f), 15.0f, {71}},    // penetrations
        {11, 35.0f, {38}, 95.0f, {0, 1, 3}},           // hit
        {12, 1.0f, holdersOf(12, 1.0f), 2.0f, {33, 51}},   // critical
        {13, 2.0f, holdersOf(13, 2.0f), 3.0f, {67}},   // critical multiplier
        {15, 0.1f, holdersOf(15, 0.1f), 3.0f, {38}},   // range
        {16, 0.1f, holdersOf(16, 0.1f), 3.0f, {68}},   // shot speed
        {19, 0.0f, {0}, 98000.0f, {73}},               // price
        {22, 1.0f, holdersOf(22, 1.0f), 48.0f, {38}},  // accuracy
    };
    for (const auto& c : cases) {
        const Extent extent = extentOf(c.cell);
        EXPECT_FLOAT_EQ(extent.low, c.low) << "cell " << c.cell;
        EXPECT_FLOAT_EQ(extent.high, c.high) << "cell " << c.cell;
        EXPECT_EQ(holdersOf(c.cell, c.low), c.low_holders) << "cell " << c.cell;
        EXPECT_EQ(holdersOf(c.cell, c.high), c.high_holders) << "cell " << c.cell;
    }
    // The shared low bounds are pinned by count instead: 57 weapons hold each, leaving 17 others.
    // Counting the exceptions by text as well shows that those 57 all use the same spelling.
    EXPECT_EQ(holdersOf(12, 1.0f).size(), 57u);
    EXPECT_EQ(holdersOf(13, 2.0f).size(), 57u);
    EXPECT_EQ(exceptions(12, "1.0").size(), 74u - 57u);
    EXPECT_EQ(exceptions(13, "2.0").size(), 74u - 57u);
}

TEST(WeaponContentTest, CellsHoldOnlyTheirListedValues) {
    EXPECT_EQ(textsOf(4), (std::set<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.8"}));
    // These ten weapons are also the whole of class 11 in the grouping test below.
    EXPECT_EQ(holdersOf(4, 0.8f), range(41, 50));
    EXPECT_EQ(textsOf(8), (std::set<std::string>{"0", "1", "2", "3", "4", "5", "8", "10", "12", "15"}));
    EXPECT_EQ(textsOf(22),
              (std::set<std::string>{"1.0", "1.1", "1.2", "2.0", "3.0", "4.0", "5.0", "10.0", "20.0", "48.0"}));
    // These columns hold one and the same text for every weapon.
    for (const int c : {9, 10, 23, 25}) EXPECT_EQ(textsOf(c), std::set<std::string>{"0"}) << c;
    for (const int c : {24, 30}) EXPECT_EQ(textsOf(c), std::set<std::string>{""}) << c;
    EXPECT_EQ(textsOf(20), std::set<std::string>{"-1"});

    for (int i = 0; i < kWeapons; ++i) {
        EXPECT_EQ(decimalsOf(cell(i, 7)), 1) << i;
        for (const int c : {4, 11, 12, 13, 16, 22, 26}) EXPECT_EQ(decimalsOf(cell(i, c)), 1) << i << "/" << c;
        EXPECT_NE(std::string(cell(i, 29)), "") << i;
        EXPECT_NE(std::string(DataWeapon::weapon_data_E[i][3]), "") << i;
    }
    // Ranges carry one decimal but for three weapons.
    std::map<int, std::string> two_decimals;
    for (int i = 0; i < kWeapons; ++i) {
        // The map keeps the text and not the number, since "0.50" would otherwise look the same as
        // "0.5".
        if (decimalsOf(cell(i, 15)) != 1) two_decimals[i] = cell(i, 15);
    }
    EXPECT_EQ(two_decimals, (std::map<int, std::string>{{59, "0.25"}, {67, "0.45"}, {71, "0.50"}}));
}

TEST(WeaponContentTest, SpritesAreDistinctButForTheTwoSharedPictures) {
    std::map<std::string, std::vector<int>> users;
    for (int i = 0; i < kWeapons; ++i) {
        const int sprite = tables::cellInt(cell(i, 1));
        EXPECT_GE(sprite, 0);
        EXPECT_LE(sprite, 159);
        // Weapons are grouped by the sprite's text, while the limits above are checked on its
        // number.
        users[cell(i, 1)].push_back(i);
    }
    // Sprite 114 serves two weapons and 135 serves nine, which saves 1 + 8 pictures: 74 - 9 = 65.
    EXPECT_EQ(users.size(), 65u);
    std::map<std::string, std::vector<int>> shared;
    for (const auto& [sprite, weapons] : users) {
        if (weapons.size() > 1) shared[sprite] = weapons;
    }
    EXPECT_EQ(shared, (std::map<std::string, std::vector<int>>{{"114", {11, 23}}, {"135", range(42, 50)}}));
}

TEST(WeaponContentTest, ClassesRaritiesAndOverridesGroupAsListed) {
    // Classes 13 and 15 have no weapon. They are absent here because groupedBy makes no empty
    // groups.
    const std::map<int, std::vector<int>> classes = {
        {0, {0}},
        {1, {1, 2, 8, 17}},
        {2, {10, 15, 20, 26, 28, 30, 31, 32, 35, 36, 39, 40, 66, 69}},
        {3, {3, 18, 22, 29, 63}},
        {4, {4, 58}},
        {5, {9, 16, 21, 33, 34, 62, 68}},
        {6, {6, 12, 13, 24, 37, 61}},
        {7, {5, 14, 19, 27, 51, 65, 70}},
        {8, {52, 53, 54, 55, 59}},
        {9, {25, 60}},
        {10, {7, 67, 71}},
        {11, range(41, 50)},
        {12, {11, 23, 57, 64, 72, 73}},
        {14, {38}},
        {16, {56}},
    };
    EXPECT_EQ(groupedBy(17), classes);

    // Numbers are appended in rising order because the lists are compared element by element with
    // those of groupedBy.
    std::vector<int> rarity3 = range(20, 24);
    rarity3.push_back(52);
    std::vector<int> rarity4 = range(26, 29);
    for (const int i : range(41, 50)) rarity4.push_back(i);
    rarity4.push_back(53);
    const std::vector<int> rare = {25, 30, 33, 36, 37, 38, 39, 40, 51, 55, 59,
                                   60, 62, 63, 64, 66, 68, 69, 70, 71, 72, 73};
    const std::map<int, std::vector<int>> rarities = {
        {1, range(0, 14)}, {2, range(15, 19)},          {3, rarity3},   {4, rarity4},
        {5, {31, 32, 54, 57, 61}}, {6, {34, 35, 56, 58}}, {7, {65, 67}}, {999, rare},
    };
    EXPECT_EQ(groupedBy(21), rarities);

    // An empty cell means no override, so only weapons with job codes of their own are listed.
    const std::map<int, std::string> overrides = {
        {0, "ALL"}, {1, "ALL"}, {5, "FtAr"},  {37, "Ft"}, {38, "-"},  {39, "MgPrShLi"}, {57, "Mo"}, {62, "-"},
        {65, "On"}, {66, "Ft"}, {67, "Sl"},   {68, "Ht"}, {69, "FtOn"}, {70, "Ad"},     {71, "Sl"},
    };
    EXPECT_EQ(exceptions(18, ""), overrides);
}

TEST(WeaponContentTest, SpecialValuesSitOnTheNamedWeapons) {
    const std::map<int, std::string> attributes = {
        {25, "0,2"},  {30, "1,2"},  {36, "3,2"},     {39, "0,2"},   {57, "2,2"},         {59, "0,5"},
        {60, "25,1"}, {61, "4,4"},  {63, "0,15"},    {64, "23,30,50"}, {66, "31,50"},    {69, "2,10"},
        {70, "33,150"}, {71, "4,10"}, {72, "23,10/35,30"}, {73, "23,10/36,30"},
    };
    // Attribute cells are compared as whole texts, so the order of the numbers and the separators
    // count too.
    EXPECT_EQ(exceptions(14, "-1,0"), attributes);

    const std::map<int, std::string> magic = {{1, "1"},  {11, "2"}, {23, "3"},  {57, "3"},
                                              {61, "1"}, {64, "20"}, {72, "35"}, {73, "50"}};
    const std::map<int, std::string> healing = {{1, "1"},  {11, "2"}, {12, "1"},  {23, "3"}, {57, "2"},
                                                {61, "5"}, {64, "20"}, {72, "10"}, {73, "10"}};
    // Each weapon in `magic` is in `healing` as well; weapon 12 alone is in `healing` only.
    EXPECT_EQ(exceptions(5, "0"), magic);
    EXPECT_EQ(exceptions(6, "0"), healing);

    const std::map<int, std::string> blow_away = {
        {6, "0.5"},  {12, "0.3"}, {13, "0.3"}, {25, "0.1"}, {28, "0.8"}, {37, "1.0"}, {38, "0.1"},
        {58, "0.8"}, {61, "0.3"}, {65, "0.3"}, {66, "0.5"}, {67, "0.3"}, {71, "0.2"},
    };
    EXPECT_EQ(exceptions(26, "0.0"), blow_away);
    EXPECT_EQ(exceptions(27, "1"), (std::map<int, std::string>{{38, "3"}, {56, "2"}}));
    EXPECT_EQ(exceptions(28, "0"),
              (std::map<int, std::string>{{38, "1"}, {65, "1"}, {66, "1"}, {67, "1"}, {71, "1"}}));
}

// Weapon 42 is the pattern for 43 to 50, so a change to one of its shared cells must be made in
// all nine rows.
TEST(WeaponContentTest, InstrumentsCopyTheTrumpetButForNameAttackAndDescription) {
    for (int i = 43; i <= 50; ++i) {
        for (int c = 0; c < 31; ++c) {
            // The skipped cells are the row's number, name, attack and description, which are its
            // own.
            if (c == 0 || c == 2 || c == 3 || c == 29) continue;
            EXPECT_STREQ(cell(i, c), cell(42, c)) << i << "/" << c;
        }
        // Attack rises by one per instrument, from 2 for weapon 43 to 9 for weapon 50, continuing
        // from the 1 of weapon 42.
        EXPECT_EQ(tables::cellInt(cell(i, 3)), i - 41);
    }
}

}  // namespace
