#include "battle/AttackShot.h"

#include "battle/Character.h"
#include "battle/ExplosionEffect.h"
#include "battle/Pool.h"
#include "engine/scene/GameObject.h"

void AttackShot::addPoint() {
    if (!chara) return;
    if (addMagic)
        chara->addMagicPoint(1);
    else
        chara->addWeaponPoint(1);
}

void AttackShot::DamageExplosion(engine::GameObject* /*origin*/, int effect_mode) {
    showSpark(damageEffect, effect_mode);
}

void AttackShot::BarrierExplosion(engine::GameObject* /*origin*/, int effect_mode) {
    showSpark(barrierEffect, effect_mode);
}

void AttackShot::showSpark(const engine::TemplateRef& templ, int effect_mode) {
    Pool* pool = Pool::GetObjectPool(templ);
    engine::GameObject* copy = pool ? pool->GetInstance() : nullptr;
    if (!copy) return;
    copy->setPosition(gameObject().position());
    copy->setRotation(gameObject().rotation());
    if (ExplosionEffect* spark = copy->getComponent<ExplosionEffect>()) spark->SetEffect(effect_mode);
}
