/*
 * Draws a bar as the share of max_point that point holds and counts down its hide timer. Enabling
 * adds it to the update dispatcher and disabling removes it. UpdateMe works the share out afresh
 * at each step, so changing point or max_point is enough to move the bar.
 */
#include "battle/Bar.h"

#include "core/UpdateManager.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

void Bar::onEnable() { BrimUtil::UpdateManager::AddUpdatable(this); }

void Bar::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

float Bar::fillRatio() const {
    if (point == 0.0f || !(max_point > 0.0f)) return 0.0f;
    const float ratio = point / max_point;
    if (!(ratio > 0.0f)) return 0.0f;  // negative or not a number
    return ratio < 1.0f ? ratio : 1.0f;
}

void Bar::barStart(int bar_no) {
    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    const engine::Sprite look = engine::spriteAt(BarSpriteArray, bar_no);
    if (engine::SpriteRenderer* renderer = MainSpriteRenderer.get()) renderer->sprite = look;
    if (engine::Image* image = gameObject().getComponent<engine::Image>()) image->sprite = look;
}

void Bar::UpdateMe() {
    engine::GameObject& self = gameObject();
    const float ratio = fillRatio();
    engine::Vec3 scale = self.localScale();
    // With point 30 of 120 and h_size 2, the ratio is 0.25 and the horizontal scale 0.5.
    scale.x = ratio * (h_size != 0.0f ? h_size : 1.0f);
    self.setLocalScale(scale);
    // A UI rectangle is drawn without its scale: the image's fill shows the share.
    if (self.hasRect()) {
        if (engine::Image* image = self.getComponent<engine::Image>()) image->fillAmount = ratio;
    }
    if (time_use && displayTime > 0.0f) {
        displayTime -= game().deltaTime();
        if (displayTime <= 0.0f) {
            // Resting at exactly 0 keeps the timer off when the bar is shown again, until
            // displayTime is set anew.
            displayTime = 0.0f;
            self.setActive(false);
        }
    }
}
