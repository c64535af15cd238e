/*
 * Enters the ten adventure screen components in the registry it is handed. Each type goes in under
 * a text key equal to its class name, together with its own static describe function, which names
 * the fields and methods of that class. The registry is taken by reference and nothing is kept
 * here, so the caller owns it throughout.
 */
#include "adventure/AdventureComponents.h"

#include "adventure/AreaChipScript.h"
#include "adventure/GameOver.h"
#include "adventure/GameStage.h"
#include "adventure/GameStageClear.h"
#include "adventure/GameStageInter.h"
#include "adventure/GameStageMovePanel.h"
#include "adventure/GameStageStart.h"
#include "adventure/MapScript.h"
#include "adventure/ScrollObject.h"
#include "adventure/ScrollObjectStage.h"
#include "engine/scene/ComponentRegistry.h"

// A key is plain text, so renaming a class does not change the name it is registered under.
void registerAdventureComponents(engine::ComponentRegistry& registry) {
    registry.add<GameStageStart>("GameStageStart", GameStageStart::describe);
    registry.add<GameStage>("GameStage", GameStage::describe);
    registry.add<GameStageMovePanel>("GameStageMovePanel", GameStageMovePanel::describe);
    registry.add<ScrollObject>("ScrollObject", ScrollObject::describe);
    registry.add<ScrollObjectStage>("ScrollObjectStage", ScrollObjectStage::describe);
    registry.add<GameStageInter>("GameStageInter", GameStageInter::describe);
    registry.add<GameStageClear>("GameStageClear", GameStageClear::describe);
    registry.add<GameOver>("GameOver", GameOver::describe);
    registry.add<MapScript>("MapScript", MapScript::describe);
    registry.add<AreaChipScript>("AreaChipScript", AreaChipScript::describe);
}
