/*
 * Runs a burst from set-up to its return to the pool. setSpriteTime() fills in the fields and the
 * look, enabling the object puts it on the update dispatcher, and UpdateMe() counts lifeTime down
 * in game time. toPool() then disables the object, which takes it off the dispatcher again through
 * onDisable().
 */
#include "battle/Explosion.h"

#include "battle/ShotRules.h"
#include "core/UpdateManager.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"

void Explosion::onEnable() { BrimUtil::UpdateManager::AddUpdatable(this); }

void Explosion::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

void Explosion::setSpriteTime(int explosion_no_parm, int huge_no_parm, float explosion_time_parm,
                              int power_parm, bool isOutparm) {
    power = power_parm;
    explosion_time = explosion_time_parm;
    lifeTime = explosion_time_parm;
    isOut = isOutparm;
    explosion_no = explosion_no_parm;
    // Must be stored before setSprite2() runs, which takes the scale from this field and not from
    // a parameter.
    huge_no = huge_no_parm;
    cc2 = gameObject().getComponent<engine::CircleCollider2D>();
    if (engine::CircleCollider2D* circle = cc2.get()) {
        if (const std::optional<float> radius = shot_rules::burstRadius(huge_no)) circle->setRadius(*radius);
        circle->setTrigger(true);
    }
    isActive = true;
    setSprite2(explosion_no);
}

void Explosion::setSprite2(int explosion_no_parm) {
    explosion_no = explosion_no_parm;
    gameObject().setLocalScale(shot_rules::burstScale(huge_no));
    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = MainSpriteRenderer.get()) {
        renderer->sprite = engine::spriteAt(ExprosionSpriteArray, explosion_no);
        // A burst set up with isOut false still lives out its time, only unseen.
        renderer->setEnabled(isOut);
    }
}

void Explosion::setSprite(int explosion_no_parm, bool isOutparm) {
    explosion_no = explosion_no_parm;
    // huge_no is not touched on this path, so the scale is that of the last size number set.
    lifeTime = 1.0f;
    isOut = isOutparm;
    setSprite2(explosion_no);
}

void Explosion::voidSetSize(int sizeMin, int sizeMax) {
    const auto s = static_cast<float>(engine::Random::game().range(sizeMin, sizeMax));
    gameObject().setLocalScale({s, s, 1.0f});
}

void Explosion::UpdateMe() {
    lifeTime -= game().deltaTime();
    if (lifeTime <= 0.0f) toPool();
}

void Explosion::toPool() {
    gameObject().setActive(false);
    isActive = false;
}
