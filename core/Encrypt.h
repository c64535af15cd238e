#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text cipher: AES-256 in CBC mode, the last block filled with zero
// bytes, with a 16-character initialisation vector of "0".."z" drawn from the
// cryptographic random source. The game keeps it for the deployment's key
// (DataConst::getAesKey); saved data and uploads do not pass through it.
class Encrypt {
public:
    Encrypt() = delete;

    // 16 characters, each "0" + |r mod 75| for a random signed 32-bit r; empty
    // when the random source failed.
    static std::string makeIV();

    // The key is the UTF-8 bytes of `key` (32 of them) or 32 given bytes; the
    // vector is the bytes of a 16-character text. Empty on a wrong key or vector.
    static std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> plain, std::string_view key,
                                                  std::string_view iv);
    static std::vector<std::uint8_t> EncryptBytes(std::span<const std::uint8_t> plain,
                                                  std::span<const std::uint8_t> key, std::string_view iv);
    // The padded plain bytes; on a cipher failure logs "[Encrypt] decrypt
    // error: " with the reason and returns what was decrypted before it.
    static std::vector<std::uint8_t> DecryptBytes(std::span<const std::uint8_t> cipher, std::string_view key,
                                                  std::string_view iv);
    static std::vector<std::uint8_t> DecryptBytes(std::span<const std::uint8_t> cipher,
                                                  std::span<const std::uint8_t> key, std::string_view iv);
};
