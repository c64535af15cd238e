#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Game;

// Builds objects from scene data without running any hook. References by
// path are resolved in a second pass (`resolve`), once everything is built.
// An entry {"template": name} in place of an object builds a copy of that
// template there (the file's own templates first, then the shared ones).
// Every problem is collected as "file: /json/path: message".
class SceneBuilder : public FieldContext {
public:
    SceneBuilder(Game& game, std::string file);

    std::unique_ptr<GameObject> build(const Json& object, const std::string& jsonPath);
    // Resolves references: first inside the template copy they were written
    // in (a placed template, then `copyRoot`, whose own parts its references
    // mean), then the objects built by this builder, then the loaded scenes.
    void resolve(GameObject* copyRoot);

    const std::vector<std::string>& errors() const { return errors_; }
    // Every object built, in file order (parents before children).
    const std::vector<GameObject*>& built() const { return built_; }

    // What a template's prototype keeps of each component it read: the
    // type, the file it was read in, and the fields named, in data order.
    struct ComponentRead {
        Component* component = nullptr;
        const ComponentType* type = nullptr;
        std::string file;
        std::vector<std::pair<const ComponentType::Field*, const Json*>> fields;
    };
    // Components read from now on are listed in `reads`, in creation order.
    void recordReads(std::vector<ComponentRead>* reads) { reads_ = reads; }
    // Whether the copy depends on more than its own data: a reference
    // resolved outside `copyRoot`, or a custom setter asked for one.
    bool reachedOutside() const { return reached_outside_; }

    TemplateRef findTemplate(std::string_view name) override;
    void deferObject(std::string path, std::function<std::string(GameObject*)> resolve) override;
    const ComponentRegistry& registry() const override;

private:
    std::unique_ptr<GameObject> buildObject(const Json& object, const std::string& jsonPath, bool copyRoot);
    std::unique_ptr<GameObject> buildTemplateEntry(const Json& entry, const std::string& jsonPath);
    void error(const std::string& jsonPath, const std::string& message);
    struct ObjectKeys;
    void readTransform(GameObject& object, const ObjectKeys& keys, const std::string& path);
    void readComponent(GameObject& object, const Json& j, const std::string& path);
    GameObject* lookup(const std::string& path, GameObject* placedRoot, GameObject* copyRoot) const;

    struct Deferred {
        std::string path;
        std::string file;
        std::string jsonPath;
        GameObject* placedRoot;  // the template copy being built, if any
        std::function<std::string(GameObject*)> resolve;
    };
    Game& game_;
    std::string file_;
    std::string current_path_;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> built_;
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> placed_roots_;  // template copies being built, innermost last
    std::vector<ComponentRead>* reads_ = nullptr;
    bool reached_outside_ = false;
    int depth_ = 0;
};

}  // namespace engine
