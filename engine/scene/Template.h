#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// An object description from scene data that can be copied at run time
// (a row of a list, a fighter, a shot). Copies are set up as the data says,
// so a copy's references to its own parts point at the copy, while
// references to other templates stay references to those templates.
struct TemplateData {
    std::string name;
    std::string file;  // where it was defined, for messages
    std::string path;  // JSON path inside that file
    nlohmann::ordered_json object;
};

struct TemplateRef {
    std::shared_ptr<const TemplateData> data;
    bool valid() const { return data != nullptr; }
    const std::string& name() const {
        static const std::string none;
        return data ? data->name : none;
    }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.data == b.data; }
};

}  // namespace engine
