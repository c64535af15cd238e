/*
 * Checks how a reply from the cloud is judged before the player is offered its contents.
 * checkDownload() weighs the reply against the typed account id and yields an outcome with preview
 * values, version and reason; downloadComment() turns the outcome into a comment number, and
 * logDownloadCheck() reports it without giving away the save. The helpers build replies with the
 * game's own slot and record writers, and the tests then damage or alter that text. Each test
 * captures the log, as what is written there is part of the contract.
 */
#include "online/CloudDownload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CharacterSave.h"
#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "engine/Log.h"

namespace {

// Sets only the id and name and leaves the rest at their defaults. Id 0 is the hero, without whom
// a save is refused.
std::string record(int player_id, const std::string& name) {
    CharacterSave save;
    save.player_id = player_id;
    save.chara_name = name;
    return save.toJson();
}

// Account 4242 matches the default typed id of outcome(), and the version is the running game's
// own, so this slot passes unless a test changes it. The preview values all differ, so mixed-up
// fields would show.
SlotState cloudSlot() {
    SlotState slot;
    slot.www_user_id = 4242;
    slot.www_user_name = "Hero";
    slot.float_ver = DataConst::float_ver;
    slot.year = 3;
    slot.month = 7;
    slot.date = 21;
    slot.crystal = 555;
    slot.gold = 123456;
    return slot;
}

std::string saveText(const SlotState& slot, const std::vector<std::string>& records) {
    return joinSaveText(slotStateJson(slot), records);
}

std::string goodText() { return saveText(cloudSlot(), {record(0, "Hero"), record(3, "Mage")}); }

class CloudDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::startCapture(); }
    // Runs even when an ASSERT ends the test early, so capturing never outlasts the test that
    // began it.
    void TearDown() override { engine::Log::stopCapture(); }

    DownloadOutcome outcome(const std::string& reply, const std::string& typed_id = "4242") {
        return checkDownload(reply, typed_id).outcome;
    }
};

TEST_F(CloudDownloadTest, ASoundCopyOfTheTypedAccountIsPreviewed) {
    const DownloadCheck check = checkDownload(goodText(), "4242");
    ASSERT_EQ(check.outcome, DownloadOutcome::Previewable);
    EXPECT_EQ(check.preview.year, 3);
    EXPECT_EQ(check.preview.month, 7);
    EXPECT_EQ(check.preview.date, 21);
    EXPECT_EQ(check.preview.crystal, 555);
    EXPECT_EQ(check.preview.gold, 123456);
    // The literal 0.32 here and in the expected log lines has to follow DataConst::float_ver,
    // which cloudSlot() uses, whenever that constant changes.
    EXPECT_FLOAT_EQ(check.version, 0.32f);
    EXPECT_EQ(downloadComment(check.outcome), 13);

    logDownloadCheck(check, goodText());
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{"Data ver:0.32/ Game ver:0.32", "x3:Success"}));
}

TEST_F(CloudDownloadTest, NoReplyIsANetworkErrorAndAnythingButASaveTextIsNotFound) {
    EXPECT_EQ(outcome(""), DownloadOutcome::NetworkError);
    EXPECT_EQ(downloadComment(DownloadOutcome::NetworkError), 5);
    // A sound save text is no longer recognised once a blank or a UTF-8 byte order mark stands
    // before it: the match starts at the very first byte.
    for (const std::string& reply : {std::string("EOF"), std::string("<html>error</html>"), " " + goodText(),
                                     "\xEF\xBB\xBF" + goodText(), std::string("OK")}) {
        EXPECT_EQ(outcome(reply), DownloadOutcome::NotFound) << reply.substr(0, 10);
    }
    EXPECT_EQ(downloadComment(DownloadOutcome::NotFound), 14);

    logDownloadCheck(checkDownload("", "1"), "");
    EXPECT_TRUE(engine::Log::capturedContains("NetWorkError:"));
    // A reply that is not a save text is logged by a short prefix only.
    const std::string blank_first = " " + goodText();
    logDownloadCheck(checkDownload(blank_first, "4242"), blank_first);
    // The 32 characters include the added blank, so at most 31 of the text itself reach the log.
    EXPECT_EQ(engine::Log::captured().back(), "NonHitError:" + blank_first.substr(0, 32));
}

TEST_F(CloudDownloadTest, PiecesThatDoNotReadOrAMissingHeroAreRefusedLikeTheApply) {
    SlotState slot = cloudSlot();
    const std::string state = slotStateJson(slot);
    struct Case {
        const char* what;
        std::string text;
    };
    // Each row spoils one thing. The cut slot state, for instance, is followed by a sound hero
    // record, so the refusal can only come from the state.
    const std::vector<Case> cases = {
        {"empty object", "{}"},
        {"cut slot state", state.substr(0, state.size() / 2) + DataConst::CharaDataKey + record(0, "Hero")},
        {"gold as text", R"({"data_json":"","gold":"lots","www_user_id":4242})" + DataConst::CharaDataKey +
                             record(0, "Hero")},
        {"roster id 12", saveText(slot, {record(0, "Hero"), record(12, "Twelve")})},
        {"roster id -1", saveText(slot, {record(0, "Hero"), record(-1, "Minus")})},
        {"no hero", saveText(slot, {record(1, "One"), record(2, "Two")})},
        {"no records", saveText(slot, {})},
        {"a piece that is no record", saveText(slot, {record(0, "Hero"), "not a record"})},
        {"eleven records",
         [&] {
             std::string text = saveText(slot, {record(0, "Hero")});
             return text + DataConst::CharaDataKey + record(1, "Extra");
         }()},
    };
    for (const Case& c : cases) {
        const DownloadCheck check = checkDownload(c.text, "4242");
        EXPECT_EQ(check.outcome, DownloadOutcome::Malformed) << c.what;
        EXPECT_FALSE(check.why.empty()) << c.what;
        // The same text must also fail checkSaveText(), so that a preview is not offered for a
        // save that would then be turned down.
        EXPECT_EQ(checkSaveText(c.text).accepted(), false) << c.what;
    }
    EXPECT_EQ(downloadComment(DownloadOutcome::Malformed), 12);

    engine::Log::clearCaptured();
    const DownloadCheck no_hero = checkDownload(saveText(slot, {record(1, "One")}), "4242");
    logDownloadCheck(no_hero, "");
    EXPECT_TRUE(engine::Log::capturedContains("x4:AnotherError"));
    EXPECT_TRUE(engine::Log::capturedContains("no record of the hero"));
}

// 0.32 has no exact binary form: as a float it is about 0.31999999, as a double about 0.32000000.
// Compared as doubles, a text holding 0.32 would look newer than the game's float and be refused,
// so both sides have to be rounded to float first.
TEST_F(CloudDownloadTest, VersionsCompareAsSinglePrecision) {
    SlotState slot = cloudSlot();
    for (const float version : {0.0f, 0.31f, 0.32f}) {
        slot.float_ver = version;
        EXPECT_EQ(outcome(saveText(slot, {record(0, "Hero")})), DownloadOutcome::Previewable) << version;
    }
    // Written by hand as the text a double would print: still this version.
    std::string text = saveText(cloudSlot(), {record(0, "Hero")});
    const std::string stamped = "\"float_ver\":0.32";
    // Stops the test if the stamp is written differently, since replace() throws when given npos
    // as its position.
    ASSERT_NE(text.find(stamped), std::string::npos);
    text.replace(text.find(stamped), stamped.size(), "\"float_ver\":0.320000000000000006661");
    EXPECT_EQ(outcome(text), DownloadOutcome::Previewable);

    slot.float_ver = 0.33f;
    const std::string newer = saveText(slot, {record(0, "Hero")});
    const DownloadCheck check = checkDownload(newer, "4242");
    EXPECT_EQ(check.outcome, DownloadOutcome::TooNew);
    EXPECT_EQ(downloadComment(check.outcome), 22);
    engine::Log::clearCaptured();
    logDownloadCheck(check, newer);
    EXPECT_EQ(engine::Log::captured(),
              (std::vector<std::string>{"Data ver:0.33/ Game ver:0.32", "x2:VersionError:0.33>0.32"}));
    // A newer copy is refused as newer even when this version cannot read its records.
    EXPECT_EQ(outcome(saveText(slot, {record(1, "One")})), DownloadOutcome::TooNew);
}

TEST_F(CloudDownloadTest, ACopyOfAnotherAccountIsNotFoundAndNotLoggedAtAll) {
    // The ids are compared as whole numbers: 42420 fails although it begins with 4242, and "abc"
    // matches no account. The outcome is the same as for an unreadable reply; only another_account
    // tells the two apart.
    for (const char* typed : {"4243", "abc", "", "42420", "-1"}) {
        const DownloadCheck check = checkDownload(goodText(), typed);
        EXPECT_EQ(check.outcome, DownloadOutcome::NotFound) << typed;
        EXPECT_TRUE(check.another_account) << typed;
    }
    EXPECT_EQ(outcome(goodText(), "04242"), DownloadOutcome::Previewable);  // the same whole number

    engine::Log::clearCaptured();
    logDownloadCheck(checkDownload(goodText(), "1"), goodText());
    // One line is all that may be logged here, and it must not contain the slot state's first key,
    // which would mean that the text had been copied in.
    ASSERT_EQ(engine::Log::captured().size(), 1u);
    EXPECT_EQ(engine::Log::captured()[0].find("data_json"), std::string::npos);

    // A slot without an account matches only the id it holds.
    SlotState no_account = cloudSlot();
    no_account.www_user_id = -1;
    EXPECT_EQ(outcome(saveText(no_account, {record(0, "Hero")}), "-1"), DownloadOutcome::Previewable);
}

TEST_F(CloudDownloadTest, TheLogNeverHoldsThePasswordOrAPieceOfTheText) {
    SlotState slot = cloudSlot();
    slot.www_user_password = "hunter22";
    // Written by another client that keeps the password in the text.
    std::string text = saveText(slot, {record(0, "MarkerName")});
    const std::string blank = "\"www_user_password\":\"\"";
    // Finding the blank field shows that slotStateJson() leaves the password out even though the
    // slot holds one, so it has to be put into the text by hand.
    ASSERT_NE(text.find(blank), std::string::npos);
    text.replace(text.find(blank), blank.size(), "\"www_user_password\":\"hunter22\"");
    // Four replies, namely whole, led by a blank, cut to 40 characters and led by a newline, each
    // with the right and a wrong id, take the logging through eight checks with different endings.
    for (const std::string& reply : {text, " " + text, text.substr(0, 40), std::string("\n") + text}) {
        for (const char* typed : {"4242", "1"}) logDownloadCheck(checkDownload(reply, typed), reply);
    }
    for (const std::string& line : engine::Log::captured()) {
        EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
        EXPECT_EQ(line.find("MarkerName"), std::string::npos) << line;
        // The length limit catches copied text that holds neither marker. The longest prefix line
        // fits easily: 12 characters of "NonHitError:" plus 32 make 44.
        EXPECT_LE(line.size(), 80u) << line;
    }
}

}  // namespace
