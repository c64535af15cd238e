#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Weak.h"

// An object pool: hands out shown copies of one template, reusing the
// earliest made hidden copy, refuses when it holds maxCount copies in use, and
// destroys idle copies above prepareCount once every interval game seconds.
// A copy is in use while shown; its user gives it back by hiding it. This is
// the work both pool twins share; PoolOf adds the class-wide holder.
class PoolCore : public engine::Component {
public:
    engine::TemplateRef poolTemplate;  // the pool's key, compared by identity
    int maxCount = 300;                // a negative count holds nothing
    int prepareCount = 0;              // trimming floor; nothing is made in advance
    std::vector<engine::Weak<engine::GameObject>> pooledObjectList;  // in the order of making
    int miss_out = 0;                                                // requests refused while full

    // Seconds between trimming passes; 0 or less: no trimming. A new value
    // restarts the task (a pass at once) when it is above 0.
    int Interval() const { return interval; }
    void Interval(int value);

    // A shown copy under this pool's object, or null when full.
    engine::GameObject* GetInstance() {
        if (engine::GameObject* copy = nextInStep()) return copy;
        return handOut(gameObject());
    }
    // The same with `parent` for a new copy; a reused one keeps its parent.
    engine::GameObject* GetInstance(engine::GameObject& parent) {
        if (engine::GameObject* copy = nextInStep()) return copy;
        return handOut(parent);
    }
    // Destroys idle copies, earliest first, until `max` entries are left.
    void RemoveObject(int max);
    // (Re)starts trimming: a pass now, then one every interval game seconds.
    void RemoveObjectCheck();

    void onEnable() override;
    void onDestroy() override;

protected:
    // Runs on a reused copy just before it is shown again.
    virtual void prepareReuse(engine::GameObject& /*copy*/) {}
    // The class-wide holder reference of the twin, and whether a component is of it.
    virtual engine::Weak<engine::GameObject>& holderReference() const = 0;
    virtual bool sameKind(const engine::Component& other) const = 0;

    // The remembered holder of the running game, found or made as "ObjectPool".
    static engine::GameObject* holderObject(engine::Weak<engine::GameObject>& remembered);

private:
    // A fight's usual request, kept small enough to inline: the pool is in
    // step with the scene, its entries are known to live and the next one is
    // hidden. Anything else (null here) goes the careful way, which gives the
    // same answer then.
    engine::GameObject* nextInStep() {
        if (!inStep() || !entriesKnownAlive() || scan_from_ >= pooledObjectList.size()) return nullptr;
        if (!alive() || !poolTemplate.valid()) return nullptr;
        engine::GameObject* copy = pooledObjectList[scan_from_].peek();
        if (copy->activeSelf()) return nullptr;
        return showAgain(*copy);
    }
    // Shows the hidden copy of the entry at scan_from_ again, as its last
    // user left it, and moves the scan past it.
    engine::GameObject* showAgain(engine::GameObject& copy) {
        ++scan_from_;
        const std::uint64_t before = game().activityVersion();
        prepareReuse(copy);
        copy.setActive(true);
        keepSynced(before, 1);
        return &copy;
    }
    engine::GameObject* handOut(engine::GameObject& parent);
    // Nothing else has shown, hidden or destroyed anything, nor changed the
    // list's size, since the pool last looked.
    bool inStep() const {
        return synced_ && synced_version_ == game().activityVersion() && synced_size_ == pooledObjectList.size();
    }
    // Entries live while no object has ended since dead ones were dropped
    // (the pool adds only live ones): their life flags need not be read.
    bool entriesKnownAlive() const {
        return entries_checked_ && dropped_at_endings_ == engine::GameObject::endings();
    }
    void trimPass() { RemoveObject(prepareCount); }
    // After anything else was shown, hidden or destroyed: drops dead entries
    // and looks for hidden copies from the first entry again.
    void resync();
    // After the pool's own `changes` to the scene: still in step unless
    // something else moved as well.
    void keepSynced(std::uint64_t before, std::uint64_t changes) {
        const std::uint64_t now = game().activityVersion();
        synced_ = synced_ && now == before + changes;
        synced_version_ = now;
        synced_size_ = pooledObjectList.size();
    }

    int interval = 1;
    // While in step, every entry before this one is in use: the pool shows
    // copies only from here on, so handing one out never looks back.
    std::size_t scan_from_ = 0;
    std::uint64_t synced_version_ = 0;
    std::size_t synced_size_ = 0;
    std::uint64_t dropped_at_endings_ = 0;  // objects ended when dead entries were last dropped
    bool entries_checked_ = false;          // every entry lived then, or was added alive by the pool
    bool synced_ = false;
    bool warned_ = false;
};

// The class-wide part of a pool twin: its holder reference and the look-up.
// Self provides taggedPools(), the pools placed on its tagged objects.
template <class Self>
class PoolOf : public PoolCore {
public:
    // The remembered holder "ObjectPool" of the current scene, or none.
    static inline engine::Weak<engine::GameObject> poolAttachedObject;

    // The pool of `templ`: on the holder, else on a tagged object, else a
    // new one on the holder. Null only when no game is running.
    static Self* GetObjectPool(const engine::TemplateRef& templ) {
        // The answer of last time while the remembered holder and its pool
        // both live in the running game: the search below would find them.
        if (Self* last = lastHolderPool.get(); last && last->poolTemplate == templ) {
            const engine::GameObject* held = poolAttachedObject.get();
            if (held == &last->gameObject() && &held->game() == engine::Game::current()) return last;
        }
        return findObjectPool(templ);
    }

protected:
    engine::Weak<engine::GameObject>& holderReference() const override { return poolAttachedObject; }
    static inline engine::Weak<Self> lastHolderPool;
    bool sameKind(const engine::Component& other) const override { return engine::componentAs<Self>(&other); }

private:
    static Self* findObjectPool(const engine::TemplateRef& templ) {
        engine::GameObject* holder = holderObject(poolAttachedObject);
        if (!holder) return nullptr;
        // The holder's pools are only ever appended, so the one found last
        // time is still the first of its template there while it lives.
        if (Self* last = lastHolderPool.get();
            last && last->poolTemplate == templ && &last->gameObject() == holder) {
            return last;
        }
        for (std::size_t i = 0; i < holder->componentCount(); ++i) {
            auto* pool = engine::componentAs<Self>(holder->component(i));
            if (pool && pool->alive() && pool->poolTemplate == templ) {
                lastHolderPool = pool;
                return pool;
            }
        }
        for (Self* pool : Self::taggedPools()) {
            if (pool && pool->alive() && pool->poolTemplate == templ) return pool;
        }
        Self* made = holder->template addComponent<Self>();
        made->poolTemplate = templ;
        lastHolderPool = made;
        return made;
    }
};
