/*
 * Drives the floating texts and hit sparks of a battle through the pools that lend their copies. A
 * test calls DamageOut or TextOut on a bare character sheet, the sheet takes a copy from the
 * "FloatingText" pool, and the test reads that copy's text, colour and place back out of the
 * pool's list. Time passes only where a test steps or advances the game, so texts made without a
 * step between them are on show together. Wording is also tested by itself, and sparks are taken
 * straight from their own pool.
 */
#include <functional>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "battle/DamageText.h"
#include "battle/ExplosionEffect.h"
#include "battle/FloatingText.h"
#include "battle/Pool.h"
#include "core/Colors.h"
#include "engine/scene/Widgets.h"

namespace {

// The fighter sheet with the shipped effect templates: every number and word
// comes from the pool of the one shared "FloatingText" template.
class FloatingTextTest : public sheet_test::SheetTest {
protected:
    FloatingTextTest() {
        game.useAssets();
        floating = shared("FloatingText");
        fighter = member();
        fighter.damageUI = floating;
        fighter.DSYS = DSYS;  // the miss setting is read through the sheet
        at = game.object("Fighter");
    }
    engine::TemplateRef shared(const char* name) { return game.game().library().findTemplate("", name); }
    // Looked up by template, so this is the same pool the sheet draws from through its damageUI.
    Pool& pool() { return *Pool::GetObjectPool(floating); }
    // The shown copies of the text pool, in the order they were made.
    std::vector<engine::GameObject*> shown() {
        std::vector<engine::GameObject*> copies;
        for (const auto& entry : pool().pooledObjectList) {
            // Hidden copies stay in the list for reuse, hence the activeSelf filter. The pointers
            // are borrowed from the pool's entries. The last one is the newest text only while no
            // hidden copy has been reused.
            if (entry && entry->activeSelf()) copies.push_back(entry.get());
        }
        return copies;
    }
    static std::string textOf(engine::GameObject* copy) {
        return copy->getComponentInChildren<engine::Text>()->text;
    }

    engine::TemplateRef floating;
    Character fighter;
    engine::GameObject* at = nullptr;
};

// Head text, "Critical!" and the number each take a line, and an empty head or an ordinary hit
// leaves no blank line. Thousands are grouped with commas, and zero gets no minus sign even when
// one is asked for.
TEST_F(FloatingTextTest, NumbersCarryTheirHeadLinesAndSign) {
    struct Case {
        int damage;
        bool minus;
        bool critical;
        const char* head;
        const char* text;
    };
    const Case cases[] = {
        {0, true, false, "", "0"},
        {1234567, true, false, "", "-1,234,567"},
        {999, false, false, "", "999"},
        {12, true, true, "Guard![0]", "Guard![0]\nCritical!\n-12"},
        {40, false, true, "", "Critical!\n40"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(floating_text::damageText(k.damage, k.minus, k.critical, k.head), k.text) << k.text;
    }
}

TEST_F(FloatingTextTest, EachCallShowsItsTextOrNothingWithoutTakingACopy) {
    struct Case {
        const char* what;
        bool missDisplay;
        std::function<void(Character&, engine::GameObject*)> call;
        // Expected texts in the order made. Its length is also the expected pool size, so an empty
        // list means that no copy may be taken at all.
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"0 with minus",
         true,
         [](Character& c, engine::GameObject* o) { c.DamageOut(o, o, 0, Colors::White, true, false, ""); },
         {"0"}},
        {"1234567 with minus",
         true,
         [](Character& c, engine::GameObject* o) {
             c.DamageOut(o, o, 1234567, Colors::White, true, false, "");
         },
         {"-1,234,567"}},
        {"critical with a head text",
         true,
         [](Character& c, engine::GameObject* o) {
             c.DamageOut(o, o, 12, Colors::Red, true, true, "Guard!");
         },
         {"Guard!\nCritical!\n-12"}},
        {"a negative number",
         true,
         [](Character& c, engine::GameObject* o) { c.DamageOut(o, o, -1, Colors::White, true, false, ""); },
         {}},
        {"a miss while misses are hidden",
         false,
         [](Character& c, engine::GameObject* o) { c.TextOut(o, o, "Miss!", Colors::White, true); },
         {}},
        {"an empty text",
         true,
         [](Character& c, engine::GameObject* o) { c.TextOut(o, o, "", Colors::White, false); },
         {}},
        {"a miss while misses show, then gold",
         true,
         [](Character& c, engine::GameObject* o) {
             // Both calls fall in the same frame, so the first copy is still showing and the
             // second text needs a copy of its own.
             c.TextOut(o, o, "Miss!", Colors::White, true);
             c.TextOut(o, o, "50G", Colors::Gold, false);
         },
         {"Miss!", "50G"}},
        {"gold while misses are hidden",
         false,
         [](Character& c, engine::GameObject* o) { c.TextOut(o, o, "50G", Colors::Gold, false); },
         {"50G"}},
    };
    for (const Case& k : cases) {
        game.advance(1.0f);  // the earlier texts are gone
        // Texts live 0.9 s, so after a full second they are hidden but still pooled. Emptying the
        // pool lets the size check below count this case's copies alone.
        pool().RemoveObject(0);
        game.step();
        DSYS->MissDisplay = k.missDisplay;
        k.call(fighter, at);
        std::vector<std::string> texts;
        for (engine::GameObject* copy : shown()) texts.push_back(textOf(copy));
        EXPECT_EQ(texts, k.shown) << k.what;
        EXPECT_EQ(pool().pooledObjectList.size(), k.shown.size()) << k.what;  // no copy taken for nothing
    }
}

TEST_F(FloatingTextTest, ATextRisesForItsLifeThenHidesAndGoesBackToThePool) {
    fighter.TextOut(at, at, "LEVEL UP", Colors::Orange, false);
    ASSERT_EQ(shown().size(), 1u);
    engine::GameObject* copy = shown().front();
    EXPECT_EQ(copy->getComponentInChildren<engine::Text>()->color, Colors::Orange);
    // Read before the first step, while the text has not begun to rise.
    const float start = copy->position().y;
    int frames = 0;
    // The limit of 200 ends the loop if a text never hides; the frame check below then fails
    // instead of the test hanging.
    while (copy->activeSelf() && frames < 200) {
        game.step();
        ++frames;
    }
    // 0.9 s of 1/60 s frames, within one frame; 0.4 units a second of rise.
    EXPECT_NEAR(frames, 54, 1);
    // 0.9 s at 0.4 units a second is 0.36. The tolerance is one frame of rise, 0.4 / 60, plus a
    // little for rounding.
    EXPECT_NEAR(copy->position().y - start, 0.36f, 0.4f / 60.0f + 1e-4f);
    EXPECT_FLOAT_EQ(copy->position().x, 2.0f);
    // Hiding does not destroy the copy, which is why its pointer can still be read here and
    // compared with the next text's below.
    EXPECT_EQ(copy->parent(), game.game().findObject("ObjectPool"));

    // The hidden copy is the one the next text gets, set up afresh.
    fighter.DamageOut(at, at, 5, Colors::Yellow, false, false, "");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front(), copy);
    EXPECT_EQ(textOf(copy), "5");
    // Reuse must restore the full life and the starting height; otherwise the second text would
    // vanish early or begin 0.36 too high.
    EXPECT_FLOAT_EQ(copy->getComponent<DamageText>()->lifeTime, 0.9f);
    EXPECT_NEAR(copy->position().y, at->position().y, 1e-6f);
}

TEST_F(FloatingTextTest, NumbersSpreadWithinATenthOfTheFighterAndPlainTextsStayPut) {
    struct Case {
        float draw;
        float x;
    };
    for (const Case k : {Case{-0.1f, 1.9f}, Case{0.1f, 2.1f}, Case{0.0f, 2.0f}}) {
        // The scripted draw is the sideways offset itself: the fighter stands at x = 2, so -0.1
        // gives 1.9.
        engine::Random::game().scriptFloats({k.draw});
        fighter.DamageOut(at, at, 3, Colors::White, true, false, "");
        EXPECT_FLOAT_EQ(shown().back()->position().x, k.x) << k.draw;
    }
    // Two numbers in one frame, unscripted: both within reach, apart.
    fighter.DamageOut(at, at, 8, Colors::White, true, false, "");
    fighter.DamageOut(at, at, 9, Colors::White, true, false, "");
    const std::vector<engine::GameObject*> copies = shown();
    // Three scripted numbers and two unscripted ones. No step has run, so none has hidden, and the
    // unscripted pair sits at indexes 3 and 4.
    ASSERT_EQ(copies.size(), 5u);
    for (std::size_t i = 3; i < 5; ++i) {
        EXPECT_GE(copies[i]->position().x, 1.9f);
        EXPECT_LE(copies[i]->position().x, 2.1f);
    }
    EXPECT_NE(copies[3]->position().x, copies[4]->position().x);
    fighter.TextOut(at, at, "Miss!", Colors::White, true);
    EXPECT_FLOAT_EQ(shown().back()->position().x, 2.0f);
}

TEST_F(FloatingTextTest, AFullPoolShowsNothingAndTheCallerGoesOn) {
    pool().maxCount = 2;
    fighter.DamageOut(at, at, 1, Colors::White, true, false, "");
    fighter.TextOut(at, at, "50G", Colors::Gold, false);
    // Taken after the first number has made its sideways draw, so later equality means the refused
    // number drew nothing.
    const std::uint64_t draws = engine::Random::game().drawCount();
    fighter.DamageOut(at, at, 2, Colors::White, true, false, "");
    fighter.TextOut(at, at, "LEVEL UP", Colors::Orange, false);
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(pool().miss_out, 2);
    EXPECT_EQ(engine::Random::game().drawCount(), draws);  // no copy, no sideways draw
    // Still gold: the refused "LEVEL UP" did not take over the newest copy and turn it orange.
    EXPECT_EQ(shown().back()->getComponentInChildren<engine::Text>()->color, Colors::Gold);
}

TEST_F(FloatingTextTest, ASparkShowsItsPictureForHalfASecondWithoutMoving) {
    const engine::TemplateRef spark = shared("HitSpark");
    ASSERT_TRUE(spark.valid());
    Pool::GetObjectPool(spark)->Interval(0);  // no trimming between the cases
    struct Case {
        int sprite_no;
        engine::Sprite sprite;
    };
    // Sprites 0 and 1 exist. Numbers outside them, 2 and -1, give an empty sprite, yet the spark
    // still lasts its usual time.
    for (const Case& k : {Case{0, {"HitSpark", 0}}, Case{1, {"HitSpark", 1}}, Case{2, {}}, Case{-1, {}}}) {
        engine::GameObject* copy = Pool::GetObjectPool(spark)->GetInstance();
        ASSERT_NE(copy, nullptr);
        copy->setPosition({3.0f, 1.5f, 0.0f});
        copy->getComponent<ExplosionEffect>()->SetEffect(k.sprite_no);
        EXPECT_EQ(copy->getComponent<engine::SpriteRenderer>()->sprite, k.sprite) << k.sprite_no;
        int frames = 0;
        // Half a second is 30 frames of 1/60 s. Waiting until the spark hides also frees the copy
        // for the next case, which the pool size of 1 below relies on.
        while (copy->activeSelf() && frames < 100) {
            game.step();
            ++frames;
        }
        EXPECT_NEAR(frames, 30, 1) << k.sprite_no;
        EXPECT_FLOAT_EQ(copy->position().x, 3.0f);
        EXPECT_FLOAT_EQ(copy->position().y, 1.5f);
    }
    // One spark at a time was enough.
    EXPECT_EQ(Pool::GetObjectPool(spark)->pooledObjectList.size(), 1u);
    EXPECT_TRUE(shared("BarrierSpark").valid());
}

}  // namespace
