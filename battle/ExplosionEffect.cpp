/*
 * Shows a hit spark and times it out: SetEffect() picks the sprite, UpdateMe() runs the time down
 * while the object is enabled, and disabling it in toPool() also ends its updates.
 */
#include "battle/ExplosionEffect.h"

#include "core/UpdateManager.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

void ExplosionEffect::onEnable() { BrimUtil::UpdateManager::AddUpdatable(this); }

void ExplosionEffect::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

void ExplosionEffect::SetEffect(int sprite_no) {
    // A reused copy comes back with its time used up.
    lifeTime = kLifeTime;
    MainSpriteRenderer = gameObject().getComponentInChildren<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = MainSpriteRenderer.get())
        renderer->sprite = engine::spriteAt(EffectSpriteArray, sprite_no);
}

void ExplosionEffect::UpdateMe() {
    lifeTime -= game().deltaTime();
    if (lifeTime <= 0.0f) toPool();
}

void ExplosionEffect::toPool() { gameObject().setActive(false); }
