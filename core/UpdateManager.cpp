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

int UpdateManager::searchSlot(const IUpdatable* updatable) const {
    for (int i = 0; i < tail; ++i) {
        if (updatableArray[static_cast<std::size_t>(i)] == updatable) return i;
    }
    return -1;
}

void UpdateManager::grow() {
    if (tail > INT_MAX / 2) throw std::overflow_error("UpdateManager: too many registrations");
    updatableArray.resize(static_cast<std::size_t>(tail > 0 ? 2 * tail : 1), nullptr);
}

void UpdateManager::shrink() { updatableArray.resize(updatableArray.size() / 2); }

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
