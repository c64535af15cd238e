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

// A fighter's HP bar (and the panels' HP, MP and charge bars): its width
// follows point of max_point every frame, and it can hide itself once after
// displayTime seconds of game time. Stepped by the dispatcher while shown.
class Bar : public engine::Component, public IUpdatable {
public:
    float point = 0.0f;
    float max_point = 0.0f;
    float h_size = 0.0f;  // width of a full bar as a horizontal scale; 0 counts as 1
    bool time_use = true;
    float displayTime = 0.0f;  // the timer runs only while this is above 0
    engine::SpriteArray BarSpriteArray;
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;  // set by barStart

    // The share shown: point / max_point held within [0, 1]; empty when
    // max_point is 0 or less (a charge whose base ran down to 0).
    float fillRatio() const;
    // Shows sprite bar_no of BarSpriteArray (none outside it).
    void barStart(int bar_no);
    void UpdateMe() override;

    void onEnable() override;
    void onDisable() override;
};
