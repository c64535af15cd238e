#include "battle/DamageText.h"

#include "battle/MainCamera.h"
#include "core/UpdateManager.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"

void DamageText::onEnable() {
    stepped_ = &gameObject();
    BrimUtil::UpdateManager::AddUpdatable(this);
}

void DamageText::onDisable() { BrimUtil::UpdateManager::RemoveUpdatable(this); }

void DamageText::setText(engine::GameObject* /*parentTR*/, engine::GameObject* /*tr*/,
                         const std::string& parmText, engine::Color color) {
    // The text found last time, on this copy itself, is still the first one a
    // search would find: components are only ever added after it, and it
    // lives exactly as long as this component does.
    engine::Text* text = own_text_ && outText.refersTo(own_text_) && alive() ? own_text_ : nullptr;
    if (!text) {
        engine::Text* found = gameObject().getComponentInChildren<engine::Text>();
        if (!outText.refersTo(found) || !outText.alive()) outText = found;
        text = outText.get();
        own_text_ = text && &text->gameObject() == &gameObject() ? text : nullptr;
    }
    if (text) {
        text->text = parmText;
        text->color = color;
    }
    lifeTime = floating_text::kLifeTime;
}

void DamageText::UpdateMe() {
    engine::GameObject& self = stepped_ ? *stepped_ : gameObject();
    engine::Game& game = self.game();
    // Faces the viewer: in this flat world that is the camera's turn.
    if (const engine::Camera* camera = battle_camera::main(game)) self.setRotation(camera->gameObject().rotation());
    const float dt = game.deltaTime();
    engine::Vec3 at = self.position();
    at.y += moveSpeed * dt;
    self.setPosition(at);
    lifeTime -= dt;
    if (lifeTime <= 0.0f) toPool();
}

void DamageText::toPool() { gameObject().setActive(false); }
