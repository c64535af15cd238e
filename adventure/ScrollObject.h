#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

// An endless sideways scroller: drifts left at `speed` units a second and,
// once its local x reaches `endPosition`, jumps back by startPosition -
// endPosition, keeping the overshoot. Placed by scene data, called by nobody.
class ScrollObject : public engine::Component {
public:
    float speed = 1.0f;
    float startPosition = 0.0f;
    float endPosition = 0.0f;
    float this_x = 0.0f;  // local x after the last move

    void update(float dt) override;
    void ScrollEnd();

    static void describe(engine::TypeBuilder<ScrollObject>& t);
};
