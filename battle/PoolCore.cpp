#include "battle/PoolCore.h"

#include <algorithm>

#include "engine/Log.h"

engine::GameObject* PoolCore::holderObject(engine::Weak<engine::GameObject>& remembered) {
    engine::Game* game = engine::Game::current();
    if (!game) return nullptr;
    // A holder of an earlier scene is dead; one of another game is not ours.
    if (engine::GameObject* held = remembered.get(); held && &held->game() == game) return held;
    engine::GameObject* holder = game->findObject("ObjectPool");
    if (!holder) holder = &game->createObject("ObjectPool");
    remembered = holder;
    return holder;
}

void PoolCore::Interval(int value) {
    if (value == interval) return;
    interval = value;
    cancelTimedTasks();
    if (interval > 0 && isActiveAndEnabled()) RemoveObjectCheck();
}

void PoolCore::RemoveObjectCheck() {
    cancelTimedTasks();
    if (interval <= 0) return;
    trimPass();
    const auto seconds = static_cast<float>(interval);
    repeat(seconds, seconds, [this] { trimPass(); });
}

void PoolCore::onEnable() {
    if (interval > 0) RemoveObjectCheck();
}

void PoolCore::onDestroy() {
    engine::Weak<engine::GameObject>& held = holderReference();
    engine::GameObject* holder = held.get();
    if (!holder || &holder->game() != &game()) return;
    int pools = 0;
    for (std::size_t i = 0; i < holder->componentCount(); ++i) {
        const engine::Component* c = holder->component(i);
        if (c->alive() && sameKind(*c)) ++pools;
    }
    if (pools == 1) held.reset();
    for (const auto& entry : pooledObjectList) {
        if (engine::GameObject* copy = entry.get()) game().destroy(*copy);
    }
    pooledObjectList.clear();
    synced_ = false;
}

engine::GameObject* PoolCore::handOut(engine::GameObject& parent) {
    if (!alive()) return nullptr;
    if (!poolTemplate.valid()) {
        if (!warned_)
            engine::Log::write("Pool on " + gameObject().name() + " has no template: nothing is handed out");
        warned_ = true;
        return nullptr;
    }
    engine::Game& g = game();
    if (!inStep()) resync();

    // The earliest made hidden copy comes back as its last user left it.
    const bool allAlive = entriesKnownAlive();
    for (; scan_from_ < pooledObjectList.size(); ++scan_from_) {
        const engine::Weak<engine::GameObject>& entry = pooledObjectList[scan_from_];
        engine::GameObject* copy = allAlive ? entry.peek() : entry.get();
        if (copy && !copy->activeSelf()) return showAgain(*copy);
    }

    if (pooledObjectList.size() >= static_cast<std::size_t>(std::max(0, maxCount))) {
        ++miss_out;
        return nullptr;
    }

    const std::uint64_t before = g.activityVersion();
    engine::GameObject* copy = g.instantiate(poolTemplate, parent);
    if (!copy) {
        synced_ = false;
        return nullptr;
    }
    // At the template's own place in the world, whatever the parent's.
    const engine::Vec3 own = copy->localPosition();
    const float ownRotation = copy->localRotation();
    copy->setPosition(own);
    copy->setRotation(ownRotation);
    std::uint64_t changes = 0;
    if (!copy->activeSelf()) {
        copy->setActive(true);
        changes = 1;
    }
    pooledObjectList.push_back(copy->weak());
    scan_from_ = pooledObjectList.size();
    keepSynced(before, changes);
    return copy->alive() ? copy : nullptr;
}

void PoolCore::RemoveObject(int max) {
    if (static_cast<long long>(pooledObjectList.size()) <= max) return;
    // Entries of copies destroyed elsewhere count in the excess but stay.
    long long excess = static_cast<long long>(pooledObjectList.size()) - max;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pooledObjectList.size(); ++i) {
        engine::GameObject* copy = pooledObjectList[i].get();
        if (excess > 0 && copy && !copy->activeSelf()) {
            game().destroy(*copy);
            --excess;
            continue;
        }
        if (kept != i) pooledObjectList[kept] = std::move(pooledObjectList[i]);
        ++kept;
    }
    if (kept == pooledObjectList.size()) return;
    pooledObjectList.resize(kept);
    synced_ = false;
}

void PoolCore::resync() {
    // An entry dies only with its object: while no object has ended since
    // the last pass, there is nothing to drop (a fight hides and shows copies
    // every frame, and the pass would read all 300).
    // A list that changed size behind the pool's back may hold anything:
    // its life flags are read again until dead entries are next dropped.
    if (pooledObjectList.size() != synced_size_) entries_checked_ = false;
    if (dropped_at_endings_ != engine::GameObject::endings()) {
        std::erase_if(pooledObjectList,
                      [](const engine::Weak<engine::GameObject>& entry) { return !entry.alive(); });
        dropped_at_endings_ = engine::GameObject::endings();
        entries_checked_ = true;
    }
    scan_from_ = 0;
    synced_ = true;
    synced_version_ = game().activityVersion();
    synced_size_ = pooledObjectList.size();
}
