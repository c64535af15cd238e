/*
 * Drops treasures from the shipped template onto a small floor with one hero, and checks their
 * look, amount, drift, pick-up and removal. A test puts its inputs into the shared objects first:
 * the hero into TO->players[0], the rune into DO->rune_list, the battle speed into DO->game_speed.
 * Then drop() copies the template and calls startItem, after which kind, direction and speeds can
 * be read at once. The tests of movement and contact step the game further and watch the rigid
 * body, or a weak handle that tells when the treasure is gone.
 */
#include "battle/Item.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "battle/Player.h"
#include "core/DataObject.h"
#include "game/GameComponents.h"
#include "core/TempObject.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

// A stage floor, the persistent objects and the hero, with the shipped
// treasure template.
const char* kStage = R"({"objects":[
  {"name":"GameData","components":[{"type":"DataSystem"},{"type":"DataObject"},{"type":"DataSave"},
    {"type":"CharacterObject"},{"type":"TempObject"}]},
  {"name":"Ground","layer":"Ground","position":[0,-0.5],"components":[{"type":"BoxCollider2D","size":[60,1]}]},
  {"name":"Hero","position":[1,0.5],"components":[{"type":"Player"}]}]})";

// Counts what a party member's body hears of treasure and reads its gold then.
struct Taker : engine::Component {
    int touches = 0;
    int gold_seen = 0;
    // The gold has to be copied inside the callback: the treasure is destroyed in the course of
    // the same contact, so its pointer is of no use once the step is over.
    void onCollisionEnter(const engine::Contact& contact) override {
        if (Item* item = contact.other->getComponent<Item>()) {
            ++touches;
            gold_seen = item->gold;
        }
    }
};

// Counts the treasure's own contacts and its destruction.
struct Witness : engine::Component {
    // Both counters are static because this component dies with the treasure it sits on, and the
    // test reads them afterwards. They carry over between uses, so a test sets them to 0 before
    // its drop.
    static inline int destroyed = 0;
    static inline int contacts = 0;
    void onCollisionEnter(const engine::Contact&) override { ++contacts; }
    void onDestroy() override { ++destroyed; }
};

class ItemTest : public ::testing::Test {
protected:
    // The component types are registered before the scene is loaded, since the scene text names
    // them. The hero is entered in players[0] by hand; the drift test later empties that entry to
    // play a party without a hero.
    ItemTest() {
        registerGameComponents(game.game().registry());
        game.useAssets();
        game.addSceneJson("Stage", kStage);
        game.load("Stage");
        treasure = game.game().library().findTemplate("", "Treasure");
        DO = game.game().find<DataObject>();
        TO = game.game().find<TempObject>();
        TO->players[0] = game.object("Hero")->getComponent<Player>();
    }
    // Starts the copy before any frame runs, so a caller can read the chosen kind and drift
    // without stepping. The result is null when the template gives no copy or the copy has no
    // Item. With the defaults it is a heap of 35 gold.
    Item* drop(engine::Vec3 at, int kind = 0, int no = -1, int gold = 35, int num = 1) {
        engine::GameObject* copy = game.game().instantiate(treasure, at);
        Item* item = copy ? copy->getComponent<Item>() : nullptr;
        if (item) item->startItem(kind, no, gold, num);
        return item;
    }
    static engine::RigidBody2D* body(Item* item) {
        return item->gameObject().getComponent<engine::RigidBody2D>();
    }
    // A still box of one unit with no rigid body. Centred at y 0 its top lies at 0.5, so a
    // treasure dropped from 0.9 lands on it before it could reach the floor.
    engine::GameObject& fighterBox(const char* name, const char* layer, engine::Vec2 at) {
        engine::GameObject& box = game.game().createObject(name);
        box.setLayer(layer);
        box.setPosition({at.x, at.y, 0.0f});
        box.addComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
        return box;
    }

    engine::testing::TestGame game;
    engine::TemplateRef treasure;
    DataObject* DO = nullptr;
    TempObject* TO = nullptr;
};

TEST_F(ItemTest, EachKindShowsItsSpriteAndOnlyGoldKeepsItsAmount) {
    struct Case {
        int kind;
        int no;
        int gold_given;
        int gold;
        int sprite_id;
    };
    // The sprite number is not simply the kind: kinds 3 and 6 share sprite 3, and kind 7 shows
    // sprite 6. The second row passes 35 gold with kind 1 and expects -1, so the amount is dropped
    // for a kind other than 0 even when the caller gives one.
    const Case cases[] = {{0, -1, 35, 35, 0}, {1, 7, 35, -1, 1}, {2, 4, -1, -1, 2}, {3, 9, -1, -1, 3},
                          {4, 1, -1, -1, 4},  {5, 2, -1, -1, 5}, {6, 3, -1, -1, 3}, {7, 2, -1, -1, 6}};
    for (const Case& k : cases) {
        Item* item = drop({2.5f, 1.0f, 0.0f}, k.kind, k.no, k.gold_given, 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->gold, k.gold) << k.kind;
        EXPECT_EQ(item->sprite_id, k.sprite_id) << k.kind;
        EXPECT_EQ(item->item_no, k.no);
        EXPECT_EQ(item->item_num, 1);
        EXPECT_EQ(item->gameObject().getComponent<engine::SpriteRenderer>()->sprite,
                  (engine::Sprite{"Item", k.sprite_id}))
            << k.kind;
    }
    // An unknown kind keeps the template's look and no gold, and says so once.
    Item* odd = drop({2.5f, 1.0f, 0.0f}, 8, 1, 35, 1);
    EXPECT_EQ(odd->gold, -1);
    EXPECT_FALSE(odd->gameObject().getComponent<engine::SpriteRenderer>()->sprite.valid());
    EXPECT_TRUE(game.logContains("unknown kind 8"));
}

TEST_F(ItemTest, TheDriftPointsToTheHeroesSideOnceAndForAll) {
    struct Case {
        std::optional<float> hero_x;
        float treasure_x;
        int move_mode;
    };
    // The side is chosen by comparing x positions. A hero at 1.0 is left of the treasure at 2.5
    // and gives -1; a hero at the same x, one to the right, or no hero at all gives 1.
    const Case cases[] = {{1.0f, 2.5f, -1}, {2.5f, 2.5f, 1}, {4.0f, 2.5f, 1}, {std::nullopt, 2.5f, 1}};
    for (const Case& k : cases) {
        if (k.hero_x) {
            TO->players[0] = game.object("Hero")->getComponent<Player>();
            game.object("Hero")->setPosition({*k.hero_x, 0.5f, 0.0f});
        } else {
            TO->players[0] = {};
        }
        Item* item = drop({k.treasure_x, 1.0f, 0.0f});
        EXPECT_EQ(item->move_mode, k.move_mode) << (k.hero_x ? *k.hero_x : -99.0f);
        // The first row is the one that can reveal a second aiming: its hero jumps from the left
        // to the right of the treasure, yet the mode must stay -1. The other rows hold 1 already.
        game.object("Hero")->setPosition({9.0f, 0.5f, 0.0f});  // never aimed again
        game.step();
        EXPECT_EQ(item->move_mode, k.move_mode);
    }
}

TEST_F(ItemTest, TheTreasureRuneSetsTheDriftSpeedsWhateverItsLevel) {
    // Dropped before the test touches the rune list, to learn the template's own speeds. The last
    // row, without rune 1, must come back to exactly these.
    Item* plain = drop({2.5f, 1.0f, 0.0f});
    const float template_speed = plain->item_speed;
    const float template_cap = plain->item_max_speed;
    EXPECT_LT(template_speed, 3.1f);  // the template drifts slower than the rune
    EXPECT_GT(template_cap, template_speed);
    struct Case {
        std::optional<int> level;
        float speed;
        float cap;
    };
    // Having the rune's entry is what counts, not a level above 0: level 0 already gives 3.1.
    // Level 10 gives 3.1 + 0.01 * 10 = 3.2, and the cap is 1.1 times that, 3.52.
    const Case cases[] = {{0, 3.1f, 3.41f}, {10, 3.2f, 3.52f}, {std::nullopt, template_speed, template_cap}};
    for (const Case& k : cases) {
        // Replaces the whole list, so the entry for rune 1 from the row before is gone when a row
        // has no level.
        DO->rune_list = {{0, 0}};
        if (k.level) DO->rune_list[1] = *k.level;
        Item* item = drop({2.5f, 1.0f, 0.0f});
        EXPECT_FLOAT_EQ(item->item_speed, k.speed);
        EXPECT_FLOAT_EQ(item->item_max_speed, k.cap);
        if (k.level) {
            // Repeats the calculation in float with the same steps, because the two comparisons
            // below are exact and a result rounded from double could differ in its last bit.
            const float speed = 3.1f + 0.01f * static_cast<float>(*k.level);
            EXPECT_EQ(item->item_speed, speed);  // worked out in single precision
            EXPECT_EQ(item->item_max_speed, 1.1f * speed);
        }
    }
}

TEST_F(ItemTest, ATreasureOnTheFloorDriftsTowardTheHero) {
    game.object("Hero")->setPosition({-3.0f, 0.5f, 0.0f});
    Item* item = drop({2.5f, 0.5f, 0.0f});
    game.advance(2.0f);
    EXPECT_LT(item->gameObject().position().x, 2.0f);
    // The floor's top is at y 0 (centre -0.5 plus half its height of 1), so a resting treasure has
    // its centre about 0.15 above it.
    EXPECT_NEAR(item->gameObject().position().y, 0.15f, 0.05f);  // resting on the floor
}

TEST_F(ItemTest, ThePushStopsAtTheSpeedCapAndResumesBelowIt) {
    Item* item = drop({2.5f, 5.0f, 0.0f});
    // Without gravity, and high above the floor, the push alone changes the speed being measured.
    body(item)->setGravityScale(0.0f);
    int frames = 0;
    // The frame limit turns a push that never reaches the cap into a failed assertion instead of
    // an endless loop.
    while (item->current_speed < item->item_max_speed && frames < 300) {
        game.step();
        ++frames;
    }
    ASSERT_LT(frames, 300);
    // Later frames are compared with the speed really reached and not with the cap, since the last
    // push may carry the body a little past it.
    const float capped = body(item)->speed();
    game.step(30);
    EXPECT_FLOAT_EQ(body(item)->speed(), capped);  // no push above the cap
    EXPECT_LT(body(item)->velocity().x, 0.0f);     // toward the hero at x 1
    // Standing still puts the body below the cap again, so pushing must resume. Five frames are
    // enough to show movement but too few to regain the full speed.
    body(item)->setVelocity({0.0f, 0.0f});
    game.step(5);
    EXPECT_GT(body(item)->speed(), 0.0f);
    EXPECT_LT(body(item)->speed(), capped);
}

TEST_F(ItemTest, TheBattleSpeedDoublesThePushButNotTheCap) {
    auto gained = [&](float battle_speed) {
        DO->game_speed = battle_speed;
        Item* item = drop({2.5f, 5.0f, 0.0f});
        body(item)->setGravityScale(0.0f);
        // Six frames keep both runs in the stretch where the speed still grows. If either run
        // reached the cap, the ratio of the two speeds would no longer be 2.
        game.step(6);
        const float vx = body(item)->velocity().x;
        EXPECT_FLOAT_EQ(item->item_max_speed, 2.75f);
        // Clears the spot, as the second run drops its treasure at the same point.
        game.game().destroy(item->gameObject());
        return vx;
    };
    const float at_one = gained(1.0f);
    const float at_two = gained(2.0f);
    // The hero at x 1 is left of the drop, so the speed must be negative; this also keeps the
    // division below from having a zero divisor.
    ASSERT_LT(at_one, 0.0f);
    EXPECT_NEAR(at_two / at_one, 2.0f, 1e-3f);
}

TEST_F(ItemTest, APartyMemberTakesItOnceEvenWhenTwoTouchItInOneStep) {
    // The boxes overlap, at x 5.0 and 5.2 with equal tops, and the treasure falls at 5.1 between
    // them, so it can meet both in one physics step.
    engine::GameObject& first = fighterBox("MemberA", "Player", {5.0f, 0.0f});
    engine::GameObject& second = fighterBox("MemberB", "Player", {5.2f, 0.0f});
    auto* takerA = first.addComponent<Taker>();
    auto* takerB = second.addComponent<Taker>();
    Witness::destroyed = 0;
    Witness::contacts = 0;
    Item* item = drop({5.1f, 0.9f, 0.0f});
    item->gameObject().addComponent<Witness>();
    const engine::Weak<engine::GameObject> held(&item->gameObject());
    int frames = 0;
    while (held.alive() && frames < 120) {
        game.step();
        ++frames;
    }
    EXPECT_FALSE(held.alive());
    EXPECT_EQ(Witness::destroyed, 1);
    EXPECT_EQ(Witness::contacts, 1);  // the second member's contact came after the treasure was gone
    // The sum is tested because either member may be the first to be handed the contact.
    EXPECT_EQ(takerA->touches + takerB->touches, 1);
    // The member's handling of the same contact still read the treasure.
    EXPECT_EQ(takerA->gold_seen + takerB->gold_seen, 35);
}

TEST_F(ItemTest, AnEnemyLeavesItInPlaceAndSetDestroyRemovesItATenthLater) {
    fighterBox("Enemy", "Enemy", {5.0f, 0.0f});
    Item* item = drop({5.0f, 0.9f, 0.0f});
    const engine::Weak<engine::GameObject> held(&item->gameObject());
    game.advance(1.0f);
    ASSERT_TRUE(held.alive());
    EXPECT_GT(item->gameObject().position().y, 0.5f);  // lying on the enemy

    item->setDestroy();
    // The removal is due after 0.1 s. At 60 frames a second, five frames are 0.083 s and the
    // treasure still exists; two more make about 0.117 s and it is gone.
    game.step(5);  // 0.083 s
    EXPECT_TRUE(held.alive());
    game.step(2);
    EXPECT_FALSE(held.alive());

    // Taken and destroyed at once, then the late removal finds nothing.
    Item* taken = drop({8.0f, 3.0f, 0.0f});
    const engine::Weak<engine::GameObject> gone(&taken->gameObject());
    taken->setDestroy();
    game.game().destroy(taken->gameObject());
    // Ten frames run past the tenth of a second, so the removal still pending from setDestroy
    // comes due after its object has been destroyed, and must do nothing.
    game.step(10);
    EXPECT_FALSE(gone.alive());
}

}  // namespace
