/*
 * Keeps the owning list of a scene's root objects: adopting sets an object's back pointer to the
 * scene, releasing clears it and hands ownership out, and lookups lend plain pointers.
 */
#include "engine/scene/Scene.h"

namespace engine {

GameObject* Scene::findRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->alive() && root->name() == name) return root.get();
    }
    return nullptr;
}

GameObject* Scene::findPath(std::string_view path) const {
    // For "A/B/C" the root is "A" and "B/C" is looked up beneath it; with no slash, substr takes
    // the whole path as the root's name.
    const std::size_t slash = path.find('/');
    GameObject* root = findRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->findPath(path.substr(slash + 1));
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->placeUnder(nullptr);
    roots_.push_back(std::move(object));
    return *roots_.back();
}

std::unique_ptr<GameObject> Scene::release(GameObject* object) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == object) {
            // Moved out first, since erasing the slot would otherwise destroy the object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            roots_.erase(it);
            owned->scene_ = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void Scene::releaseFreed(std::vector<std::unique_ptr<GameObject>>& out) {
    std::erase_if(roots_, [&](std::unique_ptr<GameObject>& root) {
        if (root->freeing_ != GameObject::Freeing::Top) return false;
        // Must come before the move, which leaves root null.
        root->scene_ = nullptr;
        out.push_back(std::move(root));
        return true;
    });
}

}  // namespace engine
