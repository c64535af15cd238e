#include "battle/DamageText.h"

#include "battle/MainCamera.h"
#include "core/UpdateManager.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

void DamageText::onEnable() { BrimUtil::UpdateManager::AddUpdatable(this); }

void DamageText::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

void DamageText::setText(engine::GameObject* /*parentTR*/, engine::GameObject* /*tr*/,
                         const std::string& parmText, engine::Color color) {
    engine::Text* found = firstText();
    if (!outText.refersTo(found) || !outText.alive()) outText = found;
    if (engine::Text* text = outText.get()) {
        text->text = parmText;
        text->color = color;
    }
    lifeTime = floating_text::kLifeTime;
}

engine::Text* DamageText::firstText() const {
    const engine::GameObject& self = gameObject();
    // A reused copy's text is still its first one: its own components up to
    // that text are checked without a type test for this one (no text).
    if (engine::Text* known = outText.get(); known && &known->gameObject() == &self) {
        for (std::size_t i = 0; i < self.componentCount(); ++i) {
            const engine::Component* c = self.component(i);
            if (c == known) return known;
            if (c != this && c->alive()) break;
        }
    }
    return self.getComponentInChildren<engine::Text>();
}

void DamageText::UpdateMe() {
    engine::GameObject& self = gameObject();
    // Faces the viewer: in this flat world that is the camera's turn.
    if (const engine::Camera* camera = battle_camera::main(game()))
        self.setRotation(camera->gameObject().rotation());
    const float dt = game().deltaTime();
    engine::Vec3 at = self.position();
    at.y += moveSpeed * dt;
    self.setPosition(at);
    lifeTime -= dt;
    if (lifeTime <= 0.0f) toPool();
}

void DamageText::toPool() { gameObject().setActive(false); }
