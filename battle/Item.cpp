/*
 * Moves a piece of treasure from its drop to its pick-up. startItem() comes first: it finds the
 * body, without which update() does nothing, and fixes the direction and speeds. update() then
 * pushes the piece each frame until it is fast enough, and contact with the "Player" layer or a
 * call to setDestroy() removes it.
 */
#include "battle/Item.h"

#include <iterator>
#include <string>

#include "battle/Player.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/TempObject.h"
#include "engine/Log.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"

namespace {

constexpr int kTreasureRune = 1;  // the rune that draws treasure

}  // namespace

void Item::startItem(int p_item_id, int p_item_no, int p_gold, int p_item_num) {
    engine::Game& g = game();
    TO = g.find<TempObject>();
    DO = g.find<DataObject>();
    if (!RD2) RD2 = gameObject().getComponent<engine::RigidBody2D>();
    MainSpriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
    item_id = p_item_id;
    item_no = p_item_no;
    item_num = p_item_num;

    constexpr int kinds = static_cast<int>(std::size(kSpriteOfKind));
    if (item_id >= 0 && item_id < kinds) {
        sprite_id = kSpriteOfKind[item_id];
        // Only kind 0 takes the amount; for other kinds p_gold is ignored and gold keeps its
        // value.
        if (item_id == 0) gold = p_gold;
        if (engine::SpriteRenderer* renderer = MainSpriteRenderer.get())
            renderer->sprite = engine::spriteAt(ItemSpriteArray, sprite_id);
    } else {
        engine::Log::write("Treasure of unknown kind " + std::to_string(item_id) +
                           ": it keeps its template's look");
    }

    // Toward the hero's side, fixed now; larger x without a hero.
    move_mode = 1;
    if (const TempObject* temp = TO.get()) {
        if (const Player* hero = temp->players[0].get()) {
            if (hero->gameObject().position().x < gameObject().position().x) move_mode = -1;
        }
    }

    if (const DataObject* slot = DO.get()) {
        if (const auto rune = slot->rune_list.find(kTreasureRune); rune != slot->rune_list.end()) {
            // A rune level of 20 gives a speed of 3.3 and a limit of 3.63. Without the rune both
            // fields stay as they were.
            item_speed = 3.1f + 0.01f * static_cast<float>(rune->second);
            item_max_speed = 1.1f * item_speed;
        }
    }
}

void Item::update(float /*dt*/) {
    engine::RigidBody2D* body = RD2.get();
    if (!body) return;
    // Compares the speed read at the end of the previous update. Past the limit the push merely
    // stops; nothing here brakes the piece.
    if (current_speed < item_max_speed) {
        const DataObject* slot = DO.get();
        const float battleSpeed = slot ? slot->game_speed : 1.0f;
        const float push = static_cast<float>(move_mode) * item_speed * DataConst::FPSpoint * battleSpeed;
        body->addForce({push, 0.0f});
    }
    current_speed = body->speed();
}

void Item::onCollisionEnter(const engine::Contact& contact) {
    // Marked at once; its fields stay readable for the member's handling of
    // the same contact until the frame ends.
    if (contact.other && contact.other->layer() == "Player") game().destroy(gameObject());
}

void Item::setDestroy() { game().destroy(gameObject(), 0.1f); }
