/*
 * Drifts its object left by speed times dt each frame, then tests the new x for the wrap.
 */
#include "adventure/ScrollObject.h"

#include "engine/scene/GameObject.h"

void ScrollObject::update(float dt) {
    gameObject().translateLocal({-speed * dt, 0.0f, 0.0f});
    this_x = gameObject().localPosition().x;
    if (this_x <= endPosition) ScrollEnd();
}

// With start 10 and end -10, an x of -10.2 becomes 9.8.
void ScrollObject::ScrollEnd() { gameObject().translateLocal({startPosition - endPosition, 0.0f, 0.0f}); }

void ScrollObject::describe(engine::TypeBuilder<ScrollObject>& t) {
    t.field("speed", &ScrollObject::speed)
        .field("startPosition", &ScrollObject::startPosition)
        .field("endPosition", &ScrollObject::endPosition);
}
