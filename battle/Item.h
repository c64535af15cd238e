#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SpriteArray.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Weak.h"

class DataObject;
class TempObject;
namespace engine {
class RigidBody2D;
class SpriteRenderer;
}  // namespace engine

// The treasure a defeated enemy leaves: a bag of gold or one piece of loot.
// It falls and drifts toward the hero's side until a party member touches
// it; then it is gone. A fresh copy per drop, owned by its scene.
class Item : public engine::Component {
public:
    int item_id =
        0;  // 0 gold, 1 weapon, 2 body armour, 3 accessory or shield, 4 head, 5 leg, 6 magic, 7 rune
    int item_no = -1;   // record id within the kind; -1 for gold
    int gold = -1;      // amount for kind 0 only
    int item_num = -1;  // pieces
    int sprite_id = 0;
    int move_mode = 1;            // drift direction along x
    float item_speed = 0.0f;      // drift strength; the template's unless rune 1 is set
    float item_max_speed = 0.0f;  // speed above which the drift stops pushing
    float current_speed = 0.0f;   // body speed at the end of the last frame
    bool GET_ITEM = false;        // set by the first party member that takes it
    engine::SpriteArray ItemSpriteArray;
    engine::Weak<engine::RigidBody2D> RD2;  // its own body; found on the object when unset
    engine::Weak<TempObject> TO;
    engine::Weak<DataObject> DO;
    engine::Weak<engine::SpriteRenderer> MainSpriteRenderer;

    // Sets the treasure up right after the copy is made. Kinds outside 0..7
    // keep the template's sprite.
    void startItem(int p_item_id, int p_item_no, int p_gold, int p_item_num);
    // Removes it 0.1 s of game time later; harmless when it is gone already.
    void setDestroy();

    void update(float dt) override;
    void onCollisionEnter(const engine::Contact& contact) override;

    static constexpr int kSpriteOfKind[] = {0, 1, 2, 3, 4, 5, 3, 6};
};
