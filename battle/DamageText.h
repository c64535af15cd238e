#pragma once

#include <string>

#include "battle/FloatingText.h"
#include "core/IUpdatable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One pooled floating text: set up by its user, it rises for lifeTime
// seconds of game time and then hides, which gives it back to its pool.
// Stepped by the dispatcher while shown.
class DamageText final : public engine::Component, public IUpdatable {
public:
    // First, beside the dispatcher's part that steps it.
    float lifeTime = floating_text::kLifeTime;
    float moveSpeed = 0.4f;  // units per second, along world up

private:
    // Its object, noted when it is shown: a step then reads nothing else of
    // the component (null until then; a step asks for the object itself).
    engine::GameObject* stepped_ = nullptr;

public:
    engine::Weak<engine::Text> outText;  // the copy's first text widget, fetched at each set-up

    // parentTR and tr are not used.
    void setText(engine::GameObject* parentTR, engine::GameObject* tr, const std::string& parmText,
                 engine::Color color);
    void UpdateMe() override;
    void toPool();

    void onEnable() override;
    void onDisable() override;

private:
    engine::Text* own_text_ = nullptr;  // the text fetched last, when it sits on this copy itself
};
