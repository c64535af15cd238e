#pragma once

#include <vector>

#include "core/IUpdatable.h"
#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

namespace engine {
class SpriteRenderer;
}

// One pooled hit spark: shows a sprite where a shot hit for lifeTime seconds
// of game time, then hides, which gives it back to its pool. It does not
// move. Stepped by the dispatcher while shown.
class ExplosionEffect final : public engine::Component, public IUpdatable {
public:
    static constexpr float kLifeTime = 0.5f;

    float lifeTime = kLifeTime;
    engine::SpriteArray EffectSpriteArray;            // 0 over enemies, 1 over party members
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;  // fetched at each set-up

    // A number outside EffectSpriteArray shows no sprite.
    void SetEffect(int sprite_no);
    void UpdateMe() override;
    void toPool();

    void onEnable() override;
    void onDisable() override;
};
