/*
 * Drives a falling star in timed steps rather than every frame. start finds the image and body,
 * stores the starting place and draws the push; update then counts time and does nothing until a
 * step is due. Sprite, push and the floor check all share that step, so a star can sink past the
 * floor before it is put back.
 */
#include "battle/ShootingStarScript.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"

namespace {

constexpr float kFloor = -100.0f;  // below this a star starts again

}  // namespace

void ShootingStarScript::start() {
    starImage = gameObject().getComponent<engine::Image>();
    RD2 = gameObject().getComponent<engine::RigidBody2D>();
    if (!starImage || !RD2) {
        engine::Log::write("Falling star " + gameObject().name() +
                           " needs an image and a body: it stays still");
        return;
    }
    const engine::Vec2 at = RD2->position();
    init_x = at.x;
    init_y = at.y;
    setFunc();
    // Set last, so update stays idle unless both components were found and the starting place is
    // stored.
    ready_ = true;
}

void ShootingStarScript::setFunc() { speed = engine::Random::game().rangeFloat(300.0f, 2500.0f); }

void ShootingStarScript::update(float dt) {
    engine::Image* image = starImage.get();
    engine::RigidBody2D* body = RD2.get();
    if (!ready_ || !image || !body) return;
    // The leftover of the frame that ends a count is dropped.
    run_time += dt;
    if (!(run_time > run_time_base)) return;
    // Flipped before the sprite is chosen, so the first step shows entry 1.
    run_id = run_id == 0 ? 1 : 0;
    run_time = 0.0f;
    image->sprite = engine::spriteAt(StarImage10, run_id);
    body->addForce({-5.0f * speed, 0.0f});
    if (body->position().y < kFloor) {
        // Without this the speed gained in the fall would carry over into the next one.
        body->setVelocity({0.0f, 0.0f});
        const float stretch = engine::Random::game().rangeFloat(1.0f, 1.5f);
        // Scales the stored x, not the current one, so stretches never compound: a start at 200
        // returns between 200 and 300.
        body->moveTo({init_x * stretch, init_y, 0.0f});
    }
}
