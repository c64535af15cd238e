/*
 * Checks how the scene's manager keeps registered objects in an array of slots and calls them once
 * a frame. The tests register Probes through the static functions, and frame() clears the shared
 * log, steps the game and returns the names in call order, so the order of the slots can be read
 * from the log. Removal fills a gap with the last registration; during a walk that waits until the
 * walk is over. Loading scene T and then S gives a test a manager without earlier registrations.
 */
#include "core/UpdateManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "engine/testing/TestGame.h"

namespace {

using BrimUtil::UpdateManager;

// Records its calls; an optional action runs inside UpdateMe.
struct Probe : IUpdatable {
    // The log is borrowed, so it has to outlive the probe.
    explicit Probe(std::string n, std::vector<std::string>* calls) : name(std::move(n)), log(calls) {}
    void UpdateMe() override {
        // The name is logged before the action runs, so a probe that removes itself still shows up
        // in that frame.
        log->push_back(name);
        if (action) action();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> action;
};

class UpdateManagerTest : public ::testing::Test {
protected:
    UpdateManagerTest() {
        registerGameComponents(game.game().registry());
        game.addSceneJson("S", R"({"objects":[{"name":"Empty"}]})");
        game.addSceneJson("T", R"({"objects":[{"name":"Other"}]})");
        game.load("S");
    }
    std::vector<std::string> frame() {
        // Clearing first means the result holds one frame only; it is returned as a copy, which
        // the next frame cannot change.
        calls.clear();
        game.step();
        return calls;
    }
    engine::testing::TestGame game;
    std::vector<std::string> calls;
};

TEST_F(UpdateManagerTest, TheArrayDoublesWhenFull) {
    std::vector<std::unique_ptr<Probe>> probes;
    for (int i = 0; i < 33; ++i) {
        probes.push_back(std::make_unique<Probe>("p", &calls));
        UpdateManager::AddUpdatable(probes.back().get());
        // The 16th registration (i = 15) still fits 16 slots, the 17th doubles them to 32 and the
        // 33rd to 64.
        const std::size_t expected = i < 16 ? 16 : (i < 32 ? 32 : 64);
        ASSERT_EQ(UpdateManager::manager()->updatableArray.size(), expected) << i;
    }
    EXPECT_EQ(UpdateManager::manager()->tail, 33);
    EXPECT_EQ(frame().size(), 33u);
}

TEST_F(UpdateManagerTest, ARemovedSlotIsTakenByTheLastRegistration) {
    Probe a("A", &calls), b("B", &calls), c("C", &calls);
    for (Probe* p : {&a, &b, &c}) UpdateManager::AddUpdatable(p);
    // C moves from slot 2 into slot 0, giving C, B. Removing C next moves B into slot 0 in the
    // same way.
    UpdateManager::RemoveUpdatable(&a);
    EXPECT_EQ(frame(), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(UpdateManager::manager()->tail, 2);
    UpdateManager::RemoveUpdatable(&c);
    UpdateManager::RemoveUpdatable(&a);  // not registered: nothing changes
    EXPECT_EQ(frame(), (std::vector<std::string>{"B"}));
    UpdateManager::RemoveUpdatable(&b);
    EXPECT_EQ(UpdateManager::manager()->tail, 0);
    // Empty slots alone do not shrink the array; the halving has to be allowed first.
    EXPECT_EQ(UpdateManager::manager()->updatableArray.size(), 16u);
}

TEST_F(UpdateManagerTest, RemovingTheLastOfThreeKeepsTheOrder) {
    Probe a("A", &calls), b("B", &calls), c("C", &calls);
    for (Probe* p : {&a, &b, &c}) UpdateManager::AddUpdatable(p);
    UpdateManager::RemoveUpdatable(&c);
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(UpdateManagerTest, ADoubleRegistrationIsCalledTwiceAndRemovedOnceAtATime) {
    Probe a("A", &calls);
    UpdateManager::AddUpdatable(&a);
    // The same pointer now takes two slots, and a removal frees just one of them.
    UpdateManager::AddUpdatable(&a);
    EXPECT_EQ(frame().size(), 2u);
    UpdateManager::RemoveUpdatable(&a);
    EXPECT_EQ(frame().size(), 1u);
}

TEST_F(UpdateManagerTest, NullIsIgnoredAndLeavingMakesNoManager) {
    UpdateManager::AddUpdatable(nullptr);
    UpdateManager::RemoveUpdatable(nullptr);
    Probe a("A", &calls);
    UpdateManager::RemoveUpdatable(&a);
    // The scene is searched by name because manager() would create the very object whose absence
    // is checked.
    EXPECT_EQ(game.game().findObject("UpdateManager"), nullptr);
}

// Removal halves the array when the registrations left are fewer than half the slots. With 17
// registered there are 32 slots: removing one leaves 16, which is not below 16, and removing a
// second leaves 15, so the size drops to 16.
TEST_F(UpdateManagerTest, TheArrayHalvesOnlyWhenAllowedAndBelowHalf) {
    struct Case {
        int registered;
        int removed;
        std::size_t slots_after;
    };
    // 32 slots with 15 left give 16; 16 slots with 8 left stay 16 (8 is not below 8).
    for (const Case c : {Case{17, 2, 16}, Case{17, 1, 32}, Case{9, 1, 16}}) {
        // Leaving S drops the manager that still points at the previous case's probes, which are
        // gone by now.
        game.game().loadScene("T");
        game.game().loadScene("S");
        UpdateManager::ReduceArraySizeWhenNeed(true);
        std::vector<std::unique_ptr<Probe>> probes;
        for (int i = 0; i < c.registered; ++i) {
            probes.push_back(std::make_unique<Probe>("p", &calls));
            UpdateManager::AddUpdatable(probes.back().get());
        }
        for (int i = 0; i < c.removed; ++i)
            UpdateManager::RemoveUpdatable(probes[static_cast<std::size_t>(i)].get());
        EXPECT_EQ(UpdateManager::manager()->updatableArray.size(), c.slots_after) << c.registered;
    }
    // 2 slots with none left give 1, and 1 stays 1.
    UpdateManager* m = UpdateManager::manager();
    Probe a("A", &calls);
    // The last case's probes no longer exist, but eight of their pointers are still in the slots.
    // Overwriting the array and the tail together forgets them before the manager is used again.
    m->updatableArray.assign(2, nullptr);
    m->tail = 0;
    m->addUpdatable(&a);
    m->removeUpdatable(&a);
    EXPECT_EQ(m->updatableArray.size(), 1u);
    // The array has to stop at one slot, since doubling a size of 0 would never make room again.
    m->addUpdatable(&a);
    m->removeUpdatable(&a);
    EXPECT_EQ(m->updatableArray.size(), 1u);
    EXPECT_TRUE(UpdateManager::ReduceArraySizeWhenNeed());
}

TEST_F(UpdateManagerTest, ChangesDuringTheWalkFollowTheSlots) {
    Probe a("A", &calls), b("B", &calls), c("C", &calls), fresh("New", &calls);
    for (Probe* p : {&a, &b, &c}) UpdateManager::AddUpdatable(p);
    // B hides itself: C is still called this frame, and takes B's slot afterwards.
    b.action = [&] {
        // Were C moved into slot 1 at once, the walk, already past that slot, would miss it. The
        // gap therefore stays until the walk ends.
        UpdateManager::RemoveUpdatable(&b);
        b.action = nullptr;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(UpdateManager::manager()->tail, 2);
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "C"}));
    // A takes an object from a pool: it is called in the same walk.
    a.action = [&] {
        // The new entry goes behind C into slot 2, and the walk reads the tail as it goes, so it
        // still gets there.
        UpdateManager::AddUpdatable(&fresh);
        a.action = nullptr;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "C", "New"}));
}

// For {1, 3}, removing B puts E in slot 1 (A, E, C, D), and D is then simply the last, leaving A,
// E, C. For {0, 4}, E first takes slot 0 and then leaves it to D, giving D, B, C.
TEST_F(UpdateManagerTest, ObjectsLeavingDuringThePassCloseUpAfterItByTheSwapRule) {
    struct Case {
        std::vector<int> leaving;  // indices of A..E that hide themselves in their UpdateMe
        std::vector<std::string> next_frame;
    };
    // The same order as removing them one by one outside the pass.
    const Case cases[] = {
        {{1, 3}, {"A", "E", "C"}},
        {{0, 4}, {"D", "B", "C"}},
        {{4}, {"A", "B", "C", "D"}},
        {{0, 1, 2, 3, 4}, {}},
    };
    for (const Case& k : cases) {
        game.game().loadScene("T");
        game.game().loadScene("S");
        std::vector<std::unique_ptr<Probe>> probes;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            probes.push_back(std::make_unique<Probe>(name, &calls));
            UpdateManager::AddUpdatable(probes.back().get());
        }
        for (int index : k.leaving) {
            Probe* p = probes[static_cast<std::size_t>(index)].get();
            p->action = [p] {
                UpdateManager::RemoveUpdatable(p);
                // This destroys the running closure together with its copy of p, so it has to be
                // the last statement.
                p->action = nullptr;
            };
        }
        // Leaving happens in an object's own turn, so the pass itself still calls all five.
        EXPECT_EQ(frame().size(), 5u);
        EXPECT_EQ(frame(), k.next_frame);
    }
}

TEST_F(UpdateManagerTest, AnObjectThatLeavesBeforeItsTurnIsNotCalled) {
    Probe a("A", &calls), b("B", &calls), c("C", &calls);
    for (Probe* p : {&a, &b, &c}) UpdateManager::AddUpdatable(p);
    a.action = [&] {
        // C's slot is emptied before the walk arrives, and an empty slot is passed over.
        UpdateManager::RemoveUpdatable(&c);
        a.action = nullptr;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"}));
    // A leaves and comes back in the same pass: it is called again at the end,
    // then takes its old slot back.
    b.action = [&] {
        // The slots go from A, B to gap, B, A. The walk reaches the A at the end, and closing the
        // gap afterwards moves it back to slot 0.
        UpdateManager::RemoveUpdatable(&a);
        UpdateManager::AddUpdatable(&a);
        b.action = nullptr;
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(UpdateManagerTest, OneManagerPerSceneAndAFreshOneAfterALoad) {
    UpdateManager* first = UpdateManager::manager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "UpdateManager");
    engine::GameObject& extra = game.game().createObject("Second");
    // A second manager destroys its own object on being added, and the first one stays in charge.
    extra.addComponent<UpdateManager>();
    EXPECT_FALSE(extra.alive());
    EXPECT_EQ(UpdateManager::manager(), first);

    Probe a("A", &calls);
    UpdateManager::AddUpdatable(&a);
    // The old manager goes with its scene; its memory may be reused by the new
    // one, so the weak reference, not the address, tells them apart.
    const engine::Weak<UpdateManager> old(first);
    game.game().loadScene("T");
    EXPECT_FALSE(old.alive());
    UpdateManager* next = UpdateManager::manager();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->alive());
    // Registrations do not carry over to the next scene, so an object that lives on has to
    // register again.
    EXPECT_EQ(next->tail, 0);
}

}  // namespace
