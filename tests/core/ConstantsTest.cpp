/*
 * Pins down the shared constants, the server settings and the text encryption. The settings belong
 * to the running game: DataConst reads them from the current deployment, so a game given its own
 * values changes what the same calls return until that game ends. The encryption takes a key and a
 * vector from the caller, pads with zero bytes and reports failure through the log and a short or
 * empty result, not an exception.
 */
#include "core/DataConst.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "core/Encrypt.h"
#include "engine/Log.h"
#include "engine/data/Crypto.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/testing/TestGame.h"

namespace {

// An empty text passes, so callers check the length as well. The unsigned parameter matters
// because std::islower and std::isdigit are undefined for negative char values.
bool lowerOrDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::islower(c) || std::isdigit(c); });
}

// Checks the form of the settings, not their values, so a deployment can change them without
// breaking this.
TEST(DataConstTest, ServerSettingsComeFromTheDeploymentInTheirForm) {
    const std::string& base = DataConst::server_name();
    EXPECT_EQ(base.rfind("https://", 0), 0u);
    EXPECT_EQ(base.substr(base.size() - 5), "/php/");
    EXPECT_EQ(DataConst::server_angou().size(), 24u);
    EXPECT_TRUE(lowerOrDigits(DataConst::server_angou()));
    EXPECT_EQ(DataConst::getAesKey().size(), 32u);
    EXPECT_TRUE(lowerOrDigits(DataConst::getAesKey()));
    EXPECT_EQ(DataConst::server_user_load_update, "dh2UserLoadUpdate.php");
}

TEST(DataConstTest, AGameCanRunWithItsOwnServerSettingsAndTheNextGameGetsTheShippedOnes) {
    // Kept as a copy, because later calls answer for whichever game is running then.
    const std::string shipped = DataConst::server_name();
    {
        engine::testing::TestGame tg;
        EXPECT_EQ(DataConst::server_name(), shipped);
        // Starts from the full settings and replaces two, so the others, such as the banner id
        // read below, keep their values.
        engine::DeploymentSettings settings =
            engine::DeploymentSettings::fromFile(engine::DeploymentSettings::gameFile());
        settings.set("server_name", "http://127.0.0.1:40123/php/");
        settings.set("server_angou", "testphrase");
        tg.setDeploymentSettings(std::move(settings));
        EXPECT_EQ(DataConst::server_name(), "http://127.0.0.1:40123/php/");
        EXPECT_EQ(DataConst::server_angou(), "testphrase");
        EXPECT_EQ(DataConst::deployment().text("ios_Banner", ""), "local-ios-banner");
    }
    // The first game ended with the block above, so its replaced values must not reach this one.
    engine::testing::TestGame next;
    EXPECT_EQ(DataConst::server_name(), shipped);
    EXPECT_EQ(DataConst::server_angou().size(), 24u);
}

TEST(DataConstTest, PartyPlacementSpacingAndGroundLine) {
    EXPECT_FLOAT_EQ(DataConst::base_position_y - 0.1f, 1.55f);
    // Members stand 0.5 apart, so the fourth in a full party is three gaps back, at -1.5.
    EXPECT_FLOAT_EQ(-DataConst::player_distance * 3, -1.5f);
    EXPECT_EQ(DataConst::max_player_num, 10);
    EXPECT_EQ(DataConst::max_party_num, 4);
}

// The range from '0' to 'z' also takes in the punctuation between the digits and the letters.
// Sixteen characters match the AES block size, and two calls in a row must not repeat a vector.
TEST(EncryptTest, VectorsAreSixteenCharactersFromZeroToLowerZ) {
    const std::string iv = Encrypt::makeIV();
    ASSERT_EQ(iv.size(), 16u);
    for (const char c : iv) {
        EXPECT_GE(c, '0');
        EXPECT_LE(c, 'z');
    }
    EXPECT_NE(Encrypt::makeIV(), iv);
}

// The text is 13 bytes in UTF-8: three for each of its four Japanese characters and one for the
// digit. It fills one block of 16, and decryption leaves the 3 zero bytes on, so the caller has to
// cut them off.
TEST(EncryptTest, TextRoundTripsPaddedWithZeroBytes) {
    const std::string key(32, 'k');
    const std::string iv = "0123456789abcdef";
    const std::string plain = "王国暦3年";
    const auto cipher = Encrypt::EncryptBytes(engine::bytesOf(plain), key, iv);
    ASSERT_EQ(cipher.size(), 16u);
    const auto back = Encrypt::DecryptBytes(cipher, key, iv);
    ASSERT_EQ(back.size(), 16u);
    EXPECT_EQ(std::string(back.begin(), back.begin() + static_cast<long>(plain.size())), plain);
    EXPECT_TRUE(std::all_of(back.begin() + static_cast<long>(plain.size()), back.end(),
                            [](auto b) { return b == 0; }));
}

TEST(EncryptTest, ADecryptionFailureIsLoggedAndGivesTheBlocksBeforeIt) {
    engine::Log::startCapture();
    // Clears lines from earlier work, so the error found below must come from this decryption.
    engine::Log::clearCaptured();
    const std::string key(32, 'k');
    const std::string iv = "0123456789abcdef";
    auto cipher = Encrypt::EncryptBytes(engine::bytesOf(std::string(20, 'a')), key, iv);
    // Twenty bytes were padded to 32. Cut to 20, the cipher has one block of 16 and 4 stray bytes,
    // and the whole block is still decrypted and returned.
    cipher.resize(20);  // one whole block and a torn one
    const auto back = Encrypt::DecryptBytes(cipher, key, iv);
    EXPECT_EQ(back.size(), 16u);
    EXPECT_TRUE(engine::Log::capturedContains("[Encrypt] decrypt error: "));
    // A key of the wrong length gives no bytes at all.
    EXPECT_TRUE(Encrypt::EncryptBytes(engine::bytesOf(std::string("x")), "short", iv).empty());
    engine::Log::stopCapture();
}

}  // namespace
