#pragma once

#include <vector>

#include "core/IUpdatable.h"
#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

namespace engine {
class CircleCollider2D;
class SpriteRenderer;
}  // namespace engine

// The burst a shot leaves where it ends: a pooled copy of the "Burst"
// template that shows one sprite of its bank, sized by a size number, for
// its lifetime, then hides, which gives it back to its pool. Its circle is a
// trigger that nothing acts on: bursts hurt nobody. Stepped by the dispatcher
// while shown.
class Explosion final : public engine::Component, public IUpdatable {
public:
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;
    engine::SpriteArray ExprosionSpriteArray;  // scene data, by burst sprite number
    float explosion_time = 2.0f;                       // the lifetime it was given
    int power = 0;                                     // kept; nothing reads it
    float lifeTime = 1.0f;                             // seconds left
    bool isOut = false;                                // the sprite is shown
    int explosion_no = 0;
    int huge_no = 0;
    engine::Weak<engine::CircleCollider2D> cc2;
    bool isActive = false;  // in use, from set-up until it goes back to its pool

    // Sets up a burst just taken from its pool: lifetime, size (a size number
    // outside 0..11 keeps the template's radius), sprite, shown when isOutparm.
    void setSpriteTime(int explosion_no_parm, int huge_no_parm, float explosion_time_parm, int power_parm,
                       bool isOutparm);
    // The scale of the size number and the sprite; a number outside the bank shows nothing.
    void setSprite2(int explosion_no_parm);
    // Offered, not called in the battle: a sprite for one second.
    void setSprite(int explosion_no_parm, bool isOutparm);
    // Offered, not called in the battle: a whole scale from sizeMin up to, not including, sizeMax.
    void voidSetSize(int sizeMin, int sizeMax);

    void UpdateMe() override;
    // Hides the burst and marks it free.
    void toPool();

    void onEnable() override;
    void onDisable() override;
};
