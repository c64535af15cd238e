#pragma once

#include <optional>
#include <string>
#include <string_view>

// A salted, slow hash of a cloud-save password (PBKDF2-HMAC-SHA256 over
// OpenSSL). The iteration count is kept with the hash, so raising the setting
// leaves older copies loadable.
struct PasswordHash {
    std::string salt;  // 16 random bytes
    std::string hash;  // 32 bytes
    int iterations = 0;
};

// Nothing when the random source or the hash failed.
std::optional<PasswordHash> hashPassword(std::string_view password, int iterations);
bool passwordMatches(std::string_view password, const PasswordHash& stored);

// Equal texts, in a time that does not depend on where they differ or on
// how long the right one is.
bool constantTimeEqual(std::string_view given, std::string_view expected);
