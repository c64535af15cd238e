#pragma once

#include <cstdint>

#include "engine/scene/Game.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
}  // namespace engine

namespace battle_camera {

// The camera found last, and the game and frame it was last checked in.
struct Remembered {
    engine::Weak<engine::Camera> camera;
    const engine::Game* checkedIn = nullptr;
    std::uint64_t checkedAt = 0;
};
inline Remembered remembered;

// Checks the remembered camera (or searches for one) and notes the frame.
engine::Camera* checkMain(engine::Game& game);

// The main camera, remembered between calls: hundreds of floating texts ask
// for it every frame, and a search walks the whole scene. Checked once a
// frame; looked up again once the remembered one goes, hides or belongs to
// another game. Null without one.
inline engine::Camera* main(engine::Game& game) {
    // Within the checked frame the answer stands while it lives.
    if (engine::Camera* camera = remembered.camera.get();
        camera && remembered.checkedIn == &game && remembered.checkedAt == game.frameCount()) {
        return camera;
    }
    return checkMain(game);
}

}  // namespace battle_camera
