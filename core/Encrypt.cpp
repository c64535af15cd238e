/*
 * Wraps the engine's AES-256-CBC calls for text vectors and logs their errors. The overloads with
 * a text key only turn it into bytes and forward, so the cipher call and the log sit in the
 * overloads that take key bytes.
 */
#include "core/Encrypt.h"

#include <cstdlib>
#include <optional>

#include "engine/Log.h"
#include "engine/data/Crypto.h"

std::string Encrypt::makeIV() {
    std::string iv;
    for (std::size_t i = 0; i < engine::kAesBlockBytes; ++i) {
        const std::optional<std::int32_t> r = engine::secureRandomInt32();
        if (!r) return {};
        // The remainder is taken first and lies in -74..74, so abs cannot overflow even for the
        // smallest draw. A draw of -80 leaves -5, then 5 + 48 = 53, the character "5".
        iv += static_cast<char>(std::abs(*r % 75) + 48);
    }
    return iv;
}

std::vector<std::uint8_t> Encrypt::EncryptBytes(std::span<const std::uint8_t> plain, std::string_view key,
                                                std::string_view iv) {
    return EncryptBytes(plain, engine::bytesOf(key), iv);
}

std::vector<std::uint8_t> Encrypt::EncryptBytes(std::span<const std::uint8_t> plain,
                                                std::span<const std::uint8_t> key, std::string_view iv) {
    engine::CipherResult result = engine::aes256CbcEncrypt(key, engine::bytesOf(iv), plain);
    if (!result.ok) {
        engine::Log::write("[Encrypt] encrypt error: " + result.error);
        return {};
    }
    return std::move(result.bytes);
}

std::vector<std::uint8_t> Encrypt::DecryptBytes(std::span<const std::uint8_t> cipher, std::string_view key,
                                                std::string_view iv) {
    return DecryptBytes(cipher, engine::bytesOf(key), iv);
}

std::vector<std::uint8_t> Encrypt::DecryptBytes(std::span<const std::uint8_t> cipher,
                                                std::span<const std::uint8_t> key, std::string_view iv) {
    engine::CipherResult result = engine::aes256CbcDecrypt(key, engine::bytesOf(iv), cipher);
    // A failure is only logged here, so non-empty bytes do not prove success.
    if (!result.ok) engine::Log::write("[Encrypt] decrypt error: " + result.error);
    return std::move(result.bytes);
}
