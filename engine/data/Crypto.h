#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Outcome of a cipher run. On a failed decryption `bytes` holds the blocks
// decrypted before the failure.
struct CipherResult {
    bool ok = true;
    std::vector<std::uint8_t> bytes;
    std::string error;
};

constexpr std::size_t kAes256KeyBytes = 32;
constexpr std::size_t kAesBlockBytes = 16;

// AES-256 in CBC mode without a padding block: the last block is filled with
// zero bytes, and input that is already whole blocks gets no extra block.
// The key must be 32 bytes and the initialisation vector 16.
CipherResult aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> plain);
// Gives the padded plain bytes back, trailing zero bytes included. Input that
// is not whole blocks fails after decrypting the whole blocks it holds.
CipherResult aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> cipher);

// Fills `out` from the operating system's cryptographic random source; false
// when the source failed (then `out` must not be used).
bool secureRandomBytes(std::span<std::uint8_t> out);
// A signed 32-bit number from the same source, or nothing when it failed.
std::optional<std::int32_t> secureRandomInt32();

// The UTF-8 bytes of a text, as the cipher takes them.
inline std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine
