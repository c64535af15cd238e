#pragma once

#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Template.h"

// The words and numbers that rise over fighters: how a number is written,
// and the copy of the fighter's text template that shows it.
namespace floating_text {

// Seconds a floating text stays up.
inline constexpr float kLifeTime = 0.9f;

// The head text and "Critical!" lines when given, then the number with
// thousands grouped, "-" before it when minus is set and it is not 0.
std::string damageText(int damage_data, bool minus, bool critical, const std::string& head_text);

// Shows `text` in `color` on a copy of `templ` placed at `position`; the copy
// goes away after its life. False (nothing shown) without a template or a
// running game.
bool show(const engine::TemplateRef& templ, engine::Vec3 position, float rotation, const std::string& text,
          engine::Color color);

}  // namespace floating_text
