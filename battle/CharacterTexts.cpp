/*
 * Shows floating words and numbers at a fighter's place. Both methods first reject what must not
 * appear, then take a copy from damageUI and pass it to floating_text::show; when no copy is to be
 * had, the call ends silently.
 */
#include "battle/Character.h"
#include "battle/FloatingText.h"
#include "core/DataSystem.h"
#include "engine/Random.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

void Character::TextOut(engine::GameObject* origin, engine::GameObject* shotOrigin,
                        const std::string& out_text, engine::Color color, bool isMISS) {
    // A sheet without its own link reads the settings found by type.
    engine::Game* game = engine::Game::current();
    // Matters for misses only: they are hidden when the settings found say so, and shown when
    // there are no settings.
    const DataSystem* settings = DSYS ? DSYS.get() : game ? game->find<DataSystem>() : nullptr;
    if (isMISS && settings && !settings->MissDisplay) return;
    if (out_text.empty() || !shotOrigin) return;
    engine::GameObject* copy = floating_text::take(damageUI);
    if (!copy) return;
    floating_text::show(*copy, origin, shotOrigin, shotOrigin->position(), shotOrigin->rotation(), out_text,
                        color);
}

void Character::DamageOut(engine::GameObject* origin, engine::GameObject* shotOrigin, int damage_data,
                          engine::Color color, bool isMINUS, bool isCRTICAL, const std::string& head_text) {
    // Zero is still shown; only negative numbers are dropped. Checking before the take avoids
    // claiming a copy that would not be used.
    if (damage_data < 0 || !shotOrigin) return;
    engine::GameObject* copy = floating_text::take(damageUI);
    if (!copy) return;
    const std::string text = floating_text::damageText(damage_data, isMINUS, isCRTICAL, head_text);
    // Numbers given in the same frame spread a little sideways.
    engine::Vec3 at = shotOrigin->position();
    at.x += engine::Random::game().rangeFloat(-0.1f, 0.1f);
    floating_text::show(*copy, origin, shotOrigin, at, shotOrigin->rotation(), text, color);
}
