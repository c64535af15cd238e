#include "battle/BattleComponents.h"

#include "battle/AttackShot.h"
#include "battle/DamageText.h"
#include "battle/Emitter.h"
#include "battle/Explosion.h"
#include "battle/ExplosionEffect.h"
#include "battle/Player.h"
#include "battle/Pool.h"
#include "battle/PoolE.h"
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

// Both pool twins are placed in scene data the same way.
template <class P>
void describePool(engine::TypeBuilder<P>& type) {
    type.field("poolTemplate", &P::poolTemplate)
        .field("maxCount", &P::maxCount)
        .field("prepareCount", &P::prepareCount);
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

// Both emitters take their sprite bank and the shot template from scene data.
template <class E>
void describeEmitter(engine::TypeBuilder<E>& type) {
    type.field("attackImage", &E::attackImage).field("attackShotBase", &E::attackShotBase);
}

void describeExplosion(engine::TypeBuilder<Explosion>& type) {
    type.field("ExprosionSpriteArray", &Explosion::ExprosionSpriteArray).method("toPool", &Explosion::toPool);
}

}  // namespace

void registerBattleComponents(engine::ComponentRegistry& registry) {
    registry.add<Player>("Player", describePlayer);
    registry.add<Attack>("Attack", describeEmitter<Attack>);
    registry.add<Magic>("Magic", describeEmitter<Magic>);
    registry.add<Pool>("Pool", describePool<Pool>);
    registry.add<PoolE>("PoolE", describePool<PoolE>);
    registry.add<DamageText>("DamageText", describeDamageText);
    registry.add<ExplosionEffect>("ExplosionEffect", describeExplosionEffect);
    registry.add<Explosion>("Explosion", describeExplosion);
    registry.add<AttackShot>("AttackShot", AttackShot::describe);
}
