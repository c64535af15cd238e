/*
 * Shows a sprite for a limited time: SetEffect loads time and picture and activates the object,
 * UpdateMe counts down, and toPool hides it, which also ends the stepping.
 */
#include "battle/Effect.h"

#include "core/SpriteBanks.h"
#include "core/UpdateManager.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

void Effect::onEnable() { BrimUtil::UpdateManager::AddUpdatable(this); }

void Effect::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

void Effect::SetEffect(int sprite_no, float parm_liftime) {
    lifeTime = parm_liftime;
    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    // Searched only while no bank is linked.
    if (!effectImage) effectImage = game().find<EffectImage>();
    if (engine::SpriteRenderer* renderer = MainSpriteRenderer.get()) {
        const EffectImage* bank = effectImage.get();
        renderer->sprite = bank ? engine::spriteAt(bank->EffectSpriteArray1, sprite_no) : engine::Sprite{};
    }
    // Comes last, so time and sprite are ready when it appears.
    gameObject().setActive(true);
}

void Effect::UpdateMe() {
    lifeTime -= game().deltaTime();
    if (lifeTime <= 0.0f) toPool();
}

void Effect::toPool() { gameObject().setActive(false); }
