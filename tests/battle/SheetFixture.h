/*
 * Gives character-sheet tests a small running game: it loads a scene from JSON text, looks up the
 * persistent components in it and starts the random source from a known seed. member() then builds
 * a Character tied to that scene's fighter and floating-text template, and the text helpers read
 * back what the tested code has put on screen. The component pointers are filled once, after the
 * load, and are not refreshed if a test loads another scene.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "battle/Character.h"
#include "core/CharacterObject.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/Random.h"
#include "engine/data/MemoryStore.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace sheet_test {

// A stage-like scene: the persistent objects, a fighter's object and the
// floating-text template.
inline const char* kStageScene = R"({"objects":[
  {"name":"GameData","components":[
    {"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},{"type":"CharacterObject"},{"type":"TempObject"}]},
  {"name":"Fighter","position":[2,1,0]}],
  "templates":[{"name":"Floating","components":[{"type":"DamageText"},{"type":"Text"}]}]})";

class SheetTest : public ::testing::Test {
protected:
    // Types are registered before the load because the scene names its components by type. The
    // random source outlives the fixture, so leftover scripted draws are dropped before seeding.
    SheetTest() {
        registerGameComponents(game.game().registry());
        game.addSceneJson("Stage", kStageScene);
        game.load("Stage");
        DO = game.game().find<DataObject>();
        DSYS = game.game().find<DataSystem>();
        TO = game.game().find<TempObject>();
        CO = game.game().find<CharacterObject>();
        engine::Random::game().clearScript();
        engine::Random::game().seed(17);
    }
    ~SheetTest() override { engine::Random::game().clearScript(); }

    // A party member with all stats at `stat`, bound to the fighter's object.
    Character member(int stat = 1) {
        Character c;
        c.player_id = 1;
        c.chara_name = "Rell";
        c.STR = c.VIT = c.DEX = c.AGI = c.MAG = c.INT = c.FAI = c.HLT = c.LUC = stat;
        c.fighter_object = game.object("Fighter");
        c.damageUI = game.game().library().findTemplate("scene:Stage", "Floating");
        return c;
    }

    // Texts of the floating-text copies now shown, in scene order.
    std::vector<std::string> floatingTexts() {
        std::vector<std::string> texts;
        for (engine::Text* text : game.game().findAll<engine::Text>()) texts.push_back(text->text);
        return texts;
    }
    // Gives a default colour when no text is shown, so only floatingTexts() can tell that case
    // apart.
    engine::Color floatingColor() {
        engine::Text* text = game.game().find<engine::Text>();
        return text ? text->color : engine::Color{};
    }

    // The cast is unchecked and relies on the test game keeping its data in a MemoryStore.
    engine::MemoryStore& memory() { return static_cast<engine::MemoryStore&>(game.store()); }

    engine::testing::TestGame game;
    DataObject* DO = nullptr;
    DataSystem* DSYS = nullptr;
    TempObject* TO = nullptr;
    CharacterObject* CO = nullptr;
};

}  // namespace sheet_test
