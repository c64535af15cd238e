#pragma once

#include <vector>

#include "core/IUpdatable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Game.h"
#include "engine/scene/Weak.h"

namespace BrimUtil {

// Steps every registered short-lived object (bars, floating texts, effects)
// from one per-frame hook. One per scene, created on first use. A removed
// object's slot is taken by the last registered one; an object that leaves
// during the pass only empties its slot, and the array is closed up after
// the pass by the same rule, so nobody misses a frame.
class UpdateManager : public engine::Component {
public:
    static constexpr int InitialSize = 16;

    // The manager in use, found among the loaded scenes or created. Asked
    // at every show and hide of a floating text: the remembered one answers
    // at once while it lives in the running game.
    static UpdateManager* manager() {
        if (UpdateManager* live = _manager.get(); live && &live->game() == engine::Game::current()) return live;
        return findOrMake();
    }
    // Null is ignored without touching any manager.
    static void AddUpdatable(IUpdatable* updatable) {
        if (!updatable) return;
        if (UpdateManager* m = manager()) m->addUpdatable(updatable);
    }
    // Leaving never makes a manager: without one there is nothing to leave,
    // and a scene being torn down must not grow a new one.
    static void RemoveUpdatable(IUpdatable* updatable) {
        if (!updatable) return;
        if (UpdateManager* m = existing()) m->removeUpdatable(updatable);
    }
    static void RefreshUpdatableArray();
    static bool ReduceArraySizeWhenNeed();
    static void ReduceArraySizeWhenNeed(bool value);

    void awake() override;
    void update(float dt) override;

    // Inline: every show and hide of a floating text comes through here.
    void addUpdatable(IUpdatable* updatable) {
        if (tail == static_cast<int>(updatableArray.size())) grow();
        place(tail, updatable);
        ++tail;
    }
    void removeUpdatable(IUpdatable* updatable) {
        const int slot = slotOf(updatable);
        if (slot < 0) return;
        updatableArray[static_cast<std::size_t>(slot)] = nullptr;
        updatable->dispatcher_slot_ = -1;
        if (in_pass_) {
            holes_ = true;
            return;
        }
        // Outside the pass there is no other hole: the last one takes this slot.
        const int last = tail - 1;
        if (slot != last) {
            place(slot, updatableArray[static_cast<std::size_t>(last)]);
            updatableArray[static_cast<std::size_t>(last)] = nullptr;
        }
        tail = last;
        shrinkIfAllowed();
    }
    void refreshUpdatableArray();

    int tail = 0;
    std::vector<IUpdatable*> updatableArray = std::vector<IUpdatable*>(InitialSize, nullptr);
    bool reduceArraySizeWhenNeed = false;

private:
    // The manager in use, if there is one; never creates.
    static UpdateManager* existing() {
        engine::Game* game = engine::Game::current();
        if (UpdateManager* live = _manager.get(); live && &live->game() == game) return live;
        return findExisting(game);
    }
    static UpdateManager* findOrMake();
    static UpdateManager* findExisting(engine::Game* game);
    int slotOf(const IUpdatable* updatable) const {
        const int hint = updatable->dispatcher_slot_;
        if (hint >= 0 && hint < tail && updatableArray[static_cast<std::size_t>(hint)] == updatable) return hint;
        return searchSlot(updatable);
    }
    // The same object registered twice keeps only one hint; this finds the other.
    int searchSlot(const IUpdatable* updatable) const;
    // Doubles the array when it is full.
    void grow();
    // Halves the array when allowed and less than half of it is in use.
    void shrinkIfAllowed() {
        if (reduceArraySizeWhenNeed && static_cast<std::size_t>(tail) < updatableArray.size() / 2) shrink();
    }
    void shrink();
    void place(int slot, IUpdatable* updatable) {
        updatableArray[static_cast<std::size_t>(slot)] = updatable;
        if (updatable) updatable->dispatcher_slot_ = slot;
    }

    static engine::Weak<UpdateManager> _manager;
    bool in_pass_ = false;
    bool holes_ = false;  // slots emptied during the pass
};

}  // namespace BrimUtil
