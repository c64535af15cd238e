/*
 * Loads a flat JSON object of texts into a map and answers look-ups with the caller's fallback.
 * fromFile reads the bytes under a size limit and hands them to fromJsonText, which parses and
 * filters them. A problem with the whole input gives empty settings, while a single member of the
 * wrong kind is merely left out.
 */
#include "engine/data/DeploymentSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/Log.h"
#include "engine/data/DataPaths.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 1u << 20;

void logProblem(std::string_view source, std::string_view problem) {
    Log::write("deployment settings: " + std::string(source) + ": " + std::string(problem) +
               "; using defaults");
}

}  // namespace

const DeploymentSettings& DeploymentSettings::game() {
    // Loaded on the first call and kept until the program ends, so later edits to the file are not
    // seen.
    static const DeploymentSettings settings = fromFile(gameFile());
    return settings;
}

std::filesystem::path DeploymentSettings::gameFile() {
    return assetsDirectory() / "settings" / "deployment.json";
}

DeploymentSettings DeploymentSettings::fromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        logProblem(file.string(), "cannot read the file");
        return {};
    }
    std::string text;
    text.reserve(4096);
    char buffer[4096];
    // The last, short read fails the stream but still leaves its bytes counted in gcount();
    // without the second test the end of the file would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so reading stops at most 4096 bytes past the limit; a file of
        // exactly 1048576 bytes passes.
        if (text.size() > kMaxFileBytes) {
            logProblem(file.string(), "the file is larger than 1 MiB");
            return {};
        }
    }
    return fromJsonText(text, file.string());
}

DeploymentSettings DeploymentSettings::fromJsonText(std::string_view text, std::string_view source) {
    nlohmann::ordered_json object;
    try {
        object = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // The parser's own message quotes the text near the fault, which may be a secret.
        logProblem(source, "malformed JSON near byte " + std::to_string(error.byte));
        return {};
    } catch (const nlohmann::ordered_json::exception&) {
        logProblem(source, "malformed JSON");
        return {};
    }
    if (!object.is_object()) {
        logProblem(source, "expected a JSON object");
        return {};
    }
    DeploymentSettings settings;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // A number such as 5 is skipped, not turned into "5", and only its key is logged.
        if (!it.value().is_string()) {
            Log::write("deployment settings: " + std::string(source) + ": \"" + it.key() +
                       "\" is not a text; ignored");
            continue;
        }
        settings.values_.insert_or_assign(it.key(), it.value().get<std::string>());
    }
    return settings;
}

std::string DeploymentSettings::text(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace engine
