/*
 * Drives Pool through look-up by template, handing out copies, timed trimming and destruction. An
 * active copy is in use and a hidden one is free, so the tests take copies, hide or destroy some
 * by index, and then compare pointers, liveness and list size after a request or a trimming pass.
 * Pools sit on a holder object named ObjectPool, remembered in the static
 * Pool::poolAttachedObject, or on objects tagged POOL. A scene change removes holder, pools and
 * copies, and the table tests use this to begin each row with an empty pool.
 */
#include "battle/Pool.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/testing/TestGame.h"

namespace {

using engine::GameObject;

// A scene with nothing but the template a pool copies, and a second scene
// to change to.
const char* kStage = R"({"objects":[{"name":"Ground"}],
  "templates":[{"name":"Copy","position":[1,2,0]},{"name":"Other"}]})";

class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        registerGameComponents(game.game().registry());
        game.addSceneJson("Stage", kStage);
        game.addSceneJson("Next", kStage);
        game.load("Stage");
        // The template is filed under the scene's name, so it can be found only once "Stage" has
        // been loaded.
        copy = templ("Copy");
    }
    engine::TemplateRef templ(const char* name) {
        return game.game().library().findTemplate("scene:Stage", name);
    }
    // Looked up anew on each call, so a test can go on using it after a scene change has destroyed
    // the earlier pool.
    Pool& pool() { return *Pool::GetObjectPool(copy); }
    // While nothing is hidden each request makes a new copy, so an index here is also the copy's
    // place in the pool's list.
    std::vector<GameObject*> take(int count) {
        std::vector<GameObject*> copies;
        for (int i = 0; i < count; ++i) copies.push_back(pool().GetInstance());
        return copies;
    }
    static void hide(const std::vector<GameObject*>& copies, const std::vector<int>& which) {
        for (int i : which) copies[static_cast<std::size_t>(i)]->setActive(false);
    }
    // Destroys copies behind the pool's back: their entries stay in its list as dead ones until
    // the next request.
    void destroy(const std::vector<GameObject*>& copies, const std::vector<int>& which) {
        for (int i : which) game.game().destroy(*copies[static_cast<std::size_t>(i)]);
    }

    engine::testing::TestGame game;
    engine::TemplateRef copy;
};

TEST_F(PoolTest, ARequestReusesTheEarliestHiddenCopyMakesOneOrIsRefusedWhenFull) {
    // Both markers are negative so that they cannot be mistaken for an index into the copies.
    constexpr int kNew = -1;
    constexpr int kNothing = -2;
    struct Case {
        const char* what;
        int made;
        std::vector<int> hidden;
        std::vector<int> destroyed;  // elsewhere, before the request
        int maxCount;
        int result;  // index of the reused copy, kNew or kNothing
        std::size_t list_after;
        int miss_out;
    };
    // Dead entries are dropped before the limit is tested. With a maximum of 3 and one of three
    // copies dead, 2 entries remain, so a new copy fits and the list is back at 3. With four
    // copies, 1 dead and 2 hidden, copy 2 is reused and the list shrinks to 3.
    const Case cases[] = {
        {"300 copies in use", 300, {}, {}, 300, kNothing, 300, 1},
        {"then one copy hidden", 300, {17}, {}, 300, 17, 300, 0},
        {"no hidden copy", 3, {}, {}, 300, kNew, 4, 0},
        {"several hidden copies", 6, {4, 1, 3}, {}, 300, 1, 6, 0},
        {"a copy destroyed elsewhere", 4, {2}, {1}, 300, 2, 3, 0},
        {"a destroyed copy leaves room", 3, {}, {0}, 3, kNew, 3, 0},
        {"the earliest hidden one is dead", 4, {0, 2}, {0}, 300, 2, 3, 0},
        {"a negative maximum holds nothing", 0, {}, {}, -5, kNothing, 0, 1},
    };
    for (const Case& k : cases) {
        // Going to the other scene and back discards the previous row's pool along with its
        // maximum, its list and its miss_out.
        game.game().loadScene("Next");
        game.game().loadScene("Stage");
        pool().maxCount = k.maxCount;
        const std::vector<GameObject*> copies = take(k.made);
        hide(copies, k.hidden);
        destroy(copies, k.destroyed);
        GameObject* got = pool().GetInstance();
        if (k.result == kNothing) {
            EXPECT_EQ(got, nullptr) << k.what;
        } else if (k.result == kNew) {
            ASSERT_NE(got, nullptr) << k.what;
            // No frame has run since the destruction, so a dead copy's memory is not freed yet and
            // the new copy cannot happen to have the same address.
            EXPECT_EQ(std::find(copies.begin(), copies.end(), got), copies.end()) << k.what;
        } else {
            EXPECT_EQ(got, copies[static_cast<std::size_t>(k.result)]) << k.what;
        }
        if (got) {
            EXPECT_TRUE(got->activeSelf()) << k.what;
        }
        EXPECT_EQ(pool().pooledObjectList.size(), k.list_after) << k.what;
        EXPECT_EQ(pool().miss_out, k.miss_out) << k.what;
    }
}

// One request after another hands out the hidden copies earliest first, and
// a copy given back meanwhile is the next one, however the others stand.
TEST_F(PoolTest, RequestsInARowTakeTheHiddenCopiesEarliestFirst) {
    const std::vector<GameObject*> copies = take(6);
    hide(copies, {4, 1, 3});
    EXPECT_EQ(pool().GetInstance(), copies[1]);
    EXPECT_EQ(pool().GetInstance(), copies[3]);
    // Copy 0 is given back while 4 is still waiting. It goes first because its place in the list
    // counts, not the time it was hidden.
    hide(copies, {0});
    EXPECT_EQ(pool().GetInstance(), copies[0]);
    EXPECT_EQ(pool().GetInstance(), copies[4]);
    // All six are in use again, so this is a seventh entry.
    GameObject* made = pool().GetInstance();
    EXPECT_EQ(std::find(copies.begin(), copies.end(), made), copies.end());
    hide(copies, {2});
    destroy(copies, {2});
    hide(copies, {5});
    // Copy 2 comes earlier and was hidden, but it is dead, so the request passes over it. Dropping
    // its entry takes the list from 7 to 6.
    EXPECT_EQ(pool().GetInstance(), copies[5]);
    EXPECT_EQ(pool().pooledObjectList.size(), 6u);
}

TEST_F(PoolTest, CopiesHangUnderTheHolderAndAReusedOneKeepsItsParentAndState) {
    // Two requests in one frame with nothing hidden give two new copies.
    const std::vector<GameObject*> copies = take(2);
    ASSERT_NE(copies[0], copies[1]);
    GameObject* holder = game.game().findObject("ObjectPool");
    ASSERT_NE(holder, nullptr);
    for (GameObject* c : copies) {
        EXPECT_EQ(c->parent(), holder);
        EXPECT_FLOAT_EQ(c->position().x, 1.0f);  // at the template's own place
        EXPECT_FLOAT_EQ(c->position().y, 2.0f);
    }
    GameObject& elsewhere = game.game().createObject("Elsewhere");
    // Everything a user might change is changed before the copy is given back. The request below
    // only switches it on again, so callers have to set position, scale and parent themselves.
    copies[0]->setParent(&elsewhere);
    copies[0]->setPosition({5.0f, 6.0f, 0.0f});
    copies[0]->setLocalScale({-1.0f, 1.0f, 1.0f});
    copies[0]->setActive(false);
    GameObject* again = pool().GetInstance();
    EXPECT_EQ(again, copies[0]);
    EXPECT_EQ(again->parent(), &elsewhere);
    EXPECT_FLOAT_EQ(again->position().x, 5.0f);
    EXPECT_FLOAT_EQ(again->localScale().x, -1.0f);

    // A pool given a parent puts only new copies there.
    copies[1]->setActive(false);
    EXPECT_EQ(pool().GetInstance(elsewhere), copies[1]);
    EXPECT_EQ(copies[1]->parent(), holder);
    // Nothing is hidden any more, so this request makes a copy, and only now does the given parent
    // count.
    EXPECT_EQ(pool().GetInstance(elsewhere)->parent(), &elsewhere);
}

TEST_F(PoolTest, ATrimmingPassDestroysIdleCopiesAboveTheFloorEarliestFirst) {
    struct Case {
        const char* what;
        int prepareCount;
        int made;
        std::vector<int> hidden;
        std::vector<int> destroyed;  // elsewhere, before the pass
        std::vector<int> removed;    // by the pass
        std::size_t list_after;
    };
    // A pass removes at most the list size minus the floor, and only hidden copies. With floor 5,
    // 6 copies and 4 hidden, the excess is 1 and only copy 0 goes. With 8 copies the excess is 3,
    // but just 2 are idle, so 6 remain. Among 7 entries with one dead, the excess is 2: copies 3
    // and 4 go, and the dead entry is still one of the 5 left.
    const Case cases[] = {
        {"floor 0", 0, 5, {1, 3}, {}, {1, 3}, 3},
        {"floor 0, all in use", 0, 4, {}, {}, {}, 4},
        {"floor 5, 8 copies, 2 hidden", 5, 8, {2, 6}, {}, {2, 6}, 6},
        {"floor 5, 6 copies, 4 hidden", 5, 6, {0, 2, 3, 5}, {}, {0}, 5},
        {"floor 5, a dead entry counts in the excess", 5, 7, {3, 4, 5}, {1}, {3, 4}, 5},
        {"at the floor", 5, 5, {0, 1}, {}, {}, 5},
    };
    for (const Case& k : cases) {
        game.game().loadScene("Next");
        game.game().loadScene("Stage");
        pool().prepareCount = k.prepareCount;
        const std::vector<GameObject*> copies = take(k.made);
        hide(copies, k.hidden);
        destroy(copies, k.destroyed);
        // The pass is called directly and no frame runs, so the pool's own timer cannot interfere.
        // It also means the destroyed copies can still be asked whether they are alive.
        pool().RemoveObject(pool().prepareCount);
        for (int i = 0; i < k.made; ++i) {
            const bool gone = std::find(k.removed.begin(), k.removed.end(), i) != k.removed.end() ||
                              std::find(k.destroyed.begin(), k.destroyed.end(), i) != k.destroyed.end();
            EXPECT_EQ(copies[static_cast<std::size_t>(i)]->alive(), !gone) << k.what << ": copy " << i;
        }
        // A dead entry is never removed by a pass; the next request drops it.
        EXPECT_EQ(pool().pooledObjectList.size(), k.list_after) << k.what;
    }
}

TEST_F(PoolTest, TheTrimmingTaskRunsAtOnceThenEveryIntervalOfGameTime) {
    // A pool made at run time passes at once (on nothing) and then every second.
    std::vector<GameObject*> first = take(1);
    hide(first, {0});
    const engine::Weak<GameObject> idle(first[0]);  // freed at the end of the frame that destroys it
    // Frame 59 is just short of one second and frame 61 just past it, which leaves one frame of
    // tolerance on either side.
    game.step(59);
    EXPECT_TRUE(idle.alive());
    game.step(2);
    EXPECT_FALSE(idle.alive());

    struct Case {
        float timeScale;
        int interval;
        int frames;  // of 1/60 s of real time between passes
    };
    // The interval counts game time: 3 s at double speed pass in 90 frames, which are 1.5 s of
    // real time.
    const Case cases[] = {{1.0f, 3, 180}, {2.0f, 3, 90}, {1.0f, 2, 120}};
    for (const Case& k : cases) {
        game.game().loadScene("Next");
        game.game().loadScene("Stage");
        game.game().setTimeScale(k.timeScale);
        std::vector<GameObject*> copies = take(2);
        hide(copies, {0});
        // If setting the same value restarted the task, its immediate pass would destroy the
        // hidden copy 0.
        pool().Interval(pool().Interval());  // the same value changes nothing
        EXPECT_TRUE(copies[0]->alive());
        pool().Interval(k.interval);  // a new one passes at once
        EXPECT_FALSE(copies[0]->alive()) << k.interval;
        // Hidden only after the immediate pass, so this copy has to wait a full interval.
        hide(copies, {1});
        const engine::Weak<GameObject> second(copies[1]);
        game.step(k.frames - 1);
        EXPECT_TRUE(second.alive()) << k.interval << " at scale " << k.timeScale;
        game.step(2);
        EXPECT_FALSE(second.alive()) << k.interval << " at scale " << k.timeScale;
    }
    game.game().setTimeScale(1.0f);
}

TEST_F(PoolTest, IntervalZeroAndAHiddenPoolStopTrimming) {
    std::vector<GameObject*> copies = take(3);
    pool().Interval(0);
    hide(copies, {0});
    game.advance(5.0f);
    EXPECT_TRUE(copies[0]->alive());
    EXPECT_EQ(pool().GetInstance(), copies[0]);  // and it is still handed out

    // The interval is set before copy 1 is hidden, because the pass it starts at once would
    // otherwise take that copy.
    pool().Interval(1);  // a pass at once: nothing idle
    hide(copies, {1});
    game.game().findObject("ObjectPool")->setActive(false);
    // Three intervals go by without a pass while the holder is hidden.
    game.advance(3.0f);
    EXPECT_TRUE(copies[1]->alive());
    game.game().findPath("ObjectPool")->setActive(true);  // enabled again: a pass at once
    EXPECT_FALSE(copies[1]->alive());
}

TEST_F(PoolTest, TheHolderIsSearchedFirstThenTheTaggedPoolsThenAPoolIsMade) {
    struct Case {
        const char* what;
        const char* objects;
        const char* expected;  // the object carrying the pool returned
        std::size_t pools_on_holder_after;
    };
    // A tagged object counts only if it carries a pool of the same template, so "Bare" and
    // "TaggedOther" are passed over. When only pools of other templates exist, a second pool is
    // added to the holder, hence 2. When a tagged pool serves, the holder exists afterwards but
    // carries no pool, hence 0.
    const Case cases[] = {
        {"a pool on the holder and a tagged one",
         R"({"name":"ObjectPool","components":[{"type":"Pool","poolTemplate":{"template":"Copy"}}]},
            {"name":"Tagged","tag":"POOL","components":[{"type":"Pool","poolTemplate":{"template":"Copy"}}]})",
         "ObjectPool", 1},
        {"a tagged pool, none on the holder",
         R"({"name":"Bare","tag":"POOL"},
            {"name":"TaggedOther","tag":"POOL","components":[{"type":"Pool","poolTemplate":{"template":"Other"}}]},
            {"name":"Tagged","tag":"POOL","components":[{"type":"Pool","poolTemplate":{"template":"Copy"}}]})",
         "Tagged", 0},
        {"only pools of other templates",
         R"({"name":"ObjectPool","components":[{"type":"Pool","poolTemplate":{"template":"Other"}}]},
            {"name":"Tagged","tag":"POOL","components":[{"type":"Pool","poolTemplate":{"template":"Other"}}]})",
         "ObjectPool", 2},
        {"nothing at all", R"({"name":"Ground"})", "ObjectPool", 1},
    };
    for (const Case& k : cases) {
        const std::string scene = std::string(R"({"objects":[)") + k.objects +
                                  R"(],"templates":[{"name":"Copy"},{"name":"Other"}]})";
        game.addSceneJson(k.what, scene);
        game.load(k.what);
        const engine::TemplateRef mine =
            game.game().library().findTemplate(std::string("scene:") + k.what, "Copy");
        Pool* found = Pool::GetObjectPool(mine);
        ASSERT_NE(found, nullptr) << k.what;
        EXPECT_EQ(found->gameObject().name(), k.expected) << k.what;
        EXPECT_TRUE(found->poolTemplate == mine) << k.what;
        // A second look-up must find the same pool; the count on the holder below would also show
        // an extra one.
        EXPECT_EQ(Pool::GetObjectPool(mine), found) << k.what;
        GameObject* holder = game.game().findObject("ObjectPool");
        ASSERT_NE(holder, nullptr) << k.what;
        EXPECT_EQ(holder->getComponentsInChildren<Pool>().size(), k.pools_on_holder_after) << k.what;
        EXPECT_TRUE(game.game().loadErrors().empty()) << k.what;
    }
}

TEST_F(PoolTest, ASceneChangeBringsAFreshHolderAndAFreshPool) {
    const engine::Weak<Pool> first(&pool());
    const engine::Weak<GameObject> holder(game.game().findObject("ObjectPool"));
    // This local hides the fixture's template of the same name only inside this test; pool() still
    // looks up by the fixture's.
    const engine::Weak<GameObject> copy(take(1).front());
    game.game().loadScene("Next");
    EXPECT_FALSE(holder.alive());
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(copy.alive());
    Pool* next = &pool();
    EXPECT_TRUE(next->alive());
    EXPECT_TRUE(next->pooledObjectList.empty());
    EXPECT_TRUE(Pool::poolAttachedObject.alive());
    EXPECT_EQ(next->gameObject().name(), "ObjectPool");
}

TEST_F(PoolTest, ADestroyedPoolTakesItsCopiesOnlyWhileAHolderIsRemembered) {
    for (const bool remembered : {false, true}) {
        game.addSceneJson("Placed", R"({"objects":[{"name":"Elsewhere"},
          {"name":"Tagged","tag":"POOL","components":[{"type":"Pool","poolTemplate":{"template":"Copy"}}]}],
          "templates":[{"name":"Copy"}]})");
        game.load("Placed");
        Pool* placed = game.object("Tagged")->getComponent<Pool>();
        // Forgets the holder that loading may have left behind. In the second round the look-up
        // below returns the tagged pool and also gets a holder remembered again.
        Pool::poolAttachedObject.reset();
        if (remembered) {
            ASSERT_EQ(Pool::GetObjectPool(placed->poolTemplate), placed);
        }
        // The copy hangs under another object, so it cannot die merely as a child of the destroyed
        // one. If it goes, the pool itself has taken it along.
        GameObject* copy = placed->GetInstance(*game.object("Elsewhere"));
        ASSERT_NE(copy, nullptr);
        const engine::Weak<GameObject> held(copy);
        game.game().destroy(*game.object("Tagged"));
        game.step();
        EXPECT_EQ(held.alive(), !remembered) << remembered;
        // The holder carried no pool of its own, so it is still remembered.
        if (remembered) {
            EXPECT_TRUE(Pool::poolAttachedObject.alive());
        }
    }
}

TEST_F(PoolTest, AHolderWithOnePoolIsForgottenWhenAPoolGoes) {
    game.addSceneJson("Placed", R"({"objects":[
      {"name":"Tagged","tag":"POOL","components":[{"type":"Pool","poolTemplate":{"template":"Copy"}}]}],
      "templates":[{"name":"Copy"},{"name":"Other"}]})");
    game.load("Placed");
    // No pool has this template, so one is made on the holder and is the only pool there.
    Pool* own = Pool::GetObjectPool(game.game().library().findTemplate("scene:Placed", "Other"));
    ASSERT_EQ(own->gameObject().name(), "ObjectPool");
    game.game().destroy(*game.object("Tagged"));
    game.step();
    // Only the static reference is cleared when the tagged pool goes; the holder and its own pool
    // live on. With no pool on the holder, as in the test before, the reference is kept.
    EXPECT_FALSE(Pool::poolAttachedObject.alive());
    EXPECT_TRUE(own->alive());
    // The next look-up finds the same holder again by name.
    EXPECT_EQ(Pool::GetObjectPool(own->poolTemplate), own);
}

TEST_F(PoolTest, APoolWithoutATemplateGivesNothingAndSaysSoOnce) {
    // Even an empty template gets a pool; it is the request for a copy that yields nothing.
    Pool* blank = Pool::GetObjectPool(engine::TemplateRef{});
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetInstance(), nullptr);
    EXPECT_EQ(blank->GetInstance(), nullptr);
    int lines = 0;
    // The comparison adds 1 for a matching line and 0 otherwise, so two failed requests must still
    // sum to 1.
    for (const std::string& line : game.log()) lines += line.find("has no template") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(blank->pooledObjectList.empty());
}

TEST_F(PoolTest, APoolThatLosesItsTemplateBetweenRequestsInARowGivesNothingUntilItHasOneAgain) {
    Pool& held = pool();  // the look-up goes by template, so the pool is held here
    const std::vector<GameObject*> copies = take(4);
    hide(copies, {0, 1, 2, 3});
    ASSERT_EQ(held.GetInstance(), copies[0]);
    // Taken away in the middle of a run of requests, with copies 1 to 3 still hidden. The pool
    // must refuse although it has copies to give, and must not switch one on.
    held.poolTemplate = engine::TemplateRef{};
    EXPECT_EQ(held.GetInstance(), nullptr);
    EXPECT_FALSE(copies[1]->activeSelf());
    int lines = 0;
    for (const std::string& line : game.log()) lines += line.find("has no template") != std::string::npos;
    EXPECT_EQ(lines, 1);
    held.poolTemplate = copy;
    // The refused request used up no copy: the run goes on with 1 and then 2.
    EXPECT_EQ(held.GetInstance(), copies[1]);
    EXPECT_EQ(held.GetInstance(), copies[2]);
}

}  // namespace
