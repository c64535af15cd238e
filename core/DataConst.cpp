/*
 * Finds the deployment settings of the running game and reads the server address, pass phrase and
 * cipher key from them, with a fallback text for each.
 */
#include "core/DataConst.h"

#include <memory>

#include "engine/data/DeploymentSettings.h"
#include "engine/scene/Game.h"

const engine::DeploymentSettings& DataConst::deployment() {
    engine::Game* game = engine::Game::current();
    // Without a running game nothing can own a copy, so the shared settings serve.
    if (!game) return engine::DeploymentSettings::game();
    // Kept with the game, never in a static: the next game reads its own.
    if (!game->service<engine::DeploymentSettings>()) {
        game->provide(std::make_shared<engine::DeploymentSettings>(
            engine::DeploymentSettings::fromFile(engine::DeploymentSettings::gameFile())));
    }
    // The reference belongs to the game's service, so do not hold it beyond that game.
    return *game->service<engine::DeploymentSettings>();
}

std::string DataConst::server_name() {
    return deployment().text("server_name", "https://duskhelm2.invalid/php/");
}

std::string DataConst::server_angou() { return deployment().text("server_angou", ""); }

std::string DataConst::getAesKey() { return deployment().text("aesKey", ""); }
