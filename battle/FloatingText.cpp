/*
 * Writes the text for a fighter and shows it on a pooled copy. damageText() builds the words,
 * take() fetches a copy, and show() places and fills it. take() can return null while show() needs
 * a real object, so the caller has to check in between.
 */
#include "battle/FloatingText.h"

#include "battle/DamageText.h"
#include "battle/Pool.h"
#include "core/FunctionScript.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "tables/text/DataName.h"

namespace floating_text {

// With a head text, critical and minus all given, 250 comes out as the head line, the critical
// line and "-250".
std::string damageText(int damage_data, bool minus, bool critical, const std::string& head_text) {
    std::string text;
    if (!head_text.empty()) text += head_text + DataName::KAIGYOU;
    if (critical) text += DataName::CRITICAL + DataName::KAIGYOU;
    if (damage_data != 0 && minus) text += "-";
    return text + FunctionScript::changeNumberToS(damage_data);
}

engine::GameObject* take(const engine::TemplateRef& templ) {
    // Fighters outside a battle (the roster holders) have no text template.
    if (!templ.valid()) return nullptr;
    Pool* pool = Pool::GetObjectPool(templ);
    return pool ? pool->GetInstance() : nullptr;
}

void show(engine::GameObject& copy, engine::GameObject* origin, engine::GameObject* shotOrigin,
          engine::Vec3 position, float rotation, const std::string& text, engine::Color color) {
    copy.setPosition(position);
    copy.setRotation(rotation);
    DamageText* floating = copy.getComponent<DamageText>();
    if (!floating) {
        // It would never hide by itself.
        engine::Log::write("Floating text template \"" + copy.name() + "\" has no DamageText: nothing shown");
        copy.setActive(false);
        return;
    }
    floating->setText(origin, shotOrigin, text, color);
}

}  // namespace floating_text
