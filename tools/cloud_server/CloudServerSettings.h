#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/cloud_server/CloudServerLimits.h"

// How a reference cloud server runs, from the JSON file named on its command
// line. The pass phrase lives only in that file, never on the command line.
struct CloudServerSettings {
    std::string address = "127.0.0.1";
    int port = 0;  // 0: a free port, printed when the server starts
    std::filesystem::path database = "cloud.sqlite3";
    std::string pass_phrase;
    // Both set: HTTPS. Without them only a loopback address may listen, as
    // plain HTTP would carry the pass phrase and passwords in the clear.
    std::filesystem::path certificate_file;
    std::filesystem::path private_key_file;
    // PBKDF2 rounds for a new password hash; stored with each hash.
    int password_iterations = 600000;
    // Deadlines, connection caps, threads and back-offs: fixed figures, not
    // read from the file; tests shorten them.
    CloudServerLimits limits;

    bool https() const { return !certificate_file.empty(); }
};

inline constexpr std::size_t kMinPassPhraseCharacters = 16;

// Reads the settings; relative paths are taken from the file's own folder.
// Nothing, with `why` (never a value of the file), when the file cannot be
// read, is not a JSON object, has a member of the wrong kind, an unknown
// member, a pass phrase under 16 characters, a port outside 0..65535, fewer
// than one iteration, only one of certificate and key, or plain HTTP on an
// address that is not this machine. `warning` says when other users may
// read the file, which holds the pass phrase.
std::optional<CloudServerSettings> readCloudServerSettings(const std::filesystem::path& file,
                                                           std::string* why, std::string* warning = nullptr);
std::optional<CloudServerSettings> cloudServerSettingsFromJson(std::string_view json,
                                                               const std::filesystem::path& folder,
                                                               std::string* why);

// 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackAddress(std::string_view address);
