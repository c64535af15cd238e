#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

namespace engine {
class Image;
class RigidBody2D;
}  // namespace engine

// A decorative falling star on a menu screen: a UI image with its own body.
// Once a second it switches between two sprites and is pushed to the left;
// gravity makes it fall, and once below -100 it starts again from its
// starting height at a stretched starting x.
class ShootingStarScript : public engine::Component {
public:
    engine::Weak<engine::Image> starImage;    // found on its own object at start
    engine::SpriteArray StarImage10;  // entries 0 and 1 are used
    engine::Weak<engine::RigidBody2D> RD2;    // found on its own object at start
    float init_x = 0.0f;                      // the body's place at start, canvas pixels
    float init_y = 0.0f;
    int run_id = 0;  // sprite shown last
    float run_time = 0.0f;
    float run_time_base = 1.0f;  // seconds between steps
    float speed = 100.0f;        // strength of the push, drawn at start

    void start() override;
    void update(float dt) override;
    // Draws a new push strength from 300 to 2500.
    void setFunc();

private:
    bool ready_ = false;
};
