/*
 * Checks how game state turns into stored text and back, using a store held in memory whose
 * commits can be counted or made to fail. The fixture tests set the live state in DO, CO or DSYS,
 * call DS, then compare the live values with the raw text under the slot and character keys. Slot
 * state, character records and settings lie under separate keys, so one can be damaged or refused
 * without the others. What a load reads comes from the store, so a test must save or plant texts
 * before loading.
 */
#include "core/DataSave.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "CoreFixture.h"
#include "core/DataConst.h"
#include "engine/Log.h"

namespace {

using core_test::CoreTest;

// A character key is a fixed prefix, one slot digit and one roster digit: slot 2 and id 9 give
// "29" at the end. Slots run 0 to 2 and ids 0 to 9, so the digits can't be read as another pair.
TEST(SaveKeysTest, KeysAreBuiltOnlyFromASlotAndARosterId) {
    EXPECT_EQ(DataSave::charaKey(2, 9), "CHARA0KEY29");
    EXPECT_EQ(DataSave::charaKey(0, 0), "CHARA0KEY00");
    EXPECT_EQ(DataSave::charaKey(1, 7), "CHARA0KEY17");
    EXPECT_EQ(DataSave::slotKey(2), "DATAKEY2");
    // One number of each pair lies just or far outside its range. The key builder answers with an
    // empty result that tests false, so a caller has to check it before using the key.
    for (const auto& [slot, id] : {std::pair{0, 10}, {0, 29}, {0, -1}, {3, 0}, {-1, 0}}) {
        EXPECT_FALSE(DataSave::charaKey(slot, id)) << slot << "/" << id;
    }
    EXPECT_FALSE(DataSave::slotKey(3));
}

// The size is counted in bytes: 1 line feed, 11 characters, 2 bytes for the yen sign and 5 more
// make 19. The same marker without its line feed stays inside a piece, and a separator at the very
// end yields a last, empty piece.
TEST(SaveTextTest, TheSeparatorIsALineFeedAndTheMarkerWithTheYenSign) {
    const std::string& key = DataConst::CharaDataKey;
    EXPECT_EQ(key.size(), 19u);
    EXPECT_EQ(key,
              "\n"
              "VivamGxie=@\xC2\xA5-::@-");
    EXPECT_EQ(key.find("\xEF\xBF\xA5"), std::string::npos);  // not the full-width sign
    const std::string text = std::string("{a}VivamGxie=@\xC2\xA5-::@-x") + key + "{b}" + key;
    const std::vector<std::string> pieces = splitSaveText(text);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], std::string("{a}VivamGxie=@\xC2\xA5-::@-x"));
    EXPECT_EQ(pieces[1], "{b}");
    EXPECT_EQ(pieces[2], "");
    // One character text was passed, yet eleven pieces come back: the state and ten places for
    // characters. Readers therefore have to accept empty pieces.
    EXPECT_EQ(splitSaveText(joinSaveText("{s}", {"{c}"})).size(), 11u);
}

TEST(SaveTextTest, PieceTestsAreCaseSensitiveAndWantTheBraceFirst) {
    struct Case {
        const char* text;
        bool state, character, import;
    };
    // The tests look at the text's beginning and end, so one leading blank is enough to fail. The
    // last case begins like a state but ends in a line feed, which keeps it a state piece and
    // rules it out as an import.
    const Case cases[] = {
        {R"({"data_json":""})", true, false, true},
        {R"( {"data_json":""})", false, false, false},
        {R"({"DATA_JSON":""})", false, false, false},
        {R"({"player_id":3})", false, true, false},
        {"", false, false, false},
        {R"({"data_json":"")"
         "\"}\n",
         true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSlotStatePiece(c.text), c.state) << c.text;
        EXPECT_EQ(isCharacterPiece(c.text), c.character) << c.text;
        EXPECT_EQ(isImportText(c.text), c.import) << c.text;
    }
    // A whole save text ending in an empty piece does not end with "}".
    EXPECT_FALSE(isImportText(joinSaveText(R"({"data_json":""})", {})));
}

TEST_F(CoreTest, SaveCompactsThePartyInMemoryAndInTheStore) {
    DO->save_id = 1;
    DO->Party_List = {-1, 3, -1, 0};
    ASSERT_TRUE(DS->Save());
    // Members move forward in their old order, 3 before 0, and the -1 places gather at the end.
    // The live list is changed too, so indexes into it taken before the save no longer hold.
    EXPECT_EQ(DO->Party_List, (std::vector<int>{3, 0, -1, -1}));
    const auto stored = nlohmann::json::parse(game.store().getText("DATAKEY1", ""));
    EXPECT_EQ(stored["Party_List"], nlohmann::json({3, 0, -1, -1}));
    EXPECT_FALSE(game.store().has("DATAKEY0"));
}

TEST_F(CoreTest, LoadingANeverSavedSlotGivesANewGameAndTenFreeRecords) {
    DS->Load(2);
    EXPECT_EQ(DO->Supporter_name, "フェアリー");
    EXPECT_EQ(DO->gold, 0);
    // A free place is a record with an empty name that still carries its own roster id, and it has
    // a controller too. Code that walks the roster must test the name, not look for null.
    for (int id = 0; id < 10; ++id) {
        EXPECT_EQ(CO->getCharacterSave(id).player_id, id);
        EXPECT_TRUE(CO->getCharacterSave(id).chara_name.empty());
        ASSERT_NE(member(id), nullptr) << id;
        EXPECT_EQ(member(id)->status_mode, 1);
    }
    EXPECT_TRUE(game.logContains("save_data Load!"));
}

TEST_F(CoreTest, ASlotRoundTripsThroughTheStoreAndItsPiecesAreIgnoredOnLoad) {
    DO->save_id = 0;
    DO->gold = 4321;
    DO->isDebug = true;
    DO->Supporter_name = "Pip";
    DO->enemy_defeat_list[66] = 3;
    hire(0, "Hero");
    hire(4, "Mage");
    ASSERT_TRUE(DS->AllSave());
    const std::string state_text = game.store().getText("DATAKEY0", "");

    // The live values are overwritten so that what the load shows can only have come from the
    // store. The slot number is set to 2 to prove that loading slot 0 also switches the current
    // slot.
    DO->gold = 0;
    DO->enemy_defeat_list.clear();
    DO->save_id = 2;
    CO->setCharacterSave(CharacterSave{});
    DS->Load(0);
    EXPECT_EQ(DO->gold, 4321);
    EXPECT_FALSE(DO->isDebug);  // never survives a load
    EXPECT_EQ(DO->save_id, 0);
    EXPECT_EQ(DO->enemy_defeat_list.at(66), 3);
    EXPECT_EQ(CO->getCharacterSave(0).chara_name, "Hero");
    EXPECT_EQ(CO->getCharacterSave(4).chara_name, "Mage");
    EXPECT_EQ(CO->getCharacterNum(), 2);

    // The same state with character pieces behind it loads the same way.
    game.store().setText("DATAKEY0", joinSaveText(state_text, {R"({"player_id":1,"chara_name":"X"})"}));
    // Gold differs from the stored 4321 so that a skipped load would show. The name "X" must not
    // appear, because a load takes characters from their own keys and not from pieces behind the
    // state.
    DO->gold = 1;
    DS->Load(0);
    EXPECT_EQ(DO->gold, 4321);
    EXPECT_TRUE(CO->getCharacterSave(1).chara_name.empty());
}

TEST_F(CoreTest, AnUnreadableStoredStateIsLoggedAndLeavesTheStateAlone) {
    // The state breaks off in the middle, one record is sound, and one claims id 44 under the key
    // of id 4. Each is judged alone: the state is left as it was, id 3 loads, and id 4 becomes a
    // blank record with its proper number.
    game.store().setText("DATAKEY0", R"({"data_json":"","gold":)");
    game.store().setText("CHARA0KEY03", R"({"player_id":3,"chara_name":"Ok"})");
    game.store().setText("CHARA0KEY04", R"({"player_id":44,"chara_name":"Far"})");
    DO->gold = 10;
    DS->Load(0);
    EXPECT_EQ(DO->gold, 10);
    EXPECT_TRUE(game.logContains("stored state unreadable"));
    EXPECT_EQ(CO->getCharacterSave(3).chara_name, "Ok");
    EXPECT_TRUE(CO->getCharacterSave(4).chara_name.empty());
    EXPECT_EQ(CO->getCharacterSave(4).player_id, 4);
}

TEST_F(CoreTest, AllInitSaveResetsOnlyTheCurrentSlot) {
    // These plain words are no JSON, so a neighbouring slot that was read and written again would
    // not keep them. Keys ending in 05 and 25 are character 5 of slots 0 and 2.
    game.store().setText("DATAKEY0", "zero");
    game.store().setText("DATAKEY2", "two");
    game.store().setText("CHARA0KEY05", "five");
    game.store().setText("CHARA0KEY25", "five");
    DS->Load(1);
    DO->save_id = 1;
    hire(0, "Hero");
    // The controller holds its own copy of the record, so it is given the name as well; a reset
    // that missed either copy could write "Hero" back.
    member(0)->chara.chara_name = "Hero";
    DO->gold = 99;
    ASSERT_TRUE(DS->AllInitSave());
    EXPECT_EQ(game.store().getText("DATAKEY0", ""), "zero");
    EXPECT_EQ(game.store().getText("DATAKEY2", ""), "two");
    EXPECT_EQ(game.store().getText("CHARA0KEY05", ""), "five");
    EXPECT_EQ(game.store().getText("CHARA0KEY25", ""), "five");
    // A reset writes a blank record under the key instead of removing it, which is why the text
    // can be parsed here.
    const auto hero = nlohmann::json::parse(game.store().getText("CHARA0KEY10", ""));
    EXPECT_EQ(hero["chara_name"], "");
    EXPECT_EQ(nlohmann::json::parse(game.store().getText("DATAKEY1", ""))["gold"], 0);
    EXPECT_TRUE(game.logContains("playersInit:0"));
    EXPECT_TRUE(game.logContains("PlayerInitSave:0/"));
}

TEST_F(CoreTest, RefusedTextsStoreNothingAndLoseNothingSavedBefore) {
    DO->save_id = 0;
    DO->gold = 50;
    ASSERT_TRUE(DS->Save());
    const std::string before = game.store().getText("DATAKEY0", "");
    // In order: a text cut short, a value of the wrong type, key and value lists of different
    // length, and a repeated key. The last two are valid JSON but can't form a map, so parsing
    // alone is not enough of a check.
    for (const char* text : {R"({"data_json":"","gold":)", R"({"data_json":"","gold":"x"})",
                             R"({"data_json":"","rune_list_Keys":[1,2],"rune_list_Vals":[1]})",
                             R"({"data_json":"","rune_list_Keys":[4,4],"rune_list_Vals":[1,1]})"}) {
        EXPECT_FALSE(DS->SaveFromText(text)) << text;
        EXPECT_EQ(game.store().getText("DATAKEY0", ""), before) << text;
    }
    for (const char* text : {R"({"player_id":10,"chara_name":"A"})", R"({"player_id":29,"chara_name":"A"})",
                             R"({"player_id":-1,"chara_name":"A"})", R"({"player_id":2,"HP":"full"})",
                             R"({"player_id":2,"job_point_Keys":[0,1],"job_point_Vals":[5]})"}) {
        EXPECT_FALSE(DS->CharaSaveFromText(text)) << text;
    }
    // The first three are the keys that ids 10, 29 and -1 would give if simply appended to the
    // slot. The fourth belongs to a valid id whose records were refused for their content.
    for (const char* key : {"CHARA0KEY010", "CHARA0KEY029", "CHARA0KEY0-1", "CHARA0KEY02"}) {
        EXPECT_FALSE(game.store().has(key)) << key;
    }
}

TEST_F(CoreTest, ADownloadedTextIsAppliedOnlyWhenEveryPieceReads) {
    DO->save_id = 1;
    hire(2, "Stays");
    DS->Save();
    DS->Load(1);
    // The text names slot 2 while slot 1 is open, which lets the end of the test show that the
    // number in a download is not taken over.
    const std::string state = R"({"data_json":"","gold":777,"save_id":2})";
    const std::string hero = R"({"player_id":0,"chara_name":"Lead","MAX_HP":10,"HP":10})";
    const std::string good = R"({"player_id":5,"chara_name":"Five","MAX_HP":10,"HP":10})";

    for (const std::string& bad :
         {std::string(R"({"player_id":10,"chara_name":"Ten"})"),
          std::string(R"({"player_id":3,"chara_name":)"), std::string("not a record")}) {
        // The bad piece comes last, behind two readable ones. Applying pieces while reading them
        // would already have stored key 15 or set gold to 777, so everything has to be read before
        // anything is changed.
        EXPECT_FALSE(DS->applySaveText(joinSaveText(state, {hero, good, bad}))) << bad;
        EXPECT_EQ(CO->getCharacterSave(2).chara_name, "Stays") << bad;
        EXPECT_FALSE(game.store().has("CHARA0KEY15")) << bad;
        EXPECT_NE(DO->gold, 777) << bad;
    }
    EXPECT_FALSE(DS->applySaveText(" " + joinSaveText(state, {hero, good})));
    // Without the hero's record the slot would be left with nobody to lead it.
    for (const std::string& text : {joinSaveText(state, {good}), joinSaveText(state, {}), std::string("{}")}) {
        EXPECT_FALSE(DS->applySaveText(text)) << text;
        EXPECT_EQ(CO->getCharacterSave(2).chara_name, "Stays") << text;
        EXPECT_NE(DO->gold, 777) << text;
    }
    EXPECT_TRUE(game.logContains("no record of the hero"));

    // The record lands under its own roster id, whatever its position; the open slot keeps its number.
    engine::Log::clearCaptured();
    ASSERT_TRUE(DS->applySaveText(joinSaveText(state, {good, hero})));
    EXPECT_EQ(DO->gold, 777);
    EXPECT_EQ(DO->save_id, 1);
    EXPECT_TRUE(game.store().has("CHARA0KEY15"));
    EXPECT_EQ(CO->getCharacterSave(5).chara_name, "Five");
    EXPECT_EQ(CO->getCharacterSave(0).chara_name, "Lead");
    EXPECT_TRUE(CO->getCharacterSave(2).chara_name.empty());  // cleared by the download
    // The captured log was cleared just before, so the count covers this call alone: two records
    // given, two lines.
    EXPECT_EQ(std::count(game.log().begin(), game.log().end(), "chara_save_data Load!"), 2);
    EXPECT_TRUE(game.logContains("save_data Load!"));
    EXPECT_TRUE(game.logContains("playersInit:"));
}

TEST_F(CoreTest, SettingsDefaultWhenTheStoreIsEmptyAndSaveExactlyNineKeys) {
    // The two AD fields have no stored key, so they are given odd values here to show that loading
    // leaves them alone while the other nine fall back to defaults.
    DSYS->ADSHOW = false;
    DSYS->ADINTERPERB = 7;
    DS->SystemLoad();
    EXPECT_EQ(DSYS->language_id, 0);
    EXPECT_FLOAT_EQ(DSYS->BGM, 0.9f);
    EXPECT_FLOAT_EQ(DSYS->SE, 0.9f);
    EXPECT_FLOAT_EQ(DSYS->Voice, 0.4f);
    EXPECT_FALSE(DSYS->Mute);
    EXPECT_FLOAT_EQ(DSYS->battle_camera_y, 0.0f);
    EXPECT_FALSE(DSYS->AutoSleep);
    EXPECT_TRUE(DSYS->DeathCountDisplay);
    EXPECT_TRUE(DSYS->MissDisplay);
    EXPECT_FALSE(DSYS->ADSHOW);
    EXPECT_EQ(DSYS->ADINTERPERB, 7);

    DSYS->language_id = 1;
    DSYS->BGM = 0.25f;
    ASSERT_TRUE(DS->SystemSave());
    // The size counts the whole store, and nine matches the nine settings checked above. A setting
    // that gains a key must be added to this number.
    EXPECT_EQ(memory().size(), 9u);
    EXPECT_TRUE(game.store().has("BGMKey"));
    EXPECT_FALSE(game.store().has("BGMKEY"));
    DSYS->language_id = 0;
    DS->SystemLoad();
    EXPECT_EQ(DSYS->language_id, 1);
    EXPECT_FLOAT_EQ(DSYS->BGM, 0.25f);
}

TEST_F(CoreTest, AWholeSlotSaveOrResetIsOneCommit) {
    DS->Load(0);
    for (int id : {0, 1, 2}) {
        hire(id, "M");
        member(id)->chara.chara_name = "M";
    }
    // The count is read after the characters are set up, so that commits made by the setup don't
    // count. Saving the state and three characters then has to raise it by exactly one.
    const int before = memory().flushCount();
    ASSERT_TRUE(DS->AllSave());
    EXPECT_EQ(memory().flushCount(), before + 1);
    ASSERT_TRUE(DS->AllInitSave());
    EXPECT_EQ(memory().flushCount(), before + 2);
    // A save whose commit fails leaves the slot as it was once the process goes.
    DO->gold = 2;
    memory().failNextFlush();
    EXPECT_FALSE(DS->AllSave());
    memory().dropUnflushed();
    // Zero is what the reset committed last. The gold of 2 was written but not committed, and
    // dropping uncommitted writes stands for the process ending.
    EXPECT_EQ(nlohmann::json::parse(game.store().getText("DATAKEY0", ""))["gold"], 0);
}

TEST_F(CoreTest, AFailedFlushIsReportedAndLogged) {
    memory().failNextFlush();
    EXPECT_FALSE(DS->Save());
    EXPECT_TRUE(game.logContains("not saved"));
    // Here the writes themselves fail, not just the commit, and both remaining save calls must
    // report it.
    memory().setWritesFail(true);
    EXPECT_FALSE(DS->CharaSave(CharacterSave{}));
    EXPECT_FALSE(DS->SystemSave());
}

TEST_F(CoreTest, ThePasswordIsNeverWrittenToTheLog) {
    DO->www_user_password = "hunter2-secret";
    DO->save_id = 0;
    DS->Save();
    DS->Load(0);
    // A failed save goes through the error message as well, so that path is also searched for the
    // password.
    memory().failNextFlush();
    DS->Save();
    for (const std::string& line : game.log()) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    EXPECT_EQ(game.store().getText("DATAKEY0", "").find("hunter2"), std::string::npos);
    // The field stays in the stored text with an empty value, so the state keeps its full set of
    // keys.
    EXPECT_NE(game.store().getText("DATAKEY0", "").find("\"www_user_password\":\"\""), std::string::npos);
}

}  // namespace
