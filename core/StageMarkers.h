#pragma once

#include "engine/scene/Component.h"

// Markers a battle-stage scene places at its start and goal gates; the stage
// controller finds them by type.
class PointStartScript : public engine::Component {};
class PointEndScript : public engine::Component {};

// Writes "!!" to the debug log when its scene starts.
class TestScript : public engine::Component {
public:
    void start() override;
};
