#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Template.h"

namespace engine {

// The scene data the game can load, by scene name: scene files
// (assets/scenes/<Name>.json) and shared template files
// (assets/templates/*.json). Files are read and parsed on first use.
class SceneLibrary {
public:
    // Indexes assets/scenes and assets/templates under `assetsDir`.
    void addAssetsDirectory(const std::string& assetsDir);
    // A scene given as text (tests), replacing any of that name.
    void addSceneJson(const std::string& name, std::string json, std::string file = {});
    void addTemplatesJson(std::string json, std::string file);

    bool has(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // The parsed scene, or nullptr with `error` set.
    const nlohmann::ordered_json* scene(std::string_view name, std::string& error);
    const std::string& fileOf(std::string_view name) const;

    // A template by name as seen from `file`: that file's own templates
    // first, then the shared ones.
    TemplateRef findTemplate(std::string_view file, std::string_view name);
    // Problems met while reading template files.
    std::vector<std::string> templateErrors();
    // Every template of the shared files, file by file in file order, also
    // those a later file's template of the same name hides.
    std::vector<TemplateRef> sharedTemplates();
    // Moves on whenever a template name may find something else than before
    // (files added, scene files read), so prepared copies know to start over.
    std::uint64_t version() const { return version_; }

private:
    struct Source {
        std::string file;
        std::string text;
        bool fromDisk = false;
        bool parsed = false;
        std::string error;
        nlohmann::ordered_json json;
    };
    bool parse(Source& source);
    void registerTemplates(const std::string& file, const nlohmann::ordered_json& json, std::string& error);
    void loadSharedTemplates();

    std::map<std::string, Source, std::less<>> scenes_;
    std::vector<Source> template_files_;
    bool shared_loaded_ = false;
    std::vector<std::string> template_errors_;
    // file -> template name -> data
    std::map<std::string, std::map<std::string, TemplateRef, std::less<>>, std::less<>> templates_;
    std::map<std::string, TemplateRef, std::less<>> shared_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
