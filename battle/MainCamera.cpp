/*
 * Keeps the remembered camera while it is still main, active and of this game, searches otherwise,
 * and stamps the frame even when none is found.
 */
#include "battle/MainCamera.h"

#include "engine/scene/Widgets.h"

namespace battle_camera {

engine::Camera* checkMain(engine::Game& game) {
    engine::Camera* camera = remembered.camera.get();
    if (!(camera && camera->isMain && camera->isActiveAndEnabled() && &camera->game() == &game)) {
        camera = engine::Camera::main(game);
        remembered.camera = camera;
    }
    remembered.checkedIn = &game;
    remembered.checkedAt = game.frameCount();
    return camera;
}

}  // namespace battle_camera
