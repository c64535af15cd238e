// The deployment settings file as an operator might leave it. Whatever the
// text, reading it gives settings or the defaults without a fault; every text
// member of a readable object is found under its name (the last one of a
// repeated name), nothing else is kept, and the log holds only the fixed
// messages and the names of members that are not texts, never a value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/data/DeploymentSettings.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kSource = "deployment.json";
const std::string kPrefix = "deployment settings: deployment.json: ";

bool isDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isFixedMessage(std::string_view rest) {
    constexpr std::string_view kNearByte = "malformed JSON near byte ";
    constexpr std::string_view kDefaults = "; using defaults";
    if (rest == "malformed JSON; using defaults" || rest == "expected a JSON object; using defaults")
        return true;
    if (!rest.starts_with(kNearByte) || !rest.ends_with(kDefaults)) return false;
    return isDigits(rest.substr(kNearByte.size(), rest.size() - kNearByte.size() - kDefaults.size()));
}

// Every line names the file and then either a fixed message or a member that is not a text.
void checkLog(const std::set<std::string>& non_text_names) {
    for (const std::string& line : engine::Log::captured()) {
        if (!line.starts_with(kPrefix)) std::abort();
        const std::string_view rest = std::string_view(line).substr(kPrefix.size());
        if (isFixedMessage(rest)) continue;
        constexpr std::string_view kIgnored = "\" is not a text; ignored";
        if (!rest.starts_with('"') || !rest.ends_with(kIgnored)) std::abort();
        const std::string name(rest.substr(1, rest.size() - 1 - kIgnored.size()));
        if (non_text_names.count(name) == 0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool capturing = [] {
        engine::Log::startCapture();
        return true;
    }();
    (void)capturing;
    engine::Log::clearCaptured();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::DeploymentSettings settings = engine::DeploymentSettings::fromJsonText(text, kSource);

    Json object;
    try {
        object = Json::parse(text);
    } catch (const Json::exception&) {
        if (settings.size() != 0) std::abort();
        checkLog({});
        return 0;
    }
    std::set<std::string> non_text_names;
    std::size_t texts = 0;
    if (object.is_object()) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!it.value().is_string()) {
                non_text_names.insert(it.key());
                continue;
            }
            ++texts;
            if (!settings.has(it.key())) std::abort();
            if (settings.text(it.key(), "") != it.value().get<std::string>()) std::abort();
        }
    }
    if (settings.size() != texts) std::abort();
    checkLog(non_text_names);
    return 0;
}
