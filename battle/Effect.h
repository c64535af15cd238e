#pragma once

#include "core/IUpdatable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Weak.h"

class EffectImage;
namespace engine {
class SpriteRenderer;
}

// A status marker over a fighter: shows a status sprite for the effect's
// remaining time, then hides itself until the next SetEffect. Stepped by the
// dispatcher while shown.
class Effect : public engine::Component, public IUpdatable {
public:
    float lifeTime = 2.0f;                                    // seconds of game time left
    engine::Weak<EffectImage> effectImage;                    // the marker bank; without one, the scene's
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;  // set by SetEffect

    // Shows sprite sprite_no of the marker bank (none outside it) for
    // parm_liftime seconds, replacing what it showed; 0 or less hides it at
    // the next pass.
    void SetEffect(int sprite_no, float parm_liftime);
    void UpdateMe() override;
    void toPool();

    void onEnable() override;
    void onDisable() override;
};
