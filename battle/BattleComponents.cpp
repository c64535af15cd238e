#include "battle/BattleComponents.h"

#include "battle/DamageText.h"
#include "battle/Emitter.h"
#include "battle/ExplosionEffect.h"
#include "battle/Player.h"
#include "battle/Pool.h"
#include "core/SpriteBanks.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

void describePlayer(engine::TypeBuilder<Player>& type) {
    type.field("status_mode", &Player::status_mode)
        .field("charaImage", &Player::charaImage)
        // The floating-text template of the member's sheet.
        .setter("damageUI", [](Player& p, const engine::Json& v, engine::FieldContext& context) {
            return engine::readTemplate(v, context, p.chara.damageUI);
        });
}

void describePool(engine::TypeBuilder<Pool>& type) {
    type.field("poolTemplate", &Pool::poolTemplate)
        .field("maxCount", &Pool::maxCount)
        .field("prepareCount", &Pool::prepareCount);
}

void describeDamageText(engine::TypeBuilder<DamageText>& type) {
    type.field("lifeTime", &DamageText::lifeTime)
        .field("moveSpeed", &DamageText::moveSpeed)
        .method("toPool", &DamageText::toPool);
}

void describeExplosionEffect(engine::TypeBuilder<ExplosionEffect>& type) {
    type.field("lifeTime", &ExplosionEffect::lifeTime)
        .field("EffectSpriteArray", &ExplosionEffect::EffectSpriteArray)
        .method("SetEffect", &ExplosionEffect::SetEffect)
        .method("toPool", &ExplosionEffect::toPool);
}

}  // namespace

void registerBattleComponents(engine::ComponentRegistry& registry) {
    registry.add<Player>("Player", describePlayer);
    registry.add<Attack>("Attack");
    registry.add<Magic>("Magic");
    registry.add<Pool>("Pool", describePool);
    registry.add<DamageText>("DamageText", describeDamageText);
    registry.add<ExplosionEffect>("ExplosionEffect", describeExplosionEffect);
}
