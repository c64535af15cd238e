/*
 * Runs the start screens in a headless game for the tests that derive from it. Each test gets a
 * fresh game, with the components registered before any scene is loaded, and the helpers that need
 * a screen go through startTitle, which loads the title and runs one step. The Device is one
 * instance for the whole process, so it is reset on both sides of a test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/CharacterSave.h"
#include "core/DataObject.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "engine/data/Device.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

// The shipped start screens, driven headless, with the castle and the town
// they hand over to.
class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::instance().reset();
        registerGameComponents(game.game().registry());
        game.useAssets();
    }
    void TearDown() override { engine::Device::instance().reset(); }

    void startTitle() {
        game.load("Title");
        game.step();
    }
    // From the title through the chosen slot into the prologue.
    void enterSlot(const char* slot_button) {
        // A failed ASSERT leaves only this helper, so the calling test still runs on.
        startTitle();
        ASSERT_TRUE(game.press(std::string("Canvas/") + slot_button));
        game.advance(2.0f);
        ASSERT_EQ(currentScene(), "Prologue");
    }
    // The settings screens are opened from the town; the title brings the state.
    void openScene(const char* scene) {
        startTitle();
        game.game().loadScene(scene);
        game.step();
        ASSERT_EQ(currentScene(), scene);
    }
    std::string currentScene() {
        const engine::Scene* scene = game.game().currentScene();
        return scene ? scene->name() : std::string();
    }
    void storeHero(int slot, const std::string& name) {
        CharacterSave record;
        record.player_id = 0;
        record.chara_name = name;
        // Slot 1 gives the key CHARA0KEY10: the slot, then record 0, the hero.
        game.store().setText("CHARA0KEY" + std::to_string(slot) + "0", record.toJson());
        game.store().flush();
    }
    void setField(const std::string& path, const std::string& text) {
        engine::GameObject* object = game.object(path);
        ASSERT_NE(object, nullptr) << path;
        object->getComponentInChildren<engine::InputField>()->setText(text);
    }
    // Dereferences what find returns, so a scene holding the object must be loaded first.
    DataObject& state() { return *game.game().find<DataObject>(); }
    DataSystem& settings() { return *game.game().find<DataSystem>(); }
    std::size_t logCount(const std::string& line) const {
        std::size_t n = 0;
        for (const std::string& l : game.log()) n += l == line;
        return n;
    }

    engine::testing::TestGame game;
};
