/*
 * Checks the area table, its English twin and the functions that pick areas from them. The first
 * tests walk the raw rows for order, allowed values per kind, unlocks, shops, icons and button
 * slots. The next ones compare finished records from getAreaData, for known and unknown areas and
 * both languages. The last ones cover the list of cleared areas, the random pick and the highest
 * area number. The random pick uses the game's shared generator, so that test clears its script
 * first and seeds it again at the end.
 */
#include "tables/stages/DataStage.h"

#include <gtest/gtest.h>

#include "engine/Random.h"
#include "tables/common/Cells.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kRows = DataStage::kAreaRows;

// Takes a row position, not an area number: area 101, for example, is in row 5.
int areaCell(std::size_t row, std::size_t column) {
    return tables::cellInt(DataStage::area_data[row][column]);
}

// Cell 4 is the kind of an area. The result holds row positions in table order.
std::vector<std::size_t> rowsOfKind(int kind) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < kRows; ++i) {
        if (areaCell(i, 4) == kind) rows.push_back(i);
    }
    return rows;
}

// Accepts a lone -1 for an empty list, or numbers parted by commas such as "5,6,7,8". A blank
// between numbers, a doubled comma or a -1 inside a longer list is refused.
bool isIdList(const std::string& cell) {
    if (cell == "-1") return true;
    for (const auto& piece : tables::splitCell(cell, ',')) {
        if (piece.empty() || piece.find_first_not_of("0123456789") != std::string::npos) return false;
    }
    return true;
}

TEST(AreaTableTest, RowsStandByMapThenAreaWithTwinsAligned) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kRows; ++i) {
        const auto& cells = DataStage::area_data[i];
        const auto& twin = DataStage::area_data_E[i];
        for (std::size_t c = 0; c < DataStage::kAreaCells; ++c) {
            // A row written with too few cells leaves null pointers at its end, and building a
            // string from one is undefined, so the test has to stop before the next line.
            ASSERT_NE(cells[c], nullptr) << "row " << i << " cell " << c;
            EXPECT_EQ(std::string(cells[c]).find(' '), std::string::npos) << "row " << i << " cell " << c;
        }
        for (std::size_t c = 0; c < DataStage::kTwinCells; ++c) ASSERT_NE(twin[c], nullptr) << "twin " << i;
        EXPECT_STREQ(twin[0], cells[0]) << "row " << i;
        EXPECT_STREQ(twin[1], cells[1]) << "row " << i;
        // Inserting reports false when the area number is already in the set.
        EXPECT_TRUE(seen.insert(cells[0]).second) << "area " << cells[0] << " twice";

        const int area = areaCell(i, 0);
        const int map = areaCell(i, 1);
        if (map == 0) {
            EXPECT_TRUE(area >= 0 && area <= 3) << area;
        } else {
            // The area number carries its map: map 1 has 100 to 113 and map 12 has 1200 to 1213.
            // Map 0 is handled apart because its areas are 0 to 3.
            EXPECT_TRUE(area >= 100 * map && area <= 100 * map + 13) << area;
        }
        if (i > 0) {
            const int previous_map = areaCell(i - 1, 1);
            // Strictly rising by map and then by area. New rows have to be put in their place and
            // not appended, or the last row would no longer be the highest area.
            EXPECT_TRUE(previous_map < map || (previous_map == map && areaCell(i - 1, 0) < area))
                << "row " << i;
        }
        // Only area 212 has no name, in both languages.
        EXPECT_EQ(std::string(cells[2]).empty(), area == 212) << area;
        EXPECT_EQ(std::string(twin[2]).empty(), area == 212) << area;
    }
}

TEST(AreaTableTest, KindsStageCountsTargetsAndRewards) {
    const std::map<int, std::size_t> kind_rows = {{0, 40}, {2, 20}, {3, 3}, {4, 36}, {5, 1}, {6, 4}, {7, 1}};
    std::size_t total = 0;
    for (const auto& [kind, count] : kind_rows) {
        EXPECT_EQ(rowsOfKind(kind).size(), count) << "kind " << kind;
        total += count;
    }
    // The listed kinds add up to the whole table, so a row with a kind missing from the list, such
    // as 1, is noticed although no line looks for it.
    EXPECT_EQ(total, kRows);

    std::set<int> areas;
    // Collected before the main loop, because a prerequisite may name an area that comes later in
    // the table.
    for (std::size_t i = 0; i < kRows; ++i) areas.insert(areaCell(i, 0));
    for (std::size_t i = 0; i < kRows; ++i) {
        const int area = areaCell(i, 0);
        const int kind = areaCell(i, 4);
        const int stages = areaCell(i, 3);
        const int crystal = areaCell(i, 12);
        const std::string target = DataStage::area_data[i][9];
        SCOPED_TRACE("area " + std::to_string(area));
        // Cell 3 is the number of stages. Kinds 0, 5, 6 and 7 have stages to play; the others must
        // say 0.
        switch (kind) {
            case 0:
                EXPECT_TRUE(stages >= 1 && stages <= 7);
                break;
            case 5:
            case 7:
                EXPECT_EQ(stages, 1);
                break;
            case 6:
                EXPECT_TRUE(stages == 1 || stages == 4);
                break;
            default:
                EXPECT_EQ(stages, 0);
        }
        // The target's form depends on the kind: a word for kind 3, a number from 0 to 12 for kind
        // 2, and otherwise the area's own number. Area 3 is the one exception and points to 1.
        // Reading the cell as a number without looking at the kind would therefore go wrong for
        // kind 3.
        if (kind == 3) {
            EXPECT_TRUE(target == "Departure" || target == "INN");
        } else if (kind == 2) {
            EXPECT_TRUE(tables::cellInt(target) >= 0 && tables::cellInt(target) <= 12);
        } else {
            EXPECT_EQ(tables::cellInt(target), area == 3 ? 1 : area);
        }
        if (kind == 0) {
            EXPECT_TRUE(crystal >= 0 && crystal <= 10);
        } else if (area >= 111 && area <= 113) {
            // The three levels rise by ten: area 111 gives 20, area 112 gives 30 and area 113
            // gives 40.
            EXPECT_EQ(crystal, 20 + 10 * (area - 111));
        } else {
            EXPECT_EQ(crystal, area == 606 ? 4 : 0);
        }
        const int prerequisite = areaCell(i, 5);
        // -1 means that no other area has to be cleared first.
        EXPECT_TRUE(prerequisite == -1 || areas.contains(prerequisite));
        EXPECT_TRUE(areaCell(i, 10) >= 0 && areaCell(i, 10) <= 137);
        // Unlike cell 10 before it, cell 11 may also be -1.
        EXPECT_TRUE(areaCell(i, 11) >= -1 && areaCell(i, 11) <= 137);
        EXPECT_GE(areaCell(i, 19), 0);
    }
}

TEST(AreaTableTest, OnlyTheNamedSpotsOpenJobsRunesAndShops) {
    // Area number to the job it opens. The second map does the same for runes. Areas not listed
    // must hold -1, so an unlock added to the table has to be added here as well.
    const std::map<int, int> jobs = {{104, 4}, {108, 5},  {204, 6},  {311, 7},  {404, 8},
                                     {504, 9}, {704, 12}, {802, 13}, {808, 16}, {1102, 14}};
    const std::map<int, int> runes = {{2, 25},   {312, 1},  {406, 0},  {603, 3},   {605, 4},  {607, 6},
                                      {609, 27}, {807, 28}, {906, 16}, {1005, 17}, {1203, 29}};
    const std::set<int> shops = {104, 204, 404, 505, 802};
    for (std::size_t i = 0; i < kRows; ++i) {
        const int area = areaCell(i, 0);
        SCOPED_TRACE("area " + std::to_string(area));
        EXPECT_EQ(areaCell(i, 6), jobs.contains(area) ? jobs.at(area) : -1);
        EXPECT_EQ(areaCell(i, 13), runes.contains(area) ? runes.at(area) : -1);
        bool stocks = false;
        for (std::size_t c = 14; c <= 18; ++c) {
            const std::string cell = DataStage::area_data[i][c];
            EXPECT_TRUE(isIdList(cell)) << '"' << cell << '"';
            // One filled list among the five cells 14 to 18 makes the area a shop. Area 204, for
            // instance, sells from four of them and has -1 in the other.
            stocks = stocks || cell != "-1";
        }
        EXPECT_EQ(stocks, shops.contains(area));
    }
}

TEST(AreaTableTest, IconsAndButtonSlotsStayInTheirBanks) {
    // Button slots used so far on each map; two areas of one map may not share a slot.
    std::map<int, std::set<int>> slots_by_map;
    for (std::size_t i = 0; i < kRows; ++i) {
        const int area = areaCell(i, 0);
        const int map = areaCell(i, 1);
        const int icon = areaCell(i, 7);
        const int slot = areaCell(i, 8);
        SCOPED_TRACE("area " + std::to_string(area));
        EXPECT_TRUE(icon >= 0 && icon <= 100);
        EXPECT_TRUE(slot >= 0 && slot <= 19);
        if (map == 0 || (area >= 111 && area <= 113)) {
            // The gate screen leads to map 0's areas; the three Valhalla levels never show together.
            EXPECT_EQ(slot, 0);
            // Areas 111 to 113 share slot 0 on map 1. Just 111 goes on to the duplicate check, so
            // the three do not clash with each other, while another area of map 1 that takes slot
            // 0 still fails.
            if (area != 111) continue;
        }
        EXPECT_TRUE(slots_by_map[map].insert(slot).second) << "slot " << slot << " twice on map " << map;
    }
}

TEST(AreaTableTest, GivenRowsHoldEveryCell) {
    struct Case {
        int area;
        std::vector<std::string> cells;
    };
    // Complete rows of 20 cells, chosen from different kinds: two of kind 4 and one each of kinds
    // 3, 6 and 7. An empty string in this list means "not compared", so it cannot be used to
    // expect a blank cell.
    const Case cases[] = {
        {104, {"104", "1", "デニス村", "0",  "4",       "103",   "4",  "66", "15", "104",
               "7",   "6", "0",        "-1", "5,6,7,8", "4,5,6", "-1", "-1", "-1", "0"}},
        {503, {"503", "5",  "冒険者の宿", "0",  "3",  "501", "-1", "34", "7",  "INN",
               "50",  "49", "0",          "-1", "-1", "-1",  "-1", "-1", "-1", "0"}},
        {606, {"606", "6",  "幽霊船", "4",  "6",  "312", "-1", "83", "12", "606",
               "64",  "-1", "4",      "-1", "-1", "-1",  "-1", "-1", "-1", "9000"}},
        {3, {"3",  "0",   "スライム訓練場",
             "1",  "7",   "-1",
             "-1", "0",   "0",
             "1",  "114", "-1",
             "0",  "-1",  "-1",
             "-1", "-1",  "-1",
             "-1", "0"}},
        {204, {"204", "2",  "狩人の村", "0",  "4",       "203", "6",     "",  "",  "204",
               "18",  "17", "0",        "-1", "9,10,11", "-1",  "4,5,6", "3", "5", "0"}},
    };
    for (const auto& c : cases) {
        const AreaRecord row = DataStage::getAreaData(0, c.area);
        for (std::size_t slot = 0; slot < c.cells.size(); ++slot) {
            if (c.cells[slot].empty()) continue;  // icon and slot of rows whose pictures are ours to pick
            EXPECT_EQ(row[slot], c.cells[slot]) << "area " << c.area << " slot " << slot;
        }
    }
    EXPECT_EQ(DataStage::getAreaData(1, 504)[2], "Tavern: Thousand and One Nights");
    EXPECT_EQ(DataStage::getAreaData(0, 504)[2], "酒場：千夜一夜");
    EXPECT_EQ(DataStage::getAreaData(1, 703)[2], "Beastman's Land");
}

TEST(AreaTableTest, GetAreaDataLaysOnlyTheEnglishNameOverLanguageOne) {
    // The Japanese record is the yardstick: in every language each slot but the name must equal
    // it.
    const AreaRecord japanese = DataStage::getAreaData(0, 101);
    struct Case {
        int language_id;
        const char* name;
    };
    const Case cases[] = {
        {0, "モルヴァーン草原"}, {1, "Morvane Meadow"}, {2, "モルヴァーン草原"}, {-1, "モルヴァーン草原"}};
    for (const auto& c : cases) {
        const AreaRecord row = DataStage::getAreaData(c.language_id, 101);
        EXPECT_EQ(row[2], c.name) << "language " << c.language_id;
        for (std::size_t slot = 0; slot < tables::kRowSlots; ++slot) {
            if (slot != 2) {
                EXPECT_EQ(row[slot], japanese[slot]) << "slot " << slot;
            }
        }
    }
    // The table's cells end before the record does, and the rest must stay blank.
    for (std::size_t slot = DataStage::kAreaCells; slot < tables::kRowSlots; ++slot)
        EXPECT_TRUE(japanese[slot].empty());
    EXPECT_EQ(japanese[0], "101");
    EXPECT_EQ(japanese[19], "100");

    for (const int language : {0, 1}) {
        const AreaRecord lost = DataStage::getAreaData(language, 212);
        // Area 212 exists but has no name. Its id is still filled in, so a caller should tell a
        // known area by slot 0 and not by the name.
        EXPECT_EQ(lost[0], "212");
        EXPECT_EQ(lost[2], "");
        // The target words are keys for the program, not text for the player, so they are the same
        // in both languages.
        EXPECT_EQ(DataStage::getAreaData(language, 100)[9], "Departure");
        EXPECT_EQ(DataStage::getAreaData(language, 1200)[9], "Departure");
        EXPECT_EQ(DataStage::getAreaData(language, 503)[9], "INN");
    }
}

TEST(AreaTableTest, UnknownAreasGiveRowsWithoutText) {
    // 109 is a gap inside map 1, 4 and 99 lie between map 0 and map 1, and 1211 is just past the
    // last area.
    for (const int area : {109, -1, 4, 99, 1211, 1300}) {
        for (const int language : {0, 1}) {
            const AreaRecord row = DataStage::getAreaData(language, area);
            for (const auto& slot : row) EXPECT_TRUE(slot.empty()) << "area " << area;
            // Kind 0 is a real kind. An unknown area has blank text there, so comparing the text
            // with "0" does not mistake it for one.
            EXPECT_NE(row[4], "0");
        }
    }
}

TEST(AreaTableTest, CopiesBelongToTheCaller) {
    AreaRecord first = DataStage::getAreaData(0, 101);
    first[2] = "changed";
    first[50] = "x";
    const AreaRecord second = DataStage::getAreaData(0, 101);
    EXPECT_EQ(second[2], "モルヴァーン草原");
    EXPECT_TRUE(second[50].empty());
    // Row 5 is area 101, after the four areas of map 0 and area 100.
    EXPECT_STREQ(DataStage::area_data[5][2], "モルヴァーン草原");
}

TEST(AreaTableTest, MapClearStageNoPacksClearedAreasInTableOrder) {
    struct Case {
        const char* what;
        std::map<int, int> cleared;
        int map_no;
        std::vector<int> expected;
    };
    // The cleared map goes from area number to a count, and an area counts by being in it, even
    // with 0. For map 2 the input 211, 201, 206 and 1101 gives 201, 206 and 211, because 1101
    // belongs to map 11.
    const Case cases[] = {
        {"map 1 ignores the town-side area", {{0, 1}, {101, 3}, {103, 1}}, 1, {101, 103}},
        {"a count of 0 still counts", {{101, 0}}, 1, {101}},
        {"table order, not key order", {{211, 1}, {201, 2}, {206, 0}, {1101, 1}}, 2, {201, 206, 211}},
        {"map 0 area 0 looks like an empty slot", {{0, 1}}, 0, {0}},
        {"no such map", {{101, 1}, {1202, 1}}, 13, {}},
        {"nothing cleared", {}, 5, {}},
    };
    for (const auto& c : cases) {
        const auto packed = DataStage::getMapClearStageNo(c.cleared, c.map_no);
        std::vector<int> expected = c.expected;
        // The result has a fixed length with zeros after the last area, so the short expected list
        // is filled up in the same way. Area 0 therefore looks just like an unused place, and a
        // caller cannot see from the result whether it was cleared.
        expected.resize(packed.size(), 0);
        EXPECT_EQ(std::vector<int>(packed.begin(), packed.end()), expected) << c.what;
    }
}

TEST(AreaTableTest, MostAreaidDrawsEachRowWithTheSameChance) {
    auto& random = engine::Random::game();
    // The generator is shared by the whole program, so values scripted by an earlier test could
    // otherwise be drawn here.
    random.clearScript();
    std::vector<int> drawn;
    for (int i = 0; i < static_cast<int>(kRows); ++i) {
        // Scripts the next draw to be i. As the drawn number is used as the row position, the loop
        // must return each area once and in table order.
        random.scriptInts({i});
        drawn.push_back(DataStage::getMostAreaid());
    }
    for (std::size_t i = 0; i < kRows; ++i) EXPECT_EQ(drawn[i], areaCell(i, 0)) << "row " << i;

    // Draws are asked for in [0, rows): a script past the end clamps onto the last row.
    random.scriptInts({500, -3});
    EXPECT_EQ(DataStage::getMostAreaid(), 1210);
    // The scripted -3 is below the range and is raised to 0, which gives the first row, area 0.
    EXPECT_EQ(DataStage::getMostAreaid(), 0);

    // The scripted values are used up by now, so these draws come from the seeded generator.
    random.seed(7);
    const auto before = random.drawCount();
    std::set<int> areas;
    for (std::size_t i = 0; i < kRows; ++i) areas.insert(areaCell(i, 0));
    for (int i = 0; i < 500; ++i) EXPECT_TRUE(areas.contains(DataStage::getMostAreaid()));
    // Each call takes exactly one number. A second draw inside the function would shift all later
    // random results for a given seed.
    EXPECT_EQ(random.drawCount() - before, 500u);
    // Leaves the shared generator at a fixed seed, so later tests do not depend on the draws made
    // here.
    random.seed(20261227u);
}

TEST(AreaTableTest, MaxAreaidIsTheLastArea) { EXPECT_EQ(DataStage::getMaxAreaid(), 1210); }

}  // namespace
