/*
 * Keeps scene and template sources, from disk or given as text, and parses each at most once. A
 * scene is parsed when it is asked for, while the shared template files are loaded together at the
 * first template look-up and again after more are added. Both register their templates under the
 * file they came from, and the shared table is then laid over those of the template files. The
 * version number rises with every step that can change what a template name finds.
 */
#include "engine/scene/SceneLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// 8 × 1,048,576 = 8,388,608 bytes; a file of exactly this size still passes.
constexpr std::size_t kMaxSceneFileBytes = 8u << 20;

bool readFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    if (text.size() > kMaxSceneFileBytes) {
        error = path + ": file too large";
        return false;
    }
    return true;
}

}  // namespace

void SceneLibrary::addAssetsDirectory(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    ++version_;
    // With an error code, a missing directory counts as having no files instead of throwing.
    std::error_code ec;
    const fs::path scenes = fs::path(assetsDir) / "scenes";
    if (fs::is_directory(scenes, ec)) {
        for (const auto& entry : fs::directory_iterator(scenes, ec)) {
            if (entry.path().extension() != ".json") continue;
            Source source;
            source.file = entry.path().string();
            source.fromDisk = true;
            // The file name without its extension is the scene's name: "Menu.json" becomes "Menu"
            // and replaces an earlier scene of that name.
            scenes_[entry.path().stem().string()] = std::move(source);
        }
    }
    const fs::path templates = fs::path(assetsDir) / "templates";
    if (fs::is_directory(templates, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(templates, ec)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
        // Directory iteration has no fixed order, and a later file wins when two define the same
        // template, so sorting keeps the result the same on every machine.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            Source source;
            source.file = path.string();
            source.fromDisk = true;
            template_files_.push_back(std::move(source));
        }
        shared_loaded_ = false;
    }
}

void SceneLibrary::addSceneJson(const std::string& name, std::string json, std::string file) {
    Source source;
    source.file = file.empty() ? "scene:" + name : std::move(file);
    source.text = std::move(json);
    // Drops the templates registered from an earlier text under this file name. Registering only
    // adds or replaces names, so ones missing from the new text would otherwise still be found.
    templates_.erase(source.file);
    scenes_[name] = std::move(source);
    ++version_;
}

void SceneLibrary::addTemplatesJson(std::string json, std::string file) {
    Source source;
    source.file = std::move(file);
    source.text = std::move(json);
    template_files_.push_back(std::move(source));
    // Makes the next look-up rebuild the shared table; files already parsed keep their JSON and
    // are not read again.
    shared_loaded_ = false;
    ++version_;
}

bool SceneLibrary::has(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, source] : scenes_) names.push_back(name);
    return names;
}

const std::string& SceneLibrary::fileOf(std::string_view name) const {
    static const std::string none;
    const auto it = scenes_.find(name);
    return it == scenes_.end() ? none : it->second.file;
}

bool SceneLibrary::parse(Source& source) {
    // The flag is set before the work, so a failure is remembered too: later calls return false
    // with the same error and do not try again.
    if (source.parsed) return source.error.empty();
    source.parsed = true;
    if (source.fromDisk && !readFile(source.file, source.text, source.error)) return false;
    // The last argument turns exceptions off, so bad text yields a discarded value, tested below.
    source.json = nlohmann::ordered_json::parse(source.text, nullptr, false);
    source.text.clear();
    if (source.json.is_discarded() || !source.json.is_object()) {
        source.error = source.file + ": not a JSON object";
        return false;
    }
    return true;
}

// Stops at the first bad entry, with those before it already registered. In one list, a later
// template replaces an earlier one of the same name.
void SceneLibrary::registerTemplates(const std::string& file, const nlohmann::ordered_json& json, std::string& error) {
    if (!json.contains("templates")) return;
    ++version_;
    const auto& list = json["templates"];
    if (!list.is_array()) {
        error = file + ": /templates: expected a list";
        return;
    }
    auto& own = templates_[file];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& object = list[i];
        if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) {
            error = file + ": /templates/" + std::to_string(i) + ": a template needs a name";
            return;
        }
        auto data = std::make_shared<TemplateData>();
        data->name = object["name"].get<std::string>();
        data->file = file;
        data->path = "/templates/" + std::to_string(i);
        data->object = object;
        // Copied out first because the right side of the assignment below is evaluated before the
        // left and leaves `data` empty.
        const std::string name = data->name;
        own[name] = TemplateRef{std::move(data)};
    }
}

void SceneLibrary::loadSharedTemplates() {
    if (shared_loaded_) return;
    shared_loaded_ = true;
    ++version_;
    // Rebuilding makes new template data, so references handed out before no longer compare equal
    // to those found now, even for an unchanged file.
    shared_.clear();
    template_errors_.clear();
    for (Source& source : template_files_) {
        if (!parse(source)) {
            template_errors_.push_back(source.error);
            continue;
        }
        std::string error;
        registerTemplates(source.file, source.json, error);
        if (!error.empty()) template_errors_.push_back(error);
        for (const auto& [name, ref] : templates_[source.file]) shared_[name] = ref;
    }
}

const nlohmann::ordered_json* SceneLibrary::scene(std::string_view name, std::string& error) {
    const auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        error = "unknown scene \"" + std::string(name) + "\"";
        return nullptr;
    }
    Source& source = it->second;
    // Taken before `parse` sets the flag, so that a scene's templates are registered just once.
    const bool first = !source.parsed;
    if (!parse(source)) {
        error = source.error;
        return nullptr;
    }
    if (first) {
        // The error goes into the source itself, which makes `parse` fail with it on every later
        // request.
        registerTemplates(source.file, source.json, source.error);
        if (!source.error.empty()) {
            error = source.error;
            return nullptr;
        }
    }
    return &source.json;
}

// A scene file's own templates are found only after `scene` has read that file; until then just
// the shared ones answer.
TemplateRef SceneLibrary::findTemplate(std::string_view file, std::string_view name) {
    loadSharedTemplates();
    if (const auto own = templates_.find(file); own != templates_.end()) {
        if (const auto it = own->second.find(name); it != own->second.end()) return it->second;
    }
    if (const auto it = shared_.find(name); it != shared_.end()) return it->second;
    return {};
}

std::vector<std::string> SceneLibrary::templateErrors() {
    loadSharedTemplates();
    return template_errors_;
}

std::vector<TemplateRef> SceneLibrary::sharedTemplates() {
    loadSharedTemplates();
    std::vector<TemplateRef> all;
    for (const Source& source : template_files_) {
        const auto own = templates_.find(source.file);
        // A template file that failed to parse has no entry here. Within one file the templates
        // come out sorted by name, not in data order.
        if (own == templates_.end()) continue;
        for (const auto& [name, ref] : own->second) all.push_back(ref);
    }
    return all;
}

}  // namespace engine
