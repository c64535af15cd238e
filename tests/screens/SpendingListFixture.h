#pragma once

#include <string>
#include <vector>

#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/FunctionScript.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/CommonScroll2.h"
#include "screens/IInnRest.h"
#include "tables/rules/DataCommon.h"
#include "tests/screens/CommonListFixture.h"

// Stands in for the inn screen until it ships: a night pays the room, heals
// the roster by the room's HP, passes a day and stores the records and the
// slot; short of gold it refuses and stores nothing.
class InnStandIn : public engine::Component, public IInnRest {
public:
    std::vector<int> nights;
    void rest(int room_no) override {
        nights.push_back(room_no);
        DataObject* DO = game().find<DataObject>();
        TempObject* TO = game().find<TempObject>();
        DataSave* DS = game().find<DataSave>();
        const CommonRecord room = DataCommon::getCommonData(0, 0, room_no);
        const int price = tables::cellInt(room[6]);
        if (!DO || !TO || !DS || DO->gold < price) return;
        DO->gold -= price;
        TO->partyPlayerHPRecover(tables::cellInt(room[7]));
        FunctionScript::DateAddOnly(1, *DO, *TO);
        DataSave::Batch night = DS->batch();
        TO->partyPlayerSaveInStatus();
        DS->Save();
        static_cast<void>(night.commit());
    }
    static void describe(engine::TypeBuilder<InnStandIn>&) {}
};

// The spending modes of the generic list over a test screen: "ListBase"
// (nothing beneath) or "InnBase" (the stand-in inn beneath). The party panel
// beneath is the guild's own.
class SpendingListTest : public CommonListTest {
protected:
    static constexpr const char* kHeader = "Canvas/InfoPanel/CommonText";

    void SetUp() override {
        CommonListTest::SetUp();
        game.game().registry().add<InnStandIn>("InnStandIn", InnStandIn::describe);
        game.addSceneJson("InnBase", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "InnStandIn"}]},
            {"name": "SceneCotrol", "components": [{"type": "SceneCotrol"}]}]})");
    }

    int flushes() { return memoryStore().flushCount(); }
    std::string header() { return game.text(kHeader); }
    bool buttonShown(int row) { return game.visible(rowPath(row) + "/Button0"); }
    std::string caption(int row) { return rowText(row, "Button0"); }
    CommonScroll2& handlers(int row) { return *game.object(rowPath(row))->getComponent<CommonScroll2>(); }
    // The slot state in memory as it would be stored.
    std::string slotNow() {
        DataObject& DO = state();
        DO.setList();
        return slotStateJson(DO.state());
    }
    int soundsPlayed() const { return static_cast<int>(game.sounds().size()); }
    // The row showing `key`, or -1.
    int rowOf(int key) {
        const std::vector<std::string> keys = shownKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == std::to_string(key)) return static_cast<int>(i);
        }
        return -1;
    }

    // A press that must be refused: nothing in memory or in the store
    // changes, nothing sounds and nothing is committed.
    void expectRefused(int row, int button = 0) {
        const std::string before = slotNow();
        const std::string stored = storedSlot();
        const int commits = flushes();
        const int sounds = soundsPlayed();
        ASSERT_TRUE(pressButton(row, button));
        EXPECT_EQ(slotNow(), before);
        EXPECT_EQ(storedSlot(), stored);
        EXPECT_EQ(flushes(), commits);
        EXPECT_EQ(soundsPlayed(), sounds);
    }
    // A press that must go through in one commit with effect `se_row` once
    // (-1: no sound at all); the stored slot is then the one in memory.
    void expectOneCommit(int row, int se_row, int button = 0) {
        const int commits = flushes();
        const int sounds = soundsPlayed();
        const int effects = se_row >= 0 ? effectsPlayed(se_row) : 0;
        ASSERT_TRUE(pressButton(row, button));
        EXPECT_EQ(flushes(), commits + 1);
        if (se_row >= 0) {
            EXPECT_EQ(effectsPlayed(se_row), effects + 1);
        } else {
            EXPECT_EQ(soundsPlayed(), sounds);
        }
        EXPECT_EQ(storedSlot(), slotNow());
    }
    // Scrolls row `row` into view and presses its Button0, Button1 ("+") or Button2 ("-").
    bool pressButton(int row, int button = 0) {
        scrollTo(row);
        return game.press(rowPath(row) + "/Button" + std::to_string(button));
    }
};
