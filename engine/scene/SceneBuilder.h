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
// Every problem is collected as "file: /json/path: message".
class SceneBuilder : public FieldContext {
public:
    SceneBuilder(Game& game, std::string file);

    std::unique_ptr<GameObject> build(const Json& object, const std::string& jsonPath);
    // Resolves references: first inside `copyRoot` (a template copy, whose
    // own parts its references mean), then the objects built by this builder,
    // then the loaded scenes.
    void resolve(GameObject* copyRoot);

    const std::vector<std::string>& errors() const { return errors_; }
    // Every object built, in file order (parents before children).
    const std::vector<GameObject*>& built() const { return built_; }

    TemplateRef findTemplate(std::string_view name) override;
    void deferObject(std::string path, std::function<std::string(GameObject*)> resolve) override;
    const ComponentRegistry& registry() const override;

private:
    void error(const std::string& jsonPath, const std::string& message);
    void readTransform(GameObject& object, const Json& j, const std::string& path);
    void readComponent(GameObject& object, const Json& j, const std::string& path);
    GameObject* lookup(const std::string& path, GameObject* copyRoot) const;

    struct Deferred {
        std::string path;
        std::string jsonPath;
        std::function<std::string(GameObject*)> resolve;
    };
    Game& game_;
    std::string file_;
    std::string current_path_;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> built_;
    std::vector<GameObject*> roots_;
    int depth_ = 0;
};

}  // namespace engine
