// The four equipment tables share one shape and one set of look-ups; each
// case below names one table and what it must hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tables/common/Cells.h"
#include "tables/equipment/DataArmor.h"
#include "tables/equipment/DataHead.h"
#include "tables/equipment/DataItems.h"
#include "tables/equipment/DataLeg.h"
#include "tests/tables/equipment/TableTestSupport.h"

namespace {

using equipment_test::fingerprint;
using equipment_test::Rows;
using equipment_test::rowsOf;

// Holds one equipment table with its look-ups as plain function pointers, so the same checks can
// loop over armour, heads, accessories and legs alike. The row sets are copies made by rowsOf, and
// the _E members are the English twins.
struct Table {
    const char* name;
    Rows items;
    Rows items_E;
    Rows classes;
    Rows classes_E;
    // Cells in each row of classes_E: 3 for armour and 4 for the others, whose extra cell the
    // look-ups do not use.
    std::size_t class_twin_width;
    // Both look-ups take the language first and the number second. Language 1 gives the English
    // texts; the other values tried here give the Japanese ones.
    EquipmentRecord (*row)(int, int);
    EquipmentClassRecord (*class_row)(int, int);
    std::string (*job)(int);
    // Takes a level and returns an item number drawn from the game's random source, or 0 when
    // nothing qualifies.
    int (*pick)(int);
    // Expected fingerprints of the four row sets. An intended change to a table cell needs the
    // matching value here replaced too.
    std::uint64_t items_print, items_E_print, classes_print, classes_E_print;
};

// The list is built on the first call and kept for the whole run, so the references handed out
// here and by table() stay valid.
const std::vector<Table>& tablesUnderTest() {
    static const std::vector<Table> tables = {
        {"armour", rowsOf(DataArmor::armor_data), rowsOf(DataArmor::armor_data_E),
         rowsOf(DataArmor::armor_class_data), rowsOf(DataArmor::armor_class_data_E), 3, &DataArmor::getArmorData,
         &DataArmor::getArmorClassData, &DataArmor::getArmorJob, &DataArmor::getItemLessLevel,
         0xb85d992688accb96ull, 0x393a4d5b8b339c88ull, 0x4fc0cd6743287e67ull, 0x7e90ee693bc95d07ull},
        {"head", rowsOf(DataHead::head_data), rowsOf(DataHead::head_data_E), rowsOf(DataHead::head_class_data),
         rowsOf(DataHead::head_class_data_E), 4, &DataHead::getHeadData, &DataHead::getHeadClassData,
         &DataHead::getHeadJob, &DataHead::getItemLessLevel, 0xb7be3b86c105541aull, 0x5b0ac51180ee164bull,
         0x1cfa9073c89bc24full, 0xc2fb64ee39e8a018ull},
        {"accessory", rowsOf(DataItems::item_data), rowsOf(DataItems::item_data_E),
         rowsOf(DataItems::item_class_data), rowsOf(DataItems::item_class_data_E), 4, &DataItems::getItemData,
         &DataItems::getItemClassData, &DataItems::getItemJob, &DataItems::getItemLessLevel,
         0x673305bba790e29eull, 0xba8c16a1cf5b60d0ull, 0xc258e80bc5bb66a1ull, 0xff4ba64f6bf8105bull},
        {"leg", rowsOf(DataLeg::leg_data), rowsOf(DataLeg::leg_data_E), rowsOf(DataLeg::leg_class_data),
         rowsOf(DataLeg::leg_class_data_E), 4, &DataLeg::getLegData, &DataLeg::getLegClassData, &DataLeg::getLegJob,
         &DataLeg::getItemLessLevel, 0xff3fd3017dedefaaull, 0xbdc4d6b76c80da70ull, 0xd312e6661c98b355ull,
         0xccbaf4f4c4259db5ull},
    };
    return tables;
}

// An unknown name throws, so a misspelt table name in a case fails its test instead of quietly
// checking nothing.
const Table& table(const std::string& name) {
    for (const Table& t : tablesUnderTest()) {
        if (t.name == name) return t;
    }
    throw std::invalid_argument(name);
}

// True when the slots from `from` to the end are empty. `from` must not exceed the row's size, or
// the search would start past its end. Passing 16 skips an item's own cells and checks only the
// spare slots behind them.
bool noText(const tables::TextRow& row, std::size_t from = 0) {
    return std::all_of(row.begin() + static_cast<std::ptrdiff_t>(from), row.end(),
                       [](const std::string& slot) { return slot.empty(); });
}

// Shape comes first, then content: sizes, row numbers and class references are checked cell by
// cell, and the fingerprints then cover each remaining character.
TEST(EquipmentTablesTest, ShapesAndTranscriptionsHold) {
    const std::map<std::string, std::pair<std::size_t, std::size_t>> sizes = {
        {"armour", {20, 6}}, {"head", {14, 6}}, {"accessory", {25, 9}}, {"leg", {12, 4}}};
    for (const Table& t : tablesUnderTest()) {
        SCOPED_TRACE(t.name);
        // These four checks stop the test on failure because the loops below use one index for a
        // table and its twin, and a shorter twin would be read past its end.
        ASSERT_EQ(t.items.size(), sizes.at(t.name).first);
        ASSERT_EQ(t.classes.size(), sizes.at(t.name).second);
        ASSERT_EQ(t.items_E.size(), t.items.size());
        ASSERT_EQ(t.classes_E.size(), t.classes.size());
        for (std::size_t i = 0; i < t.items.size(); ++i) {
            const std::string number = std::to_string(i);
            EXPECT_EQ(t.items[i].size(), 16u);
            EXPECT_EQ(t.items_E[i].size(), 4u);
            EXPECT_EQ(t.items[i][0], number);
            EXPECT_EQ(t.items_E[i][0], number);
            EXPECT_EQ(t.items_E[i][1], "0");
            EXPECT_FALSE(t.items[i][2].empty());
            // Cell 12 names the item's class and must be a valid row of the class table, since an
            // item without job codes of its own takes those of its class.
            const int class_no = tables::cellInt(t.items[i][12]);
            EXPECT_TRUE(class_no >= 0 && class_no < static_cast<int>(t.classes.size())) << i;
        }
        for (std::size_t i = 0; i < t.classes.size(); ++i) {
            const std::string number = std::to_string(i);
            EXPECT_EQ(t.classes[i].size(), 4u);
            EXPECT_EQ(t.classes_E[i].size(), t.class_twin_width);
            EXPECT_EQ(t.classes[i][0], number);
            EXPECT_EQ(t.classes[i][1], number);
            EXPECT_EQ(t.classes_E[i][0], number);
            EXPECT_EQ(t.classes_E[i][1], number);
        }
        // The checks above would miss two names swapped between rows; the fingerprint depends on
        // the order of the characters and so notices it.
        EXPECT_EQ(fingerprint(t.items), t.items_print);
        EXPECT_EQ(fingerprint(t.items_E), t.items_E_print);
        EXPECT_EQ(fingerprint(t.classes), t.classes_print);
        EXPECT_EQ(fingerprint(t.classes_E), t.classes_E_print);
    }
}

// Number 0 is a real row and not a miss: it has a name and neutral values, and a drop pick returns
// 0 for no item.
TEST(EquipmentTablesTest, RowZeroIsTheEmptyPlace) {
    for (const Table& t : tablesUnderTest()) {
        SCOPED_TRACE(t.name);
        const EquipmentRecord none = t.row(0, 0);
        EXPECT_EQ(none[3], "0");
        EXPECT_EQ(none[8], "0,0,0,0,0,0,0");
        EXPECT_EQ(none[9], "0.0");
        EXPECT_EQ(none[10], "ALL");
        EXPECT_EQ(none[11], "0");
        EXPECT_EQ(none[12], "0");
        EXPECT_EQ(none[13], "1");
        EXPECT_EQ(none[14], "-1");
        EXPECT_EQ(none[15], "");  // an empty description, not a missing one
        // An item row has 16 cells, so the record's slots from 16 on have nothing to hold and must
        // stay empty.
        EXPECT_TRUE(noText(none, 16));
        EXPECT_EQ(t.row(1, 0)[2], "None");
        EXPECT_EQ(t.row(1, 0)[15], "");
    }
    // Move speed is written "0" on accessories, "0.0" elsewhere; the bare foot has its own name.
    EXPECT_EQ(DataItems::getItemData(0, 0)[5], "0");
    EXPECT_EQ(DataArmor::getArmorData(0, 0)[5], "0.0");
    EXPECT_EQ(DataLeg::getLegData(0, 0)[2], "素足");
    EXPECT_EQ(DataHead::getHeadData(0, 0)[2], "なし");
}

// A miss gives a record of empty texts rather than an error. For a hit, the English record must
// equal the Japanese one except in its translated slots.
TEST(EquipmentTablesTest, LookUpsMissCleanlyAndOverlayOnlyNameAndDescription) {
    for (const Table& t : tablesUnderTest()) {
        SCOPED_TRACE(t.name);
        // The size is the first number without a row: with 20 armour rows, 19 is the last hit and
        // 20 the first miss.
        const int past_end = static_cast<int>(t.items.size());
        const int past_classes = static_cast<int>(t.classes.size());
        for (const int language : {0, 1}) {
            EXPECT_TRUE(noText(t.row(language, past_end)));
            EXPECT_TRUE(noText(t.row(language, -1)));
            EXPECT_TRUE(noText(t.class_row(language, past_classes)));
            EXPECT_TRUE(noText(t.class_row(language, -1)));
        }
        for (int i = 0; i < past_end; ++i) {
            const EquipmentRecord japanese = t.row(0, i);
            // Languages 2 and -1 must read as Japanese, so an unknown language setting still gives
            // a full record.
            EXPECT_EQ(t.row(2, i), japanese);
            EXPECT_EQ(t.row(-1, i), japanese);
            EquipmentRecord english = t.row(1, i);
            // The English twin is a short row whose cells 2 and 3 are the name and the
            // description. They land in slots 2 and 15 of the full record, so the two indexes
            // differ for the description.
            EXPECT_EQ(english[2], t.items_E[i][2]);
            EXPECT_EQ(english[15], t.items_E[i][3]);
            // With the Japanese name and description put back, the whole record must match the
            // Japanese one. This proves that the overlay touched no other slot, without listing
            // them.
            english[2] = japanese[2];
            english[15] = japanese[15];
            EXPECT_EQ(english, japanese) << i;
        }
        for (int c = 0; c < past_classes; ++c) {
            EquipmentClassRecord english = t.class_row(1, c);
            const EquipmentClassRecord japanese = t.class_row(0, c);
            EXPECT_EQ(english[2], t.classes_E[c][2]);
            // Class records fill only slots 0 to 3, in English as well.
            EXPECT_TRUE(noText(english, 4));
            english[2] = japanese[2];
            EXPECT_EQ(english, japanese) << c;  // job codes stay Japanese
        }
    }
}

// Texts are compared character for character, so a change of spelling or spacing in one of these
// table cells has to be made here as well.
TEST(EquipmentTablesTest, OddTextsSurviveTheLookUps) {
    const EquipmentRecord robe = DataArmor::getArmorData(1, 18);
    EXPECT_EQ(robe[2], "Magic Robe");
    // The leading blank is part of the cell, and the look-up must not trim it.
    EXPECT_EQ(robe[15], " Robe woven with magical thread, effective in recovering magical power");
    EXPECT_EQ(robe[7], "2");
    // A rarity of 999 keeps the robe out of the drops: armour 18 is missing from the candidates
    // below even at level 998.
    EXPECT_EQ(robe[13], "999");

    const EquipmentRecord mask = DataHead::getHeadData(1, 12);
    EXPECT_EQ(mask[2], "Rejuvenating Mask");
    EXPECT_EQ(mask[15], "Curse Mask that rejuvenates when worn");
    EXPECT_EQ(mask[8], "-10,-10,-10,-10,-999,-10,0");
    EXPECT_EQ(mask[5], "0.2");

    const EquipmentRecord ring = DataItems::getItemData(1, 24);
    EXPECT_EQ(ring[2], "Genie's Ring");
    EXPECT_EQ(ring[11], "50000");
    EXPECT_EQ(ring[13], "999");
    EXPECT_EQ(DataItems::getItemData(1, 1)[2], "How bracelet");
    EXPECT_EQ(DataItems::getItemData(1, 1)[15], "Copper bracelet");
    EXPECT_EQ(DataItems::getItemData(0, 4)[15], "丈夫な布で出来たなマント");

    const EquipmentRecord tabi = DataLeg::getLegData(1, 6);
    EXPECT_EQ(tabi[2], "Tabi");
    EXPECT_EQ(tabi[15], "functional footwear produced in eastern countries");
    // The tabi is a real item in class 0, the class named "None", so class 0 must not be taken to
    // mean that nothing is worn.
    EXPECT_EQ(tabi[12], "0");
    EXPECT_EQ(DataLeg::getLegClassData(0, 0)[2], "なし");
    EXPECT_EQ(DataLeg::getLegClassData(1, 0)[2], "None");

    EXPECT_EQ(DataHead::getHeadClassData(1, 2)[2], "Helmet");
    EXPECT_EQ(DataHead::getHeadClassData(1, 2)[3], "FtArOn");  // the twin's own codes lack "On"
    EXPECT_EQ(DataLeg::getLegClassData(1, 2)[3], "AdFtArOn");
    EXPECT_EQ(DataArmor::getArmorClassData(1, 5)[2], "Robe");
    EXPECT_EQ(DataItems::getItemClassData(1, 5)[2], "Small hand");
}

// An item may carry job codes of its own; otherwise those of its class apply. The result strings
// two-letter codes together, as in "FtArOn", while "ALL" admits everyone and "-" no one.
TEST(EquipmentTablesTest, JobRestrictionTakesTheOverrideElseTheClass) {
    struct JobCase {
        const char* table;
        int id;
        const char* jobs;
    };
    const JobCase cases[] = {
        {"armour", 11, "Ma"},    {"armour", 17, "Sm"},       {"armour", 19, "FtArOn"}, {"armour", 16, "PrLi"},
        {"armour", 3, "MgShLi"}, {"armour", 6, "AdFtHtSl"},  {"armour", 1, "ALL"},     {"head", 5, "FtArOn"},
        {"head", 6, "MgShLiMo"}, {"head", 11, "PrMgShLi"},   {"head", 12, "ALL"},      {"accessory", 8, "Th"},
        {"accessory", 5, "FtAr"}, {"accessory", 20, "FtAr"}, {"accessory", 21, "FtAr"}, {"accessory", 22, "ALL"},
        {"leg", 6, "ALL"},       {"leg", 4, "AdHt"},         {"leg", 3, "AdFtArOn"},   {"leg", 9, "ALL"},
        // Numbers from a damaged save name no row: nobody may wear them.
        {"armour", 20, "-"},     {"head", 14, "-"},          {"accessory", 25, "-"},   {"leg", 12, "-"},
        {"armour", -1, "-"},     {"leg", -7, "-"},           {"head", 1 << 30, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(table(c.table).job(c.id), c.jobs) << c.table << " " << c.id;
}

// Candidates in draw order, `copies` entries for each listed number.
std::vector<int> entries(const std::vector<std::pair<int, int>>& numbers_and_copies) {
    std::vector<int> list;
    // This form of insert takes the count first and the value second: {{1, 9}, {4, 8}} gives nine
    // 1s and then eight 4s. The count is unsigned there, so `copies` must not be negative.
    for (const auto& [number, copies] : numbers_and_copies) list.insert(list.end(), copies, number);
    return list;
}

// Each case lists the candidates for a level in the order the draw indexes them. Order and repeats
// both matter: a repeated number is a higher chance, and a reordered list would give other items
// for the same draws.
TEST(EquipmentTablesTest, DropPicksFollowRarityAndTheLegWeighting) {
    struct PickCase {
        const char* table;
        int level;
        std::vector<int> candidates;
    };
    std::vector<int> all_armour;
    for (int i = 1; i < 20; ++i) {
        // Armour 18 is the robe of rarity 999.
        if (i != 18) all_armour.push_back(i);
    }
    std::vector<int> all_heads;
    for (int i = 1; i < 14; ++i) {
        // Head 12, the Rejuvenating Mask, is left out in the same way.
        if (i != 12) all_heads.push_back(i);
    }
    std::vector<int> all_accessories;
    for (int i = 1; i < 25; ++i) {
        // These five accessories are not offered even at level 7, the highest level tried for
        // accessories.
        if (i != 9 && i != 10 && i != 14 && i != 23 && i != 24) all_accessories.push_back(i);
    }
    // Legs are weighted by repeating them, and later ones get fewer copies: legs 1 to 3, offered
    // from level 1, have nine each, and legs 4 and 5, which join at level 2, have eight. Leg 11
    // with its three copies comes up in 3 of 75 draws.
    const std::vector<int> all_legs =
        entries({{1, 9}, {2, 9}, {3, 9}, {4, 8}, {5, 8}, {6, 7}, {7, 6}, {8, 6}, {9, 5}, {10, 5}, {11, 3}});
    const PickCase cases[] = {
        {"armour", 1, {1, 2, 3}},
        {"armour", 7, all_armour},
        {"armour", 998, all_armour},
        {"head", 1, {1, 2, 3, 4}},
        {"head", 7, all_heads},
        {"accessory", 1, {1, 2, 3, 4, 16}},
        {"accessory", 7, all_accessories},
        {"leg", 1, entries({{1, 9}, {2, 9}, {3, 9}})},
        {"leg", 2, entries({{1, 9}, {2, 9}, {3, 9}, {4, 8}, {5, 8}})},
        {"leg", 7, all_legs},
        {"leg", 11, all_legs},
    };
    for (const auto& c : cases) {
        const auto entries_count = static_cast<int>(c.candidates.size());
        // Draws from 0 up to the number of candidates are tried, one more than the list holds.
        // Armour at level 1 must therefore give 1, 2, 3 and then 3 again, which also shows that
        // the pick asks for the right upper bound.
        EXPECT_EQ(equipment_test::scriptedPicks(table(c.table).pick, c.level, entries_count),
                  equipment_test::withLastRepeated(c.candidates))
            << c.table << " level " << c.level;
    }
    // The totals guard the hand-written weights: 27 + 16 + 7 + 12 + 10 + 3 = 75 for the full list,
    // and 27 + 16 = 43 at level 2.
    EXPECT_EQ(all_legs.size(), 75u);
    EXPECT_EQ(entries({{1, 9}, {2, 9}, {3, 9}, {4, 8}, {5, 8}}).size(), 43u);
}

// With no candidate there is nothing to choose from, so the pick must return 0 before it touches
// the random source. A needless draw would shift the results that follow it.
TEST(EquipmentTablesTest, DropPickWithNoCandidateIsNoneWithoutADraw) {
    engine::Random& random = engine::Random::game();
    random.clearScript();
    // The single scripted value is bait: a pick that draws would use it up and raise the draw
    // count, and the two checks after the loop look for either sign.
    random.scriptInts({2});
    const auto draws = random.drawCount();
    for (const Table& t : tablesUnderTest()) {
        EXPECT_EQ(t.pick(0), 0) << t.name;
        EXPECT_EQ(t.pick(-3), 0) << t.name;
    }
    EXPECT_EQ(random.drawCount(), draws);
    EXPECT_EQ(random.scriptedIntsLeft(), 1u);
    // The random source is shared by the whole game, so the unused 2 must be removed or a later
    // draw would receive it.
    random.clearScript();
}

TEST(EquipmentTablesTest, StatedValuesHold) {
    // Only two robes cast a spell by themselves, and only body armour reads it.
    std::map<int, std::string> specials;
    for (const auto& row : table("armour").items) {
        // Collects only the rows that differ from "-1", so the comparison below fails both for a
        // missing special and for an extra one.
        if (row[14] != "-1") specials[tables::cellInt(row[0])] = row[14];
    }
    EXPECT_EQ(specials, (std::map<int, std::string>{{15, "0"}, {16, "1"}}));
    for (const char* name : {"head", "accessory", "leg"}) {
        for (const auto& row : table(name).items) EXPECT_EQ(row[14], "-1") << name;
    }
    // Every sprite is 0 and every resistance cell holds seven values.
    for (const Table& t : tablesUnderTest()) {
        for (const auto& row : t.items) {
            EXPECT_EQ(row[1], "0") << t.name;
            // The count needs its own check because resistanceValues fills missing values with 0,
            // so a cell that is too short would otherwise go unnoticed.
            EXPECT_EQ(tables::splitCell(row[8], ',').size(), 7u) << t.name << " " << row[0];
        }
    }
    // Shields alone have evasion on accessories.
    for (const auto& row : table("accessory").items) {
        const int number = tables::cellInt(row[0]);
        // Comparing the two conditions with each other tests both directions: accessories 16 to 22
        // must be in class 8, and a number outside that range must not be.
        EXPECT_EQ(row[12] == "8", number >= 16 && number <= 22);
        // Evasion sits in cell 9 and must be above zero exactly for class 8.
        EXPECT_EQ(tables::cellFloat(row[9]) > 0.0f, row[12] == "8") << number;
    }
}

}  // namespace
