#include "battle/MainCamera.h"

#include "engine/scene/Game.h"
#include "engine/scene/Weak.h"
#include "engine/scene/Widgets.h"

namespace battle_camera {

engine::Camera* main(engine::Game& game) {
    static engine::Weak<engine::Camera> remembered;
    engine::Camera* camera = remembered.get();
    if (camera && camera->isMain && camera->isActiveAndEnabled() && &camera->game() == &game) return camera;
    camera = engine::Camera::main(game);
    remembered = camera;
    return camera;
}

}  // namespace battle_camera
