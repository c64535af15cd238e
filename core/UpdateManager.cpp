#include "core/UpdateManager.h"

#include <climits>
#include <stdexcept>

#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"

namespace BrimUtil {

engine::Weak<UpdateManager> UpdateManager::_manager;

UpdateManager* UpdateManager::manager() {
    if (UpdateManager* live = _manager.get(); live && &live->game() == engine::Game::current()) return live;
    engine::Game* game = engine::Game::current();
    if (!game) return nullptr;
    _manager = game->find<UpdateManager>();
    if (_manager) return _manager.get();
    engine::GameObject& holder = game->createObject("UpdateManager");
    _manager = holder.addComponent<UpdateManager>();
    return _manager.get();
}

void UpdateManager::AddUpdatable(IUpdatable* updatable) {
    if (!updatable) return;
    if (UpdateManager* m = manager()) m->addUpdatable(updatable);
}

void UpdateManager::RemoveUpdatable(IUpdatable* updatable) {
    if (!updatable) return;
    if (UpdateManager* m = manager()) m->removeUpdatable(updatable);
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
    // during the walk are called this frame, and a removal's moved object is
    // passed over when it lands at or before the current index.
    for (int i = 0; i < tail; ++i) {
        if (IUpdatable* updatable = updatableArray[static_cast<std::size_t>(i)]) updatable->UpdateMe();
    }
}

void UpdateManager::addUpdatable(IUpdatable* updatable) {
    if (tail == static_cast<int>(updatableArray.size())) {
        if (tail > INT_MAX / 2) throw std::overflow_error("UpdateManager: too many registrations");
        updatableArray.resize(static_cast<std::size_t>(2 * tail), nullptr);
    }
    updatableArray[static_cast<std::size_t>(tail)] = updatable;
    ++tail;
}

void UpdateManager::removeUpdatable(IUpdatable* updatable) {
    for (IUpdatable*& slot : updatableArray) {
        if (slot == updatable) {
            slot = nullptr;
            refreshUpdatableArray();
            return;
        }
    }
}

void UpdateManager::refreshUpdatableArray() {
    const int length = static_cast<int>(updatableArray.size());
    int j = tail - 1;
    for (int i = 0; i < length; ++i) {
        if (updatableArray[static_cast<std::size_t>(i)]) continue;
        if (i >= j) {
            tail = i;
            break;
        }
        while (!updatableArray[static_cast<std::size_t>(j)]) {
            --j;
            if (j <= i) break;
        }
        if (j <= i) {
            tail = i;
            break;
        }
        updatableArray[static_cast<std::size_t>(i)] = updatableArray[static_cast<std::size_t>(j)];
        updatableArray[static_cast<std::size_t>(j)] = nullptr;
        --j;
    }
    if (reduceArraySizeWhenNeed && tail < length / 2)
        updatableArray.resize(static_cast<std::size_t>(length / 2));
}

}  // namespace BrimUtil
