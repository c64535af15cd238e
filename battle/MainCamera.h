#pragma once

namespace engine {
class Camera;
class Game;
}  // namespace engine

namespace battle_camera {

// The main camera, remembered between calls: hundreds of floating texts ask
// for it every frame, and a search walks the whole scene. Looked up again
// once the remembered one goes, hides or belongs to another game. Null
// without one.
engine::Camera* main(engine::Game& game);

}  // namespace battle_camera
