#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Values that belong to a deployment rather than to the code: the game
// server's address and pass phrase, the cipher key, the advert unit
// identifiers. They come from settings/deployment.json under the asset folder,
// a JSON object of texts. Values are secrets: they are never logged, and a
// problem with the file is logged without them. A running game may hold its
// own copy as a service (tests point the server at a loopback port that way).
class DeploymentSettings {
public:
    // The shipped file, read once for code that runs without a game.
    static const DeploymentSettings& game();
    static std::filesystem::path gameFile();

    // A missing or malformed file gives empty settings (every look-up takes its
    // default) and one log line naming the file and the problem.
    static DeploymentSettings fromFile(const std::filesystem::path& file);
    static DeploymentSettings fromJsonText(std::string_view text, std::string_view source);

    std::string text(std::string_view key, std::string_view fallback) const;
    void set(std::string key, std::string value) {
        values_.insert_or_assign(std::move(key), std::move(value));
    }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
