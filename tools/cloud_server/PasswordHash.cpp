/*
 * Makes password hashes and checks passwords against them, both through derive(), so that the two
 * cannot drift apart. The salt and iteration count come from the stored record when checking; the
 * digest and output length are fixed here, so changing either would make existing hashes stop
 * matching.
 */
#include "tools/cloud_server/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cstdint>
#include <span>

#include "engine/data/Crypto.h"

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::optional<std::string> derive(std::string_view password, std::string_view salt, int iterations) {
    std::string out(kHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(
        password.data(), static_cast<int>(password.size()),
        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
        EVP_sha256(), static_cast<int>(out.size()), reinterpret_cast<unsigned char*>(out.data()));
    if (ok != 1) return std::nullopt;
    return out;
}

std::string sha256(std::string_view text) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
           reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

}  // namespace

// Draws a new salt on each call, so the same password hashed twice gives different results. An
// iteration count below 1 is refused before any work.
std::optional<PasswordHash> hashPassword(std::string_view password, int iterations) {
    if (iterations < 1) return std::nullopt;
    PasswordHash result;
    result.iterations = iterations;
    result.salt.assign(kSaltBytes, '\0');
    if (!engine::secureRandomBytes(std::span<std::uint8_t>(
            reinterpret_cast<std::uint8_t*>(result.salt.data()), result.salt.size()))) {
        return std::nullopt;
    }
    std::optional<std::string> hash = derive(password, result.salt, iterations);
    if (!hash) return std::nullopt;
    result.hash = std::move(*hash);
    return result;
}

bool passwordMatches(std::string_view password, const PasswordHash& stored) {
    // The size must be checked first, since the comparison below reads 32 bytes from both sides. A
    // default PasswordHash, with 0 iterations, matches nothing.
    if (stored.iterations < 1 || stored.hash.size() != kHashBytes) return false;
    const std::optional<std::string> hash = derive(password, stored.salt, stored.iterations);
    // CRYPTO_memcmp takes the same time wherever the bytes differ; a failed derivation counts as
    // no match.
    return hash && CRYPTO_memcmp(hash->data(), stored.hash.data(), kHashBytes) == 0;
}

bool constantTimeEqual(std::string_view given, std::string_view expected) {
    // Comparing digests of both sides hides the length as well as the contents.
    const std::string a = sha256(given);
    const std::string b = sha256(expected);
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
