/*
 * Checks AES-256 in CBC mode by encrypting, decrypting and comparing bytes, and then the secure
 * random source. Results carry an ok flag, an error text and the bytes, so failures are read from
 * the result. Padding is with zero bytes and is not removed on decryption, so a caller has to know
 * the length of the plain text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/data/Crypto.h"

namespace {

std::vector<std::uint8_t> fromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    // Two digits make a byte; a single digit left over at the end is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// 64 hex digits give the 32 bytes that AES-256 needs, and the initialisation vector below has the
// 16 bytes of one block.
const std::vector<std::uint8_t> kKey =
    fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<std::uint8_t> kIv = fromHex("000102030405060708090a0b0c0d0e0f");

TEST(Crypto, MatchesThePublishedAes256CbcVector) {
    // The text is exactly two blocks long, so no padding is added and the result can be compared
    // byte for byte.
    const auto plain = fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const engine::CipherResult sealed = engine::aes256CbcEncrypt(kKey, kIv, plain);
    ASSERT_TRUE(sealed.ok) << sealed.error;
    EXPECT_EQ(sealed.bytes, fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"));

    const engine::CipherResult opened = engine::aes256CbcDecrypt(kKey, kIv, sealed.bytes);
    ASSERT_TRUE(opened.ok);
    EXPECT_EQ(opened.bytes, plain);
}

TEST(Crypto, TheLastBlockIsFilledWithZeroBytesAndWholeBlocksGetNoExtraOne) {
    struct Case {
        std::size_t plain_size;
        std::size_t cipher_size;
    };
    for (const Case c : {Case{0, 0}, Case{1, 16}, Case{15, 16}, Case{16, 16}, Case{17, 32}}) {
        const std::vector<std::uint8_t> plain(c.plain_size, 0x41);
        const engine::CipherResult sealed = engine::aes256CbcEncrypt(kKey, kIv, plain);
        ASSERT_TRUE(sealed.ok);
        EXPECT_EQ(sealed.bytes.size(), c.cipher_size) << c.plain_size;
        const engine::CipherResult opened = engine::aes256CbcDecrypt(kKey, kIv, sealed.bytes);
        ASSERT_TRUE(opened.ok);
        std::vector<std::uint8_t> expected = plain;
        // For 17 bytes the second block gets 15 zeros, and they are still there after decryption.
        expected.resize(c.cipher_size, 0);
        EXPECT_EQ(opened.bytes, expected);
    }
}

TEST(Crypto, TextKeysAreTheirUtf8Bytes) {
    // One byte per character: 32 for the key and 16 for the vector below.
    const std::string key = "abcdefghijklmnopqrstuvwxyz012345";
    const std::string iv = "0123456789ABCDEz";
    const engine::CipherResult sealed =
        engine::aes256CbcEncrypt(engine::bytesOf(key), engine::bytesOf(iv), engine::bytesOf("フェアリー"));
    ASSERT_TRUE(sealed.ok);
    const engine::CipherResult opened =
        engine::aes256CbcDecrypt(engine::bytesOf(key), engine::bytesOf(iv), sealed.bytes);
    ASSERT_TRUE(opened.ok);
    // Five characters of three bytes make 15; the sixteenth byte is padding and is left out.
    EXPECT_EQ(std::string(opened.bytes.begin(), opened.bytes.begin() + 15), "フェアリー");
}

TEST(Crypto, BadKeysAndCutCipherTextAreReported) {
    // One byte short of a key; the vector below is one byte short of a block.
    const std::vector<std::uint8_t> short_key(31, 1);
    EXPECT_FALSE(engine::aes256CbcEncrypt(short_key, kIv, kIv).ok);
    EXPECT_FALSE(engine::aes256CbcDecrypt(kKey, std::vector<std::uint8_t>(15, 0), kIv).ok);

    const engine::CipherResult sealed = engine::aes256CbcEncrypt(kKey, kIv, std::vector<std::uint8_t>(32, 7));
    std::vector<std::uint8_t> cut = sealed.bytes;
    // 20 bytes are one whole block and 4 bytes of the next. Decryption fails but still hands back
    // the first 16 bytes, so ok has to be checked before the bytes are used.
    cut.resize(20);
    const engine::CipherResult opened = engine::aes256CbcDecrypt(kKey, kIv, cut);
    EXPECT_FALSE(opened.ok);
    EXPECT_FALSE(opened.error.empty());
    EXPECT_EQ(opened.bytes, std::vector<std::uint8_t>(16, 7));  // the whole block read before the cut
}

TEST(Crypto, TheRandomSourceFillsAndVaries) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < 16; ++i) {
        const auto value = engine::secureRandomInt32();
        ASSERT_TRUE(value.has_value());
        seen.insert(*value);
    }
    // At least 15 of the 16 values must differ, which allows for one chance repeat.
    EXPECT_GT(seen.size(), 14u);
    std::vector<std::uint8_t> bytes(64, 0);
    ASSERT_TRUE(engine::secureRandomBytes(bytes));
    EXPECT_NE(bytes, std::vector<std::uint8_t>(64, 0));
}

}  // namespace
