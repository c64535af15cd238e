/*
 * Dresses and moves one background layer of a battle stage. start picks the layer's columns by
 * sprite_race_id, reads sprite and factor from the stage row and gives the sprite to the child
 * tiles; from then on update calls setScroll while the leader walks, or every frame for a pinned
 * layer. The leader is looked up afresh on each call, and without a living one the layer stands
 * still.
 */
#include "adventure/ScrollObjectStage.h"

#include <array>

#include "battle/Player.h"
#include "core/SpriteBanks.h"
#include "core/TempObject.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/common/Cells.h"

namespace {

// Cell indexes into the stage row, and a pointer to the Background member that holds the layer's
// sprites.
struct LayerColumns {
    int sprite;
    int factor;
    engine::SpriteArray Background::*sprites;
};

// The stage columns and sprite array of each layer, by sprite_race_id.
constexpr std::array<LayerColumns, 6> kLayers = {{
    {8, 9, &Background::BackgroundImage10},
    {10, 11, &Background::BackgroundImage20},
    {12, 13, &Background::BackgroundImage30},
    {14, 15, &Background::BackgroundImage40},
    {16, 17, &Background::BackgroundImage50},
    {24, 25, &Background::BackgroundImage60},
}};

}  // namespace

Player* ScrollObjectStage::leader() const {
    if (!TO) return nullptr;
    Player* lead = TO->players[0].get();
    return lead && lead->gameObject().alive() ? lead : nullptr;
}

void ScrollObjectStage::start() {
    TO = game().find<TempObject>();
    const bool known_layer = sprite_race_id >= 0 && sprite_race_id < static_cast<int>(kLayers.size());
    // Stays -1 for an unknown layer or without TempObject, which leaves the tiles blank.
    int sprite_no = -1;
    if (known_layer && TO) {
        const LayerColumns& layer = kLayers[static_cast<std::size_t>(sprite_race_id)];
        sprite_no = tables::cellInt(TO->stage_data_record[static_cast<std::size_t>(layer.sprite)]);
        // A negative sprite cell means no picture, and scroll_speed then keeps its earlier value.
        if (sprite_no >= 0) {
            scroll_speed = tables::cellFloat(TO->stage_data_record[static_cast<std::size_t>(layer.factor)]);
        }
    }
    engine::GameObject& self = gameObject();
    for (std::size_t i = 0; i < self.childCount(); ++i) {
        auto* tile = self.child(i)->getComponent<engine::SpriteRenderer>();
        if (!tile) continue;
        tile->sprite = {};
        if (sprite_no >= 0 && background) {
            // sprite_no is 0 or more only for a known layer, so the index is within kLayers.
            const LayerColumns& layer = kLayers[static_cast<std::size_t>(sprite_race_id)];
            tile->sprite = engine::spriteAt((*background).*layer.sprites, sprite_no);
        }
    }
    // Tested after the stage row is read, because the factor from there may be the 0 that pins the
    // layer.
    if (scroll_speed == 0.0f) scroll_stop = true;
    const Player* lead = leader();
    // Runs one step now, so that a pinned layer is placed without waiting for the first update.
    if ((lead && lead->move_mode != 0) || scroll_stop) setScroll(game().deltaTime());
}

void ScrollObjectStage::update(float dt) {
    const Player* lead = leader();
    if ((lead && lead->move_mode != 0) || scroll_stop) setScroll(dt);
}

void ScrollObjectStage::setScroll(float dt) {
    const Player* lead = leader();
    if (!lead) return;
    engine::GameObject& self = gameObject();
    const float leader_x = lead->gameObject().localPosition().x;
    if (scroll_stop) {
        self.setLocalPosition({leader_x - startPosition, 0.0f, 0.0f});
    } else {
        // The minus sign moves the layer against the walk: speed 2, move_mode 1, factor 0.5 and dt
        // 0.1 give a step of -0.1.
        const float step = lead->chara.move_speed * static_cast<float>(-lead->move_mode) * scroll_speed * dt;
        self.translateLocal({step, 0.0f, 0.0f});
    }
    const float offset = self.localPosition().x - leader_x;
    if (offset <= endPosition) {
        ScrollEndR();
    } else if (leader_x - self.localPosition().x <= startPosition) {
        ScrollEndL();
    }
}

void ScrollObjectStage::ScrollEndR() { gameObject().translateLocal({startPosition, 0.0f, 0.0f}); }

void ScrollObjectStage::ScrollEndL() { gameObject().translateLocal({-startPosition, 0.0f, 0.0f}); }

void ScrollObjectStage::describe(engine::TypeBuilder<ScrollObjectStage>& t) {
    t.field("background", &ScrollObjectStage::background)
        .field("sprite_race_id", &ScrollObjectStage::sprite_race_id)
        .field("scroll_speed", &ScrollObjectStage::scroll_speed)
        .field("startPosition", &ScrollObjectStage::startPosition)
        .field("endPosition", &ScrollObjectStage::endPosition);
}
