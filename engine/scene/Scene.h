#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

// A loaded scene: the root objects built from one scene file. The kept
// objects live in a scene of their own that is never unloaded.
class Scene {
public:
    Scene(std::string name, bool keptSet) : name_(std::move(name)), kept_set_(keptSet) {}

    const std::string& name() const { return name_; }
    bool isKeptSet() const { return kept_set_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t index) const { return roots_[index].get(); }
    // First live root with this name.
    GameObject* findRoot(std::string_view name) const;
    // "Root/Child/Grandchild", hidden objects included.
    GameObject* findPath(std::string_view path) const;

    GameObject& adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject* object);
    // Moves the roots being freed (the tops of their freed subtrees) to `out`
    // in one pass, the others keeping their order.
    void releaseFreed(std::vector<std::unique_ptr<GameObject>>& out);

private:
    std::string name_;
    bool kept_set_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
