#include "battle/DamageText.h"

#include "battle/MainCamera.h"
#include "core/UpdateManager.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

void DamageText::onEnable() { BrimUtil::UpdateManager::AddUpdatable(this); }

void DamageText::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

bool DamageText::stillFirstText(const engine::Text& known) const {
    // A reused copy's text is still its first one: its own components up to
    // that text are checked without a type test for this one (no text).
    const engine::GameObject& self = gameObject();
    if (&known.gameObject() != &self) return false;
    for (std::size_t i = 0; i < self.componentCount(); ++i) {
        const engine::Component* c = self.component(i);
        if (c == &known) return true;
        if (c != this && c->alive()) return false;
    }
    return false;
}

void DamageText::setText(engine::GameObject* /*parentTR*/, engine::GameObject* /*tr*/,
                         const std::string& parmText, engine::Color color) {
    engine::Text* text = outText.get();
    if (!text || !stillFirstText(*text)) {
        engine::Text* found = gameObject().getComponentInChildren<engine::Text>();
        if (!outText.refersTo(found) || !outText.alive()) outText = found;
        text = outText.get();
    }
    if (text) {
        text->text = parmText;
        text->color = color;
    }
    lifeTime = floating_text::kLifeTime;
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
