#include <string>
#include <vector>

#include "tests/town/TownFixture.h"

namespace {

// The main road as a new player walks it, every step through the shipped
// scenes' own buttons: the title, the naming, the king's speech, the town
// and each facility that ships, the gate, then the slot read back from the
// store by a fresh set of persistent objects.
class MainRoadTest : public TownTest {
protected:
    void pressTo(const std::string& path, const std::string& scene) {
        ASSERT_TRUE(game.press(path)) << path;
        game.step();
        ASSERT_EQ(currentScene(), scene) << path;
    }
};

TEST_F(MainRoadTest, ANewGameWalksFromTheTitleThroughTheTownAndItsFacilitiesAndKeepsItsSlot) {
    // Title, a new slot, the two names.
    startTitle();
    ASSERT_TRUE(game.press("Canvas/Lang1Button"));
    ASSERT_TRUE(game.press("Canvas/Save1Button"));
    game.advance(2.0f);
    ASSERT_EQ(currentScene(), "Prologue");
    ASSERT_TRUE(game.type("Canvas/NameInput", "Aldo"));
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    setField("Canvas/FairyNameInput", "Lumi");
    ASSERT_TRUE(game.press("Canvas/NextButton"));
    pressTo("Canvas/NextButton", "Castle");

    // The king's speech; Return leads out of it into the town, which stores the visit.
    EXPECT_TRUE(game.visible("Canvas/KingPanel"));
    EXPECT_EQ(state().gold, 100);
    pressTo("Canvas/NextButton", "Town");
    EXPECT_TRUE(storedHas("\"game_point\":1"));
    EXPECT_TRUE(storedHas("\"gold\":100"));
    EXPECT_EQ(game.text("Canvas/BottomPanel/Comment"), "Lumi\n" + comment(1, 2));

    // Every facility that ships opens from the town and leads back.
    struct Facility {
        const char* button;
        const char* scene;
        const char* back;
    };
    const Facility facilities[] = {
        {"Canvas/CastleT", "Castle", "Canvas/NextButton"},
        {"Canvas/SmithT", "Smith", "Canvas/NextButton"},
        {"Canvas/TempleT", "Temple", "Canvas/NextButton"},
        {"Canvas/GuildT", "Guild", "Canvas/NextButton"},
        {"Canvas/INNT", "INN", "Canvas/NextButton"},
        {"Canvas/LibT", "Lib", "Canvas/NextButton"},
        {"Canvas/SettingT", "Setting1", "Canvas/ReturnButton"},
        {"Canvas/GateT", "Departure", "Canvas/Gate"},
    };
    for (const Facility& f : facilities) {
        SCOPED_TRACE(f.scene);
        pressTo(f.button, f.scene);
        pressTo(f.back, "Town");
    }
    // The weapon store: each of its ten lists opens over it and closes again.
    pressTo("Canvas/WeaponT", "WeaponStore");
    for (const char* list : {"BuyWeapon", "SellWeapon", "BuyHead", "SellHead", "BuyArmor", "SellArmor",
                             "BuyLeg", "SellLeg", "BuyItem", "SellItem"}) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(game.press(std::string("Canvas/") + list));
        game.step();
        EXPECT_TRUE(game.visible("StoreList/InfoPanel/CloseButton"));
        ASSERT_TRUE(game.press("StoreList/InfoPanel/CloseButton"));
        game.step();
        EXPECT_EQ(game.scenes(), std::vector<std::string>{"WeaponStore"});
    }
    pressTo("Canvas/NextButton", "Town");
    // The cloud world opens from the town and from the gate; its door leads to the gate.
    pressTo("Canvas/CloudT", "Cloud");
    EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 20));
    pressTo("Canvas/NextButton", "Departure");
    pressTo("Canvas/Cloud", "Cloud");
    pressTo("Canvas/NextButton", "Departure");
    pressTo("Canvas/Gate", "Town");
    EXPECT_EQ(state().game_point, 1);  // the castle's second visit changes nothing
    EXPECT_EQ(state().count_class, 0);

    // Back to the title and into the slot again: fresh objects read the store.
    pressTo("Canvas/SettingT", "Setting1");
    ASSERT_TRUE(game.press("Canvas/Set01Button"));
    pressTo("Canvas/Set01Button", "Title");
    game.step();
    ASSERT_TRUE(game.press("Canvas/Save1Button"));
    game.advance(2.0f);
    ASSERT_EQ(currentScene(), "Prologue");
    EXPECT_EQ(state().game_point, 1);
    EXPECT_EQ(state().gold, 100);
    EXPECT_EQ(state().Supporter_name, "Lumi");
    EXPECT_EQ(record(0).chara_name, "Aldo");
    EXPECT_EQ(record(0).birth_month, 1);
    EXPECT_EQ(state().year, 1);
    EXPECT_EQ(state().month, 1);
    EXPECT_EQ(state().date, 1);
    EXPECT_EQ(state().login_num, 1);
    pressTo("Canvas/NextButton", "Town");
    ASSERT_NE(member(0), nullptr);
    EXPECT_EQ(member(0)->chara.chara_name, "Aldo");

    // With the playhouse and the rebirth dojo bought, their buttons show.
    state().invest_list[8] = 1;
    state().invest_list[11] = 1;
    pressTo("Canvas/GateT", "Departure");
    EXPECT_TRUE(game.visible("Canvas/DojoTensei"));
    pressTo("Canvas/DojoTensei", "DojoTensei");
    pressTo("Canvas/NextButton", "Departure");
    pressTo("Canvas/Gate", "Town");
    EXPECT_TRUE(game.visible("Canvas/Dojo"));
    pressTo("Canvas/Dojo", "Playhouse");
    pressTo("Canvas/NextButton", "Town");
    EXPECT_TRUE(storedHas("\"invest_list_Keys\":[0,8,11]"));

    // Out through the gate onto the training ground: the entry screen, the stage with the
    // party walking on by itself to the camp, the retreat to the result screen, and home.
    pressTo("Canvas/GateT", "Departure");
    pressTo("Canvas/Stage000", "GameStageStart");
    EXPECT_EQ(game.game().find<TempObject>()->area_no, 0);
    pressTo("Canvas/NextButton", "GameStage");
    game.advance(1.0f);
    ASSERT_NE(member(0), nullptr);
    EXPECT_EQ(member(0)->status_mode, 0);
    EXPECT_EQ(game.text("Canvas/Card0/Name"), "Aldo");
    EXPECT_TRUE(game.game().loadErrors().empty());
    ASSERT_TRUE(game.press("Canvas/UnderPanel/AUTOButton1"));
    const double budget = game.game().time() + 120.0;
    while (currentScene() == "GameStage" && game.game().time() < budget) game.step();
    ASSERT_EQ(currentScene(), "GameStageInter") << "the party walks through the goal";
    EXPECT_EQ(state().date, 2) << "a night at the camp";
    pressTo("Canvas/ReturnButton", "GameStageClear");
    EXPECT_TRUE(storedHas("\"date\":3")) << "the result screen saves the next day";
    EXPECT_TRUE(storedHas("\"area_clear_list_Vals\":[0]")) << "a retreat clears nothing";
    EXPECT_FALSE(game.visible("Canvas/TownButton")) << "the ways on come after a moment";
    game.advance(1.6f);
    pressTo("Canvas/TownButton", "Town");
    EXPECT_EQ(game.game().find<TempObject>()->getMapNo(), 0);
    EXPECT_EQ(game.game().timeScale(), 1.0f);

    // The pub: the story moves on, a recruit joins the roster and is taken into the party;
    // the town's save stores what the pub left in memory.
    pressTo("Canvas/PubT", "Pub");
    EXPECT_EQ(state().game_point, 2);
    ASSERT_TRUE(game.press("Canvas/PartySRHButton"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/SearchButton"));
    setField("Canvas/PartySearchPanel/NameInput", "Bea");
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CreateButton"));
    ASSERT_TRUE(game.press("Canvas/PartySearchPanel/CloseButton"));
    ASSERT_TRUE(game.press("Canvas/PartyChangeButton"));
    ASSERT_TRUE(game.press("Canvas/PartyChangePanel/Change01Button"));
    ASSERT_TRUE(game.press("Canvas/PartyChangePanel/ChangeCloseButton"));
    EXPECT_FALSE(storedHas("\"Party_List\":[0,1,-1,-1]"));
    pressTo("Canvas/NextButton", "Town");
    EXPECT_TRUE(storedHas("\"Party_List\":[0,1,-1,-1]"));
    EXPECT_TRUE(storedHas("\"game_point\":2"));
    const std::string recruit = storedRecord(1);
    EXPECT_NE(recruit.find("\"chara_name\":\"Bea\""), std::string::npos);

    // The inn: a night in the stable for the two of them, stored in one commit.
    pressTo("Canvas/INNT", "INN");
    member(1)->chara.HP = 1;
    const int date = state().date;
    ASSERT_TRUE(game.press("Canvas/Rest"));
    game.step();
    const int commits = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/InfoPanel/Scroll View/Content/Row0/Button0"));
    EXPECT_EQ(memoryStore().flushCount(), commits + 1);
    EXPECT_EQ(state().date, date + 1);
    EXPECT_EQ(member(1)->chara.HP, 2);
    ASSERT_TRUE(game.press("Canvas/InfoPanel/CloseButton"));
    game.step();
    pressTo("Canvas/NextButton", "Town");
    EXPECT_TRUE(storedHas("\"date\":" + std::to_string(date + 1)));

    // The library: the bestiary opens over it and closes again; nothing is stored.
    pressTo("Canvas/LibT", "Lib");
    const int flushes = memoryStore().flushCount();
    ASSERT_TRUE(game.press("Canvas/BookEnemy"));
    game.step();
    EXPECT_TRUE(game.game().isLoaded("CommonList"));
    EXPECT_EQ(game.game().find<TempObject>()->common_list_status_id, 1);
    ASSERT_TRUE(game.press("Canvas/InfoPanel/CloseButton"));
    game.step();
    EXPECT_FALSE(game.game().isLoaded("CommonList"));
    EXPECT_EQ(memoryStore().flushCount(), flushes);
    pressTo("Canvas/NextButton", "Town");

    // A reload brings the slot and the roster back as stored.
    const std::string rested = storedRecord(1);
    EXPECT_NE(rested, recruit) << "the night healed the recruit";
    pressTo("Canvas/SettingT", "Setting1");
    ASSERT_TRUE(game.press("Canvas/Set01Button"));
    pressTo("Canvas/Set01Button", "Title");
    game.step();
    ASSERT_TRUE(game.press("Canvas/Save1Button"));
    game.advance(2.0f);
    ASSERT_EQ(currentScene(), "Prologue");
    EXPECT_EQ(state().game_point, 2);
    EXPECT_EQ(record(1).chara_name, "Bea");
    EXPECT_EQ(record(1).HP, 2);
    EXPECT_EQ(state().date, date + 1);
    EXPECT_EQ(state().Party_List[1], 1);
    pressTo("Canvas/NextButton", "Town");
    EXPECT_EQ(game.text("Canvas/MemberCard1/Name"), "Bea");
    EXPECT_EQ(storedRecord(1), rested);
}

}  // namespace
