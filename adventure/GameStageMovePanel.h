#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Player;

// A stand-alone move panel: a press of the pointer above `bottomPos` (world
// y) walks the party's fighters toward the pressed side of world x 0, a
// release stops them. It shows no arrows and ignores the AUTO mode. The battle
// stage does not carry it: its own move controls do this work.
class GameStageMovePanel : public engine::Component {
public:
    std::vector<engine::Weak<Player>> players;  // taken once, when first found
    bool isTouch = false;
    float bottomPos = -4.0f;

    void update(float dt) override;
    void MoveLeft();
    void MoveRight();

    static void describe(engine::TypeBuilder<GameStageMovePanel>& t);

private:
    void moveListed(int move_mode);
};
