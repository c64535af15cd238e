/*
 * Covers the slot state, the saved part of a game, in its three forms: live maps, paired key and
 * value lists, and JSON text. setList fills the lists from the maps, slotStateJson writes the
 * lists, readSlotState reads them back after checking the text, and setDicitonary rebuilds the
 * maps. Order matters, because the JSON never carries the maps themselves: a map changed after
 * setList is not in the text. The remaining cases cover the reset for a new game and the object's
 * survival across scene loads.
 */
#include "core/DataObject.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/DataConst.h"
#include "engine/Log.h"

namespace {

using core_test::CoreTest;
using nlohmann::ordered_json;

// The ordered type keeps members in written order; parse throws if the text is not valid JSON.
ordered_json jsonOf(const SlotState& state) { return ordered_json::parse(slotStateJson(state)); }

// A map has no field of its own but two neighbouring lists, keys then values, as at 41 and 42. The
// positions catch a member that is added or moved without its place in the list being updated.
TEST(SlotStateTest, JsonHoldsEveryMemberInDeclarationOrderWithTheMapsAsLists) {
    const auto& fields = DataObject::fields().fields();
    ASSERT_EQ(fields.size(), 116u);
    EXPECT_STREQ(fields[0].name, "isDebug");
    EXPECT_STREQ(fields[40].name, "Party_List");
    EXPECT_STREQ(fields[41].name, "have_weapon_list_Keys");
    EXPECT_STREQ(fields[42].name, "have_weapon_list_Vals");
    EXPECT_STREQ(fields[112].name, "invest_list_Vals");
    EXPECT_STREQ(fields[113].name, "player_json");
    EXPECT_STREQ(fields[115].name, "area_invest_list_Vals");
    EXPECT_EQ(DataObject::maps().size(), 37u);
}

TEST_F(CoreTest, NewGameJsonCarriesTheStartingMapsAsSortedLists) {
    // The lists are what gets written, so they have to be filled from the starting maps first.
    DO->setList();
    const ordered_json json = jsonOf(*DO);
    EXPECT_EQ(json["have_weapon_list_Keys"], ordered_json({0}));
    EXPECT_EQ(json["have_weapon_list_Vals"], ordered_json({1}));
    EXPECT_EQ(json["sell_leg_list_Keys"], ordered_json({1, 2}));
    EXPECT_EQ(json["sell_leg_list_Vals"], ordered_json({10, 10}));
    EXPECT_EQ(json["open_job_list_Keys"], ordered_json({0, 1, 2, 3}));
    EXPECT_EQ(json["Party_List"], ordered_json({0, -1, -1, -1}));
    EXPECT_FALSE(json.contains("have_weapon_list"));
    EXPECT_FLOAT_EQ(json["float_ver"].get<float>(), 0.32f);  // stamped when the object started
    EXPECT_EQ(DO->area_clear_list.at(0), 0);
}

TEST_F(CoreTest, KeysAddedOutOfOrderAreWrittenAscendingAndTwoWritesAgree) {
    DO->rune_list.clear();
    DO->rune_list[12] = 1;
    DO->rune_list[3] = 5;
    DO->rune_list[7] = 0;
    DO->count_list.clear();
    DO->setList();
    // The second call must start from empty lists; if it appended, rune_list_Keys would hold six
    // entries.
    DO->setList();
    EXPECT_EQ(DO->rune_list_Keys, (std::vector<int>{3, 7, 12}));
    EXPECT_EQ(DO->rune_list_Vals, (std::vector<int>{5, 0, 1}));
    EXPECT_TRUE(DO->count_list_Keys.empty());
    // Added after the lists were written, so the rebuild loses it. Code that changes a map has to
    // call setList before setDicitonary if the change is to stay.
    DO->count_list[4] = 4;
    DO->setDicitonary();
    EXPECT_TRUE(DO->count_list.empty());  // rebuilt from the lists, never merged
    EXPECT_EQ(DO->rune_list, (std::map<int, int>{{3, 5}, {7, 0}, {12, 1}}));
}

// area_clear_list0 takes over area_clear_list as a whole when it has no key 0, so its own key 5
// goes from 2 to 1. Once key 0 exists, even with the value 0, nothing is copied. Each copied value
// is also logged, which shows that the copy ran.
TEST_F(CoreTest, DifficultyZeroClearsMigrateOnlyWhenKeyZeroIsMissing) {
    struct Case {
        const char* what;
        std::vector<int> keys0, vals0;
        std::map<int, int> expected;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"lists absent: copied", {}, {}, {{0, 3}, {5, 1}}, {"3", "1"}},
        {"no key 0: copy replaces key 5", {5}, {2}, {{0, 3}, {5, 1}}, {"3", "1"}},
        {"key 0 present: untouched", {0, 5}, {0, 2}, {{0, 0}, {5, 2}}, {}},
    };
    for (const Case& c : cases) {
        DO->area_clear_list_Keys = {0, 5};
        DO->area_clear_list_Vals = {3, 1};
        DO->area_clear_list0_Keys = c.keys0;
        DO->area_clear_list0_Vals = c.vals0;
        // Only lines from this case may count towards its expected numbers.
        engine::Log::clearCaptured();
        DO->setDicitonary();
        EXPECT_EQ(DO->area_clear_list0, c.expected) << c.what;
        std::vector<std::string> numbers;
        for (const std::string& line : engine::Log::captured()) {
            // Other log lines are passed over, so just the bare values written by the copy are
            // compared, in order.
            if (line == "3" || line == "1" || line == "2" || line == "0") numbers.push_back(line);
        }
        EXPECT_EQ(numbers, c.logged) << c.what;
    }
}

// Besides the four in the name, isDebug keeps its value too. The maps are replaced outright:
// rune_level_list loses key 4 and gets back its starting entry {0, 0}. In Party_List, -1 is an
// empty place.
TEST_F(CoreTest, ResetKeepsCoinsGaugeSpeedAndSlotAndRestoresTheRest) {
    DO->coin = 77;
    DO->valhara_out = 12000;
    DO->game_speed = 1.5f;
    DO->save_id = 2;
    DO->gold = 5000;
    DO->isDebug = true;
    DO->Supporter_name = "Pip";
    DO->Party_List = {0, 3, 5, -1};
    DO->rune_level_list = {{4, 9}};
    DO->have_magic_list = {{8, 8}};
    DO->setInitData();
    EXPECT_EQ(DO->coin, 77);
    EXPECT_EQ(DO->valhara_out, 12000);
    EXPECT_FLOAT_EQ(DO->game_speed, 1.5f);
    EXPECT_EQ(DO->save_id, 2);
    EXPECT_TRUE(DO->isDebug);
    EXPECT_EQ(DO->gold, 0);
    EXPECT_TRUE(DO->Supporter_name.empty());
    EXPECT_EQ(DO->Party_List, (std::vector<int>{0, -1, -1, -1}));
    EXPECT_EQ(DO->rune_level_list, (std::map<int, int>{{0, 0}}));
    EXPECT_EQ(DO->have_magic_list, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    // The version is stamped anew by the reset and not carried over.
    EXPECT_FLOAT_EQ(DO->float_ver, DataConst::float_ver);
}

TEST_F(CoreTest, TheSlotStateSurvivesASceneLoad) {
    game.game().loadScene("Next");
    // Comparing pointers proves that it is the same object; a new one holding equal values would
    // fail.
    EXPECT_EQ(game.game().find<DataObject>(), DO);
    EXPECT_EQ(game.game().find<TempObject>(), TO);
    EXPECT_EQ(game.game().find<DataSave>(), DS);
}

// A refused text must change nothing, even when part of it is sound: several cases carry a valid
// gold of 9, yet the state keeps 42. The party needs exactly four places, each a roster id from 0
// to 9 or -1. A reason is given for every refusal.
TEST(SlotStateTest, TextsThatDoNotReadAsASlotStateChangeNothing) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"not JSON", "{\"data_json\":\"\",\"gold\":"},
        {"a text where a number belongs", R"({"data_json":"","gold":"lots"})"},
        {"a float where a whole number belongs", R"({"data_json":"","gold":1.5})"},
        {"a value missing", R"({"data_json":"","gold":9,"rune_list_Keys":[1,2],"rune_list_Vals":[1]})"},
        {"a repeated key", R"({"data_json":"","gold":9,"rune_list_Keys":[1,1],"rune_list_Vals":[1,2]})"},
        {"a party of three", R"({"data_json":"","gold":9,"Party_List":[0,-1,-1]})"},
        {"roster id 10 in the party", R"({"data_json":"","gold":9,"Party_List":[0,10,-1,-1]})"},
    };
    for (const Case& c : cases) {
        SlotState state;
        state.gold = 42;
        std::string why;
        EXPECT_FALSE(readSlotState(c.text, state, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_EQ(state.gold, 42) << c.what;
    }
    SlotState state;
    // Members left out of the text are no error, a spare value without a key is ignored, and the
    // reason argument can be omitted.
    EXPECT_TRUE(readSlotState(R"({"gold":9,"rune_list_Keys":[1],"rune_list_Vals":[1,2]})", state));
    EXPECT_EQ(state.gold, 9);
}

TEST(SlotStateTest, ASavedStateReadsBackMemberForMember) {
    SlotState saved;
    saved.gold = 123456;
    saved.float_ver = 0.32f;
    saved.game_speed = 1.2f;
    // Multi-byte characters, quotes and a line break all need correct escaping to survive the
    // trip.
    saved.Supporter_name = "ピクシー\"quoted\"\n";
    saved.Party_List = {3, 0, -1, -1};
    saved.enemy_defeat_list_Keys = {0, 66, 172};
    saved.enemy_defeat_list_Vals = {0, 5, 999999999};
    SlotState read;
    ASSERT_TRUE(readSlotState(slotStateJson(saved), read));
    // Comparing the two texts covers every listed field at once, so a field added later is checked
    // without a change here.
    EXPECT_EQ(slotStateJson(read), slotStateJson(saved));
}

}  // namespace
