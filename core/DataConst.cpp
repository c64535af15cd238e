#include "core/DataConst.h"

#include <map>

#include "engine/data/DeploymentSettings.h"

namespace {

const std::string& setting(const char* key, const char* fallback) {
    // Read once per key; the settings file does not change while the game runs.
    static std::map<std::string, std::string> cache;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, engine::DeploymentSettings::game().text(key, fallback)).first;
    return it->second;
}

}  // namespace

const std::string& DataConst::server_name() {
    return setting("server_name", "https://duskhelm2.invalid/php/");
}

const std::string& DataConst::server_angou() { return setting("server_angou", ""); }

const std::string& DataConst::getAesKey() { return setting("aesKey", ""); }
