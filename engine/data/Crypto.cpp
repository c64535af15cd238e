/*
 * Encrypts and decrypts byte buffers with AES-256-CBC through OpenSSL and draws random bytes and
 * integers. Both cipher directions shape their input to whole 16-byte blocks and then share
 * runBlocks, which checks the sizes and owns the OpenSSL context for one run. Cipher errors come
 * back in the result, with text taken from OpenSSL's error queue.
 */
#include "engine/data/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>
#include <limits>
#include <memory>

namespace engine {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Reports the oldest queued error and drops the rest, so that a later failure cannot show an old
// cause; with an empty queue only `what` is returned.
std::string openSslError(const char* what) {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

CipherResult failure(std::string message, std::vector<std::uint8_t> so_far = {}) {
    return {false, std::move(so_far), std::move(message)};
}

// Runs whole blocks through the cipher; the caller guarantees the input size.
CipherResult runBlocks(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> input) {
    if (key.size() != kAes256KeyBytes) return failure("the AES-256 key must be 32 bytes");
    if (iv.size() != kAesBlockBytes) return failure("the initialisation vector must be 16 bytes");
    // The update call takes its length as an int. Staying one block below the int limit lets the
    // output size, input plus 16, fit in one too.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kAesBlockBytes) {
        return failure("the input is too large for one cipher run");
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context) return failure(openSslError("cannot create a cipher"));
    // With padding off, OpenSSL neither adds a block on encryption nor strips one on decryption,
    // which the zero filling relies on.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        return failure(openSslError("cannot start the cipher"));
    }
    std::vector<std::uint8_t> output(input.size() + kAesBlockBytes);
    int written = 0;
    // Empty input skips the update, so `written` stays 0 and the run succeeds with no bytes.
    if (!input.empty() && EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                                           static_cast<int>(input.size())) != 1) {
        return failure(openSslError("cipher failed"));
    }
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1) {
        output.resize(static_cast<std::size_t>(written));
        return failure(openSslError("cipher failed"), std::move(output));
    }
    output.resize(static_cast<std::size_t>(written + tail));
    return {true, std::move(output), {}};
}

}  // namespace

CipherResult aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> plain) {
    // Rounds up to whole blocks: 17 bytes give 32 / 16 * 16 = 32, 16 give 31 / 16 * 16 = 16, and 0
    // stays 0.
    const std::size_t padded = (plain.size() + kAesBlockBytes - 1) / kAesBlockBytes * kAesBlockBytes;
    std::vector<std::uint8_t> blocks(padded, 0);
    if (!plain.empty()) std::memcpy(blocks.data(), plain.data(), plain.size());
    return runBlocks(true, key, iv, blocks);
}

CipherResult aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                              std::span<const std::uint8_t> cipher) {
    const std::size_t whole = cipher.size() / kAesBlockBytes * kAesBlockBytes;
    CipherResult result = runBlocks(false, key, iv, cipher.first(whole));
    // An earlier failure keeps its own message; otherwise 35 bytes give 32 decrypted ones and this
    // error for the 3 left over.
    if (result.ok && whole != cipher.size()) {
        result.ok = false;
        result.error = "the cipher text is not a whole number of 16-byte blocks";
    }
    return result;
}

bool secureRandomBytes(std::span<std::uint8_t> out) {
    if (out.empty()) return true;
    const bool ok = RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
    // Emptied here so that a later openSslError does not report this failure as its own.
    if (!ok) ERR_clear_error();
    return ok;
}

std::optional<std::int32_t> secureRandomInt32() {
    std::uint8_t bytes[4];
    if (!secureRandomBytes(bytes)) return std::nullopt;
    std::int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace engine
