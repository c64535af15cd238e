/*
 * Turns presses on the screen into walking orders for the fighters. A press above bottomPos sends
 * them left or right by its side of the world's x = 0, and a release stops them through the same
 * moveListed.
 */
#include "adventure/GameStageMovePanel.h"

#include <algorithm>

#include "battle/Player.h"
#include "engine/scene/Game.h"
#include "engine/scene/Widgets.h"

void GameStageMovePanel::update(float /*dt*/) {
    engine::Game& world = game();
    // Searched again each frame until a fighter is found; after that the list stays fixed.
    if (players.empty()) {
        for (Player* fighter : world.findAll<Player>()) players.emplace_back(fighter);
    }
    const engine::PointerState& pointer = world.pointer();
    if (pointer.pressedThisFrame) {
        isTouch = true;
        if (const engine::Camera* camera = engine::Camera::main(world)) {
            const engine::Vec3 at = camera->screenToWorld(pointer.position);
            if (at.y > bottomPos) {
                if (at.x <= 0.0f) {
                    MoveLeft();
                } else {
                    MoveRight();
                }
            }
        }
    }
    if (pointer.releasedThisFrame) {
        isTouch = false;
        // Any release stops the fighters, even if the press was below bottomPos.
        moveListed(0);
    }
}

void GameStageMovePanel::MoveLeft() { moveListed(-1); }

void GameStageMovePanel::MoveRight() { moveListed(1); }

void GameStageMovePanel::moveListed(int move_mode) {
    // Orders reach the first four listed fighters, and those that no longer exist are skipped.
    const std::size_t count = std::min<std::size_t>(players.size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        if (Player* fighter = players[i].get()) fighter->move_mode = move_mode;
    }
}

void GameStageMovePanel::describe(engine::TypeBuilder<GameStageMovePanel>& t) {
    t.field("bottomPos", &GameStageMovePanel::bottomPos)
        .method("MoveLeft", &GameStageMovePanel::MoveLeft)
        .method("MoveRight", &GameStageMovePanel::MoveRight);
}
