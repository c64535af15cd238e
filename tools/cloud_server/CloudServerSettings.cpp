/*
 * Turns the JSON settings text into a checked CloudServerSettings, or into nothing and a reason.
 * readCloudServerSettings loads the file, looks at its permissions and passes the text on with the
 * file's folder. cloudServerSettingsFromJson then parses it, refuses unknown keys, reads the known
 * ones over the struct's defaults and last checks the values against each other. The small readers
 * share one convention: false means refused, with the reason already stored through fail.
 */
#include "tools/cloud_server/CloudServerSettings.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

using Json = nlohmann::json;

// Returning false lets a reader store its reason and give up in one expression. With a null `why`
// the text is dropped.
bool fail(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

// An absent key counts as success and leaves `out` alone, so the caller's default stands. A JSON
// null is present but not a string, and is refused.
bool readText(const Json& object, const char* key, std::string& out, std::string* why) {
    if (!object.contains(key)) return true;
    if (!object[key].is_string()) return fail(why, std::string("\"") + key + "\" must be a text");
    out = object[key].get<std::string>();
    return true;
}

bool readInt(const Json& object, const char* key, int& out, std::string* why) {
    if (!object.contains(key)) return true;
    const Json& value = object[key];
    // The range is checked in the wider type before narrowing: 4294967376 is refused here rather
    // than cut down to 80. A number written as 80.0 is refused too, as the parser holds it as
    // floating point.
    if (!value.is_number_integer() || value.get<long long>() < INT32_MIN ||
        value.get<long long>() > INT32_MAX) {
        return fail(why, std::string("\"") + key + "\" must be a whole number");
    }
    out = value.get<int>();
    return true;
}

// UTF-8 characters: every byte but the continuation bytes starts one.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    // "é" is the bytes C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does not, which makes
    // one character.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::filesystem::path fromFolder(const std::filesystem::path& folder, const std::string& path) {
    // An empty path must stay empty. Joined to the folder it would become non-empty, and https()
    // would take it for a certificate.
    if (path.empty()) return {};
    const std::filesystem::path p(path);
    return p.is_absolute() ? p : folder / p;
}

}  // namespace

bool isLoopbackAddress(std::string_view address) {
    return address == "localhost" || address == "::1" || address.substr(0, 4) == "127.";
}

std::optional<CloudServerSettings> cloudServerSettingsFromJson(std::string_view json,
                                                               const std::filesystem::path& folder,
                                                               std::string* why) {
    Json object;
    try {
        object = Json::parse(json);
    } catch (const Json::exception& error) {
        // The parser's message may quote the pass phrase; only the position is kept.
        const auto* parse = dynamic_cast<const Json::parse_error*>(&error);
        fail(why, "malformed JSON" + (parse ? " near byte " + std::to_string(parse->byte) : std::string()));
        return std::nullopt;
    }
    if (!object.is_object()) {
        fail(why, "the settings must be a JSON object");
        return std::nullopt;
    }
    // A misspelt key stops the load instead of silently leaving a default in force. A new setting
    // needs an entry here as well as a read below.
    static const char* const kKnown[] = {"address",
                                         "port",
                                         "database",
                                         "pass_phrase",
                                         "certificate_file",
                                         "private_key_file",
                                         "password_iterations"};
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : kKnown) known = known || it.key() == key;
        if (!known) {
            fail(why, "unknown setting \"" + it.key() + "\"");
            return std::nullopt;
        }
    }
    CloudServerSettings settings;
    // Seeded with the default so that a missing key keeps it, while an explicit empty text arrives
    // empty and is refused below. The three paths are read as plain text first because fromFolder
    // still has to resolve them.
    std::string database = settings.database.string();
    std::string certificate;
    std::string key;
    if (!readText(object, "address", settings.address, why) || !readInt(object, "port", settings.port, why) ||
        !readText(object, "database", database, why) ||
        !readText(object, "pass_phrase", settings.pass_phrase, why) ||
        !readText(object, "certificate_file", certificate, why) ||
        !readText(object, "private_key_file", key, why) ||
        !readInt(object, "password_iterations", settings.password_iterations, why)) {
        return std::nullopt;
    }
    settings.database = fromFolder(folder, database);
    settings.certificate_file = fromFolder(folder, certificate);
    settings.private_key_file = fromFolder(folder, key);
    // The first failing check decides the reason. The certificate and key are matched before
    // https() is asked, since https() looks at the certificate alone.
    if (settings.pass_phrase.empty()) {
        fail(why, "\"pass_phrase\" must be set: the game sends it with every request");
    } else if (characterCount(settings.pass_phrase) < kMinPassPhraseCharacters) {
        fail(why, "\"pass_phrase\" must have at least " + std::to_string(kMinPassPhraseCharacters) +
                      " characters");
    } else if (settings.port < 0 || settings.port > 65535) {
        fail(why, "\"port\" must be 0..65535");
    } else if (settings.password_iterations < 1) {
        fail(why, "\"password_iterations\" must be 1 or more");
    } else if (certificate.empty() != key.empty()) {
        fail(why, "\"certificate_file\" and \"private_key_file\" go together");
    } else if (database.empty()) {
        fail(why, "\"database\" must name a file");
    } else if (!settings.https() && !isLoopbackAddress(settings.address)) {
        fail(why, "plain HTTP is only for this machine: set a certificate and key to listen on " +
                      settings.address);
    } else {
        return settings;
    }
    return std::nullopt;
}

std::optional<CloudServerSettings> readCloudServerSettings(const std::filesystem::path& file,
                                                           std::string* why, std::string* warning) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(why, "cannot read " + file.string());
        return std::nullopt;
    }
    struct stat status {};
    // This only warns; loading goes on. `warning` stays untouched when the mode grants no read
    // right to group or others, or when the mode cannot be read.
    if (warning && ::stat(file.c_str(), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        *warning = file.string() + " can be read by " +
                   ((status.st_mode & S_IROTH) != 0 ? "every user" : "its group") +
                   ", and it holds the pass phrase: make it the server's alone (chmod 600)";
    }
    std::ostringstream text;
    text << in.rdbuf();
    // For a bare file name the parent path is empty, so relative paths in the settings stay
    // relative to the working directory, which is the file's folder then.
    std::optional<CloudServerSettings> settings =
        cloudServerSettingsFromJson(text.str(), file.parent_path(), why);
    if (!settings && why) *why = file.string() + ": " + *why;
    return settings;
}
