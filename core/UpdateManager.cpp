#include "core/UpdateManager.h"

#include <climits>
#include <stdexcept>

#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace BrimUtil {

engine::Weak<UpdateManager> UpdateManager::_manager;

UpdateManager* UpdateManager::findOrMake() {
    engine::Game* game = engine::Game::current();
    if (!game) return nullptr;
    _manager = game->find<UpdateManager>();
    if (_manager) return _manager.get();
    engine::GameObject& holder = game->createObject("UpdateManager");
    _manager = holder.addComponent<UpdateManager>();
    return _manager.get();
}

UpdateManager* UpdateManager::findExisting(engine::Game* game) {
    if (!game) return nullptr;
    _manager = game->find<UpdateManager>();
    return _manager.get();
}

void UpdateManager::RefreshUpdatableArray() {
    if (UpdateManager* m = manager()) m->refreshUpdatableArray();
}

bool UpdateManager::ReduceArraySizeWhenNeed() {
    UpdateManager* m = manager();
    return m && m->reduceArraySizeWhenNeed;
}

void UpdateManager::ReduceArraySizeWhenNeed(bool value) {
    if (UpdateManager* m = manager()) m->reduceArraySizeWhenNeed = value;
}

void UpdateManager::awake() {
    // The component is attached before this hook runs, so a manager created
    // by manager() finds itself; any further manager removes its own object.
    if (!_manager || !_manager->alive() || &_manager->game() != &game()) {
        _manager = game().find<UpdateManager>();
        if (!_manager) _manager = this;
    }
    if (_manager.get() != this) game().destroy(gameObject());
}

void UpdateManager::update(float /*dt*/) {
    // tail and the array are read afresh at every step: objects registered
    // during the pass are called in it. Removals only empty their slot here.
    in_pass_ = true;
    for (int i = 0; i < tail; ++i) {
        if (IUpdatable* updatable = updatableArray[static_cast<std::size_t>(i)]) updatable->UpdateMe();
    }
    in_pass_ = false;
    if (holes_) {
        holes_ = false;
        refreshUpdatableArray();
    }
}

void UpdateManager::place(int slot, IUpdatable* updatable) {
    updatableArray[static_cast<std::size_t>(slot)] = updatable;
    if (updatable) updatable->dispatcher_slot_ = slot;
}

int UpdateManager::slotOf(const IUpdatable* updatable) const {
    const int hint = updatable->dispatcher_slot_;
    if (hint >= 0 && hint < tail && updatableArray[static_cast<std::size_t>(hint)] == updatable) return hint;
    // The same object registered twice keeps only one hint; find the other.
    for (int i = 0; i < tail; ++i) {
        if (updatableArray[static_cast<std::size_t>(i)] == updatable) return i;
    }
    return -1;
}

void UpdateManager::addUpdatable(IUpdatable* updatable) {
    if (tail == static_cast<int>(updatableArray.size())) {
        if (tail > INT_MAX / 2) throw std::overflow_error("UpdateManager: too many registrations");
        updatableArray.resize(static_cast<std::size_t>(tail > 0 ? 2 * tail : 1), nullptr);
    }
    place(tail, updatable);
    ++tail;
}

void UpdateManager::removeUpdatable(IUpdatable* updatable) {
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

void UpdateManager::shrinkIfAllowed() {
    const std::size_t length = updatableArray.size();
    if (reduceArraySizeWhenNeed && static_cast<std::size_t>(tail) < length / 2)
        updatableArray.resize(length / 2);
}

void UpdateManager::refreshUpdatableArray() {
    if (in_pass_) {
        holes_ = true;  // closed up once the pass is over
        return;
    }
    // Each empty slot below the tail takes the last registered object.
    int j = tail - 1;
    for (int i = 0; i < tail; ++i) {
        if (updatableArray[static_cast<std::size_t>(i)]) continue;
        while (j > i && !updatableArray[static_cast<std::size_t>(j)]) --j;
        if (j <= i) {
            tail = i;
            break;
        }
        place(i, updatableArray[static_cast<std::size_t>(j)]);
        updatableArray[static_cast<std::size_t>(j)] = nullptr;
        --j;
    }
    shrinkIfAllowed();
}

}  // namespace BrimUtil
