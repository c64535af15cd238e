#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Template.h"

namespace engine {
class GameObject;
}

// The words and numbers that rise over fighters: how a number is written,
// and the pooled copy of the fighter's text template that shows it.
namespace floating_text {

// Seconds a floating text stays up.
inline constexpr float kLifeTime = 0.9f;

// The head text and "Critical!" lines when given, then the number with
// thousands grouped, "-" before it when minus is set and it is not 0.
std::string damageText(int damage_data, bool minus, bool critical, const std::string& head_text);

// A shown copy of `templ` from its pool, or null without a template, when the
// pool is full or when no game is running.
engine::GameObject* take(const engine::TemplateRef& templ);

// Places a copy from `take` and sets its text; a copy without a floating
// text on it is given straight back.
void show(engine::GameObject& copy, engine::GameObject* origin, engine::GameObject* shotOrigin,
          engine::Vec3 position, float rotation, const std::string& text, engine::Color color);

}  // namespace floating_text
