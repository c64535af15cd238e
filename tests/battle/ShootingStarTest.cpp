/*
 * Tests the falling stars by running real frames of a small canvas scene and looking at the star
 * only at its steps, the moments when its count has passed a second and starts over. A watcher
 * component on the same object records time, sprite, position and velocity in those frames, so a
 * test can run many frames and still judge one step. Every load makes new objects, so the fixture
 * fetches its pointers again each time. The last test loads the shipped title scene instead and
 * presses a button that lies under the stars.
 */
#include "battle/ShootingStarScript.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/Random.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Widgets.h"
#include "engine/testing/TestGame.h"

namespace {

// One star on a canvas, anchored at the lower left, without gravity unless a
// test gives it some.
const char* kMenu = R"({"objects":[{"name":"Canvas","components":[{"type":"Canvas"}],"children":[
  {"name":"Star","rect":{"anchor":[0,0],"position":[200,500],"size":[20,20]},"components":[
    {"type":"Image","blocksPointer":false},
    {"type":"RigidBody2D","gravityScale":0,"mass":10,"fixedRotation":true},
    {"type":"ShootingStarScript","StarImage10":{"bank":"Star","count":2}}]},
  {"name":"Bare","rect":{"anchor":[0,0],"position":[50,50]},"components":[{"type":"ShootingStarScript"}]}]}]})";

// Runs after the star each frame and notes where the star is right after a step.
struct StepWatch : engine::Component {
    ShootingStarScript* star = nullptr;
    engine::RigidBody2D* body = nullptr;
    double origin = 0.0;  // game time at the scene's load
    std::vector<double> times;
    std::vector<int> sprites;
    std::vector<engine::Vec2> places;
    std::vector<engine::Vec2> velocities;
    void update(float) override {
        // The count is exactly 0 only in the frame of a step; in the frames between it holds the
        // time gathered so far.
        if (star->run_time != 0.0f) return;
        times.push_back(game().time() - origin);
        sprites.push_back(gameObject().getComponent<engine::Image>()->sprite.index);
        places.push_back(body->position());
        velocities.push_back(body->velocity());
    }
};

class ShootingStarTest : public ::testing::Test {
protected:
    ShootingStarTest() {
        registerGameComponents(game.game().registry());
        game.addSceneJson("Menu", kMenu);
        load();
    }
    // The watcher is added once the star exists, so that it updates after it and sees the finished
    // step. Times are measured from this load because a test may load several times within one
    // running game.
    void load() {
        game.load("Menu");
        star = game.object("Canvas/Star")->getComponent<ShootingStarScript>();
        body = game.object("Canvas/Star")->getComponent<engine::RigidBody2D>();
        watch = game.object("Canvas/Star")->addComponent<StepWatch>();
        watch->star = star;
        watch->body = body;
        watch->origin = game.game().time();
    }

    engine::testing::TestGame game;
    ShootingStarScript* star = nullptr;
    engine::RigidBody2D* body = nullptr;
    StepWatch* watch = nullptr;
};

TEST_F(ShootingStarTest, StepsComeOnceTheCountExceedsASecondAndSwapTheSprites) {
    struct Case {
        float frame;
        std::vector<double> steps;
    };
    // A count of exactly one second is not enough: frames of 0.5 s reach 1.0 without a step and
    // step at 1.5, and frames of 0.25 s step at 1.25. The count then restarts from 0 and drops the
    // excess, so the gaps stay equal.
    const Case cases[] = {{0.4f, {1.2, 2.4, 3.6}}, {0.5f, {1.5, 3.0}}, {0.25f, {1.25, 2.5, 3.75}}};
    for (const Case& k : cases) {
        load();
        game.setFrameTime(k.frame);
        // Runs 10, 8 and 15 frames. The quarter-second case is one frame shorter and so ends on
        // its third step, at 3.75 s.
        game.step(static_cast<int>(4.0f / k.frame) - (k.frame == 0.25f ? 1 : 0));
        ASSERT_EQ(watch->times.size(), k.steps.size()) << k.frame;
        for (std::size_t i = 0; i < k.steps.size(); ++i) {
            EXPECT_NEAR(watch->times[i], k.steps[i], 1e-4) << k.frame;
            EXPECT_EQ(watch->sprites[i], i % 2 == 0 ? 1 : 0) << k.frame;  // 1, 0, 1, 0 from the first step on
        }
    }
}

TEST_F(ShootingStarTest, EachStepPushesTheStarToTheLeft) {
    game.advance(1.05f);
    // A second step would push again and double the speed, so the velocity check below needs
    // exactly one. With a speed of 1200, for example, it expects -6000 / 60 / 10 = -10.
    ASSERT_EQ(watch->times.size(), 1u);
    // One frame of -5 × speed on a body of mass 10.
    EXPECT_NEAR(body->velocity().x, -5.0f * star->speed / 60.0f / 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
}

TEST_F(ShootingStarTest, AStarBelowTheFloorAtAStepStartsAgainFromItsHeight) {
    EXPECT_FLOAT_EQ(star->init_x, 200.0f);
    EXPECT_FLOAT_EQ(star->init_y, 500.0f);
    struct Case {
        float stretch;  // scripted; 0 for a seeded draw
        float below;
    };
    // The floor lies between -99 and -100.5. A reset puts the star back at its first height and at
    // its first x times the draw, so 1.5 gives 300 and a seeded draw lands between 200 and 300.
    for (const Case k : {Case{1.5f, -150.0f}, Case{1.0f, -100.5f}, Case{0.0f, -400.0f}}) {
        body->moveTo({30.0f, k.below, 0.0f});
        body->setVelocity({-40.0f, -80.0f});
        // Shifts the phase of the count by half a second between cases. A step may fall within
        // these frames and reset the star, which is why it is put below the floor again and the
        // notes are cleared afterwards.
        game.step(30);
        body->moveTo({30.0f, k.below, 0.0f});  // it moved meanwhile
        watch->places.clear();
        watch->velocities.clear();
        // Scripted only now, so that the draw is used by the step in the coming second and not by
        // an earlier one.
        if (k.stretch > 0.0f) engine::Random::game().scriptFloats({k.stretch});
        game.advance(1.0f);
        ASSERT_EQ(watch->places.size(), 1u);
        EXPECT_FLOAT_EQ(watch->places[0].y, 500.0f);
        EXPECT_FLOAT_EQ(watch->velocities[0].x, 0.0f);
        EXPECT_FLOAT_EQ(watch->velocities[0].y, 0.0f);
        if (k.stretch > 0.0f) {
            EXPECT_FLOAT_EQ(watch->places[0].x, 200.0f * k.stretch);
        } else {
            EXPECT_GE(watch->places[0].x, 200.0f);
            EXPECT_LE(watch->places[0].x, 300.0f);
        }
        // With the anchor at the lower left, body and rectangle share the same coordinates.
        EXPECT_FLOAT_EQ(game.object("Canvas/Star")->rect().anchoredPosition.y, body->position().y);
    }
    // Above the floor nothing is reset.
    body->moveTo({30.0f, -99.0f, 0.0f});
    game.advance(1.0f);
    // A reset would have put the star at 500, so a height still below zero shows that there was
    // none.
    EXPECT_LT(body->position().y, 0.0f);
}

TEST_F(ShootingStarTest, ThePushStrengthIsDrawnFrom300To2500) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the load because the strength is already drawn when the load returns.
        engine::Random::game().seed(seed);
        load();
        EXPECT_GE(star->speed, 300.0f) << seed;
        EXPECT_LE(star->speed, 2500.0f) << seed;
    }
    for (const float end : {300.0f, 2500.0f}) {
        // Scripted draws hit both ends exactly, which random seeds can hardly be expected to do,
        // and show that the range includes them.
        engine::Random::game().scriptFloats({end});
        star->setFunc();
        EXPECT_FLOAT_EQ(star->speed, end);
    }
}

TEST_F(ShootingStarTest, TheBodyMovesTheDrawnRectangle) {
    body->setGravityScale(10.0f);
    const engine::Rect before = game.object("Canvas/Star")->screenRect();
    // Long enough for one step. Gravity alone would change only the height, so the move to the
    // left must come from the push.
    game.advance(1.5f);
    const engine::Rect after = game.object("Canvas/Star")->screenRect();
    EXPECT_LT(after.y, before.y - 50.0f);  // fallen in canvas pixels
    EXPECT_LT(after.x, before.x);          // and pushed left at the step
    EXPECT_FLOAT_EQ(after.width, before.width);
}

TEST_F(ShootingStarTest, AStarWithoutAnImageOrABodyStaysStillAndSaysSoOnce) {
    ShootingStarScript* bare = game.object("Canvas/Bare")->getComponent<ShootingStarScript>();
    // Three seconds would hold two steps for a complete star. Here not even the count starts, and
    // the message appears once, not in every frame.
    game.advance(3.0f);
    EXPECT_EQ(bare->run_id, 0);
    EXPECT_FLOAT_EQ(bare->run_time, 0.0f);
    int lines = 0;
    for (const std::string& line : game.log()) lines += line.find("Falling star Bare") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(TitleStarsTest, AStarOverATitleButtonLetsThePressThrough) {
    engine::testing::TestGame game;
    registerGameComponents(game.game().registry());
    game.useAssets();
    game.load("Title");
    game.step();
    engine::GameObject* backgrounds = game.object("Canvas/BackGrounds");
    ASSERT_NE(backgrounds, nullptr);
    const int last = static_cast<int>(backgrounds->childCount()) - 1;
    // The last children of the backgrounds: above them, below every text and button.
    for (const auto& [name, index] : {std::pair{"Star1", last - 1}, std::pair{"Star2", last}}) {
        engine::GameObject* star = backgrounds->findChild(name);
        ASSERT_NE(star, nullptr) << name;
        EXPECT_EQ(star->siblingIndex(), index) << name;
        auto* body = star->getComponent<engine::RigidBody2D>();
        ASSERT_NE(body, nullptr);
        // Right over the first slot button (the canvas centre, 0.6 up).
        body->setGravityScale(0.0f);
        // Gravity and speed are cleared so that the star is still over the button after the next
        // frame.
        body->setVelocity({0.0f, 0.0f});
        body->moveTo({180.0f, 384.0f, 0.0f});
    }
    // This frame carries the new body positions over to the rectangles, which the overlap check
    // and the press depend on.
    game.step();
    EXPECT_TRUE(game.object("Canvas/BackGrounds/Star1")->screenRect().contains({180.0f, 384.0f}));
    ASSERT_TRUE(game.press("Canvas/Save1Button"));
    EXPECT_FALSE(game.visible("Canvas/Save2Button"));  // the title took the choice
    EXPECT_TRUE(game.game().loadErrors().empty());
}

}  // namespace
