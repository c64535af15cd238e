#include "battle/MainCamera.h"

#include <cstdint>

#include "engine/scene/Game.h"
#include "engine/scene/Weak.h"
#include "engine/scene/Widgets.h"

namespace battle_camera {

engine::Camera* main(engine::Game& game) {
    static engine::Weak<engine::Camera> remembered;
    static const engine::Game* checkedIn = nullptr;
    static std::uint64_t checkedAt = 0;
    engine::Camera* camera = remembered.get();
    // Checked once a frame; within the frame the answer stands while it lives.
    if (camera && checkedIn == &game && checkedAt == game.frameCount()) return camera;
    if (!(camera && camera->isMain && camera->isActiveAndEnabled() && &camera->game() == &game)) {
        camera = engine::Camera::main(game);
        remembered = camera;
    }
    checkedIn = &game;
    checkedAt = game.frameCount();
    return camera;
}

}  // namespace battle_camera
