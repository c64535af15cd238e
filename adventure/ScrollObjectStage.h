#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"

class Background;
class Player;
class TempObject;

// One background layer of a battle stage. At the start it takes its tiles'
// sprite and its scroll factor from the stage row (by `sprite_race_id`);
// then it drifts against the leader's walking and wraps so that it always
// covers the view. A factor of exactly 0 pins it behind the leader. The layer
// and the leader share one local frame: offsets are compared in local x.
class ScrollObjectStage : public engine::Component {
public:
    engine::Weak<TempObject> TO;
    engine::Weak<Background> background;
    int sprite_race_id = 0;  // 0..5
    float scroll_speed = 0.0f;
    float startPosition = 0.0f;  // the wrap shift, and a pinned layer's offset behind the leader
    float endPosition = 0.0f;    // the lowest offset from the leader before the layer wraps forward
    bool scroll_stop = false;

    void start() override;
    void update(float dt) override;

    // One scroll step of `dt` seconds.
    void setScroll(float dt);
    void ScrollEndR();
    void ScrollEndL();

    static void describe(engine::TypeBuilder<ScrollObjectStage>& t);

private:
    Player* leader() const;
};
