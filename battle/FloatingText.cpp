#include "battle/FloatingText.h"

#include "core/FunctionScript.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"

namespace floating_text {

std::string damageText(int damage_data, bool minus, bool critical, const std::string& head_text) {
    std::string text;
    if (!head_text.empty()) text += head_text + DataName::KAIGYOU;
    if (critical) text += DataName::CRITICAL + DataName::KAIGYOU;
    if (damage_data != 0 && minus) text += "-";
    return text + FunctionScript::changeNumberToS(damage_data);
}

bool show(const engine::TemplateRef& templ, engine::Vec3 position, float rotation, const std::string& text,
          engine::Color color) {
    engine::Game* game = engine::Game::current();
    if (!game || !templ.valid()) return false;
    engine::GameObject* copy = game->instantiate(templ, position, rotation);
    if (!copy) return false;
    if (auto* label = copy->getComponentInChildren<engine::Text>()) {
        label->text = text;
        label->color = color;
    }
    game->destroy(*copy, kLifeTime);
    return true;
}

}  // namespace floating_text
