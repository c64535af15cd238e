/*
 * Ties the battle components to the names used in scene data. A describe function lists, on a type
 * builder, the fields that data may set and the methods it may bind; registerBattleComponents then
 * pairs that function with the component's name. The strings are the contract with the scene data,
 * so renaming a C++ member must leave its string as it is.
 */
#include "battle/BattleComponents.h"

#include "battle/AttackShot.h"
#include "battle/Bar.h"
#include "battle/DamageText.h"
#include "battle/Effect.h"
#include "battle/Emitter.h"
#include "battle/Enemy.h"
#include "battle/Explosion.h"
#include "battle/ExplosionEffect.h"
#include "battle/Item.h"
#include "battle/Player.h"
#include "battle/Pool.h"
#include "battle/PoolE.h"
#include "battle/ShootingStarScript.h"
#include "core/SpriteBanks.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Physics2D.h"

namespace {

void describePlayer(engine::TypeBuilder<Player>& type) {
    type.field("status_mode", &Player::status_mode)
        .field("charaImage", &Player::charaImage)
        .field("effect", &Player::effect)
        .field("effect2", &Player::effect2)
        .field("effect3", &Player::effect3)
        .field("HPBar", &Player::HPBar)
        // The floating-text template of the member's sheet.
        .setter("damageUI", [](Player& p, const engine::Json& v, engine::FieldContext& context) {
            // damageUI belongs to the sheet inside the Player, so no plain Player member pointer
            // reaches it; the setter reads it into the sheet and passes on the result of
            // readTemplate.
            return engine::readTemplate(v, context, p.chara.damageUI);
        });
}

void describeEnemy(engine::TypeBuilder<Enemy>& type) {
    type.field("charaImage", &Enemy::charaImage)
        .field("effect", &Enemy::effect)
        .field("effect2", &Enemy::effect2)
        .field("effect3", &Enemy::effect3)
        .field("HPBar", &Enemy::HPBar)
        .field("ItemTemp", &Enemy::ItemTemp)
        // The floating-text template of the enemy's sheet.
        .setter("damageUI", [](Enemy& enemy, const engine::Json& v, engine::FieldContext& context) {
            // Here the sheet is reached through a pointer and is not checked, so the enemy must
            // already have one when this field is read.
            return engine::readTemplate(v, context, enemy.chara->damageUI);
        });
}

// Both pool twins are placed in scene data the same way.
template <class P>
void describePool(engine::TypeBuilder<P>& type) {
    // P must have these three members under the same names; the pointers are formed for each
    // twin's own type, so the pools need no common base for this.
    type.field("poolTemplate", &P::poolTemplate)
        .field("maxCount", &P::maxCount)
        .field("prepareCount", &P::prepareCount);
}

void describeDamageText(engine::TypeBuilder<DamageText>& type) {
    type.field("lifeTime", &DamageText::lifeTime)
        .field("moveSpeed", &DamageText::moveSpeed)
        .method("toPool", &DamageText::toPool);
}

// SetEffect is bound for scene data here and is also called directly by AttackShot::showSpark on a
// pooled copy, so a change to its parameter touches both.
void describeExplosionEffect(engine::TypeBuilder<ExplosionEffect>& type) {
    type.field("lifeTime", &ExplosionEffect::lifeTime)
        .field("EffectSpriteArray", &ExplosionEffect::EffectSpriteArray)
        .method("SetEffect", &ExplosionEffect::SetEffect)
        .method("toPool", &ExplosionEffect::toPool);
}

// Both emitters take their sprite bank and the shot template from scene data.
template <class E>
void describeEmitter(engine::TypeBuilder<E>& type) {
    // A new emitter can reuse this as long as it names its sprite bank and shot template the same
    // way.
    type.field("attackImage", &E::attackImage).field("attackShotBase", &E::attackShotBase);
}

void describeExplosion(engine::TypeBuilder<Explosion>& type) {
    // Scene data has to use the spelling "ExprosionSpriteArray" exactly as given here.
    type.field("ExprosionSpriteArray", &Explosion::ExprosionSpriteArray).method("toPool", &Explosion::toPool);
}

void describeItem(engine::TypeBuilder<Item>& type) {
    type.field("item_speed", &Item::item_speed)
        .field("item_max_speed", &Item::item_max_speed)
        .field("ItemSpriteArray", &Item::ItemSpriteArray)
        .field("RD2", &Item::RD2)
        .method("setDestroy", &Item::setDestroy);
}

void describeBar(engine::TypeBuilder<Bar>& type) {
    // MainSpriteRenderer is left out because barStart looks it up on the bar's own object.
    type.field("point", &Bar::point)
        .field("max_point", &Bar::max_point)
        .field("h_size", &Bar::h_size)
        .field("time_use", &Bar::time_use)
        .field("displayTime", &Bar::displayTime)
        .field("BarSpriteArray", &Bar::BarSpriteArray)
        .method("barStart", &Bar::barStart);
}

void describeEffect(engine::TypeBuilder<Effect>& type) {
    // Only toPool is bindable; SetEffect is called from code, with a sprite number and a time, by
    // the shots that show a marker.
    type.field("lifeTime", &Effect::lifeTime)
        .field("effectImage", &Effect::effectImage)
        .method("toPool", &Effect::toPool);
}

void describeShootingStarScript(engine::TypeBuilder<ShootingStarScript>& type) {
    type.field("StarImage10", &ShootingStarScript::StarImage10)
        .field("run_time_base", &ShootingStarScript::run_time_base)
        .method("setFunc", &ShootingStarScript::setFunc);
}

}  // namespace

void registerBattleComponents(engine::ComponentRegistry& registry) {
    registry.add<Player>("Player", describePlayer);
    // Attack and Magic share one template, but the explicit argument is needed: it picks the
    // instance whose builder matches the registered type.
    registry.add<Attack>("Attack", describeEmitter<Attack>);
    registry.add<Magic>("Magic", describeEmitter<Magic>);
    registry.add<Enemy>("Enemy", describeEnemy);
    registry.add<Pool>("Pool", describePool<Pool>);
    registry.add<PoolE>("PoolE", describePool<PoolE>);
    registry.add<DamageText>("DamageText", describeDamageText);
    registry.add<ExplosionEffect>("ExplosionEffect", describeExplosionEffect);
    registry.add<Explosion>("Explosion", describeExplosion);
    // AttackShot brings its own static describe function, so its fields and methods are to be
    // changed in that class, not here.
    registry.add<AttackShot>("AttackShot", AttackShot::describe);
    registry.add<Item>("Item", describeItem);
    registry.add<Bar>("Bar", describeBar);
    registry.add<Effect>("Effect", describeEffect);
    registry.add<ShootingStarScript>("ShootingStarScript", describeShootingStarScript);
}
