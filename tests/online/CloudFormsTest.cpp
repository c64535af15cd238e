/*
 * Checks the form fields the cloud request builders produce, in name, value and order, without
 * sending anything. The fixture sets a fixed system name and pass phrase, so the three leading
 * fields have known values, and upload() supplies the same sample account to the tests. Each form
 * test calls a builder, compares the script it chose, and compares the field names with
 * withHead(), which puts the shared head before the list a test spells out. The refusal test needs
 * no fixture: it runs a table of names and passwords through cloudAccountRefusal and expects a
 * comment number, 0 meaning no refusal.
 */
#include "online/CloudForms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataConst.h"
#include "engine/data/DeploymentSettings.h"
#include "engine/data/Device.h"
#include "engine/testing/TestGame.h"

namespace {

std::vector<std::string> names(const engine::FormFields& fields) {
    std::vector<std::string> out;
    for (const auto& field : fields) out.push_back(field.name);
    return out;
}

// Gives the first field with that name. The marker "<absent>" keeps a missing field apart from one
// that is present but empty, which several tests below expect.
std::string value(const engine::FormFields& fields, const std::string& name) {
    for (const auto& field : fields) {
        if (field.name == name) return field.value;
    }
    return "<absent>";
}

class CloudFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device is one shared instance for the process, so the name set here would reach
        // later tests if TearDown did not reset it.
        engine::Device::instance().overrideOperatingSystem("TestOS 1.0");
        engine::DeploymentSettings settings;
        settings.set("server_angou", "phrase0123456789abcdefgh");
        game.setDeploymentSettings(std::move(settings));
    }
    void TearDown() override { engine::Device::instance().reset(); }

    // Leaves point2, point3 and point4 untouched, so the create test can check that unset points
    // still go out as fields with empty values.
    CloudAccountUpload upload() const {
        CloudAccountUpload u;
        u.user_name = "Hero";
        u.user_password = "secret1";
        u.point = 1234;
        u.point1 = 56;
        // The quotes and the key make this a text that escaping would alter; the create test
        // expects it back character for character.
        u.data = "{\"data_json\":\"\"}" + DataConst::CharaDataKey;
        u.data_user_level = 78;
        u.data_job_id = 3;
        return u;
    }

    engine::testing::TestGame game;
};

const std::vector<std::string> kHead = {"pass", "demo", "os_info"};

std::vector<std::string> withHead(std::vector<std::string> rest) {
    std::vector<std::string> all = kHead;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST_F(CloudFormsTest, EveryFormStartsWithThePassPhraseAnEmptyDemoAndTheSystem) {
    const engine::FormFields head = cloudFormHead();
    ASSERT_EQ(names(head), kHead);
    EXPECT_EQ(head[0].value, "phrase0123456789abcdefgh");
    EXPECT_EQ(head[1].value, "");
    EXPECT_EQ(head[2].value, "TestOS 1.0");
    // The ids -1 and 9 take cloudAccountRequest through both its create and its update form. The
    // data-send form is not in this list, but a later test shows it repeats an update's fields,
    // head included.
    for (const CloudRequest& request :
         {cloudAccountRequest(upload(), -1), cloudAccountRequest(upload(), 9), cloudRankingRequest("", -1, 0),
          cloudDownloadRequest("1", "n", "p"), cloudLoadUpdateRequest("n", 1)}) {
        // Has to stop the test on a short list, because begin() + 3 below is valid only with at
        // least three fields.
        ASSERT_GE(request.fields.size(), 3u) << request.script;
        EXPECT_EQ(engine::FormFields(request.fields.begin(), request.fields.begin() + 3), head)
            << request.script;
    }
}

TEST_F(CloudFormsTest, WithoutAnAccountTheUploadCreatesOneWithItsFieldsInOrder) {
    const CloudRequest create = cloudAccountRequest(upload(), -1);
    EXPECT_EQ(create.script, "dh2UserCreate.php");
    // The mode is derived from the id separately from the script, and the reply is later read by
    // mode, so the two must agree for the same id.
    EXPECT_EQ(cloudAccountMode(-1), CloudPostMode::Create);
    EXPECT_EQ(names(create.fields),
              withHead({"user_name", "user_password", "point", "point1", "point2", "point3", "point4", "data",
                        "data_user_level", "data_job_id", "data_user_name"}));
    const engine::FormFields& f = create.fields;
    EXPECT_EQ(value(f, "user_name"), "Hero");
    EXPECT_EQ(value(f, "user_password"), "secret1");
    EXPECT_EQ(value(f, "point"), "1234");
    EXPECT_EQ(value(f, "point1"), "56");
    for (const char* empty : {"point2", "point3", "point4"}) EXPECT_EQ(value(f, empty), "") << empty;
    EXPECT_EQ(value(f, "data"), upload().data);
    EXPECT_EQ(value(f, "data_user_level"), "78");
    EXPECT_EQ(value(f, "data_job_id"), "3");
    EXPECT_EQ(value(f, "data_user_name"), "Hero");
}

TEST_F(CloudFormsTest, WithAnAccountFromIdZeroTheUploadUpdatesAndDataSendRepeatsItExactly) {
    // Zero is the boundary: it counts as an existing account, while -1 stands for none.
    for (const int id : {0, 42}) {
        const CloudRequest update = cloudAccountRequest(upload(), id);
        EXPECT_EQ(update.script, "dh2UserUpdate.php");
        EXPECT_EQ(cloudAccountMode(id), CloudPostMode::Update);
        // Three head fields, the eleven of a create and the closing user_id make 15.
        ASSERT_EQ(update.fields.size(), 15u);
        EXPECT_EQ(update.fields.back().name, "user_id");
        EXPECT_EQ(update.fields.back().value, std::to_string(id));
        // Builds the expected names from a create form, so an update must keep that order and add
        // user_id at the very end.
        EXPECT_EQ(names(update.fields), [&] {
            auto n = names(cloudAccountRequest(upload(), -1).fields);
            n.push_back("user_id");
            return n;
        }());

        const CloudRequest send = cloudDataSendRequest(update);
        EXPECT_EQ(send.script, "dh2SendData.php");
        EXPECT_EQ(send.fields, update.fields);
    }
}

TEST_F(CloudFormsTest, RankingDownloadAndLoadUpdateFormsCarryNoPasswordButTheTypedOne) {
    const CloudRequest ranking = cloudRankingRequest("Hero", -1, 1);
    EXPECT_EQ(ranking.script, "dh2GetRankData.php");
    EXPECT_EQ(names(ranking.fields), withHead({"user_name", "user_password", "user_id", "mode"}));
    EXPECT_EQ(value(ranking.fields, "user_name"), "Hero");
    // The password field is still sent, but empty; the ranking builder is given no password to put
    // there.
    EXPECT_EQ(value(ranking.fields, "user_password"), "");
    EXPECT_EQ(value(ranking.fields, "user_id"), "-1");
    EXPECT_EQ(value(ranking.fields, "mode"), "1");

    const CloudRequest download = cloudDownloadRequest("0042", "Hero", "typed pw");
    EXPECT_EQ(download.script, "dh2GetPlayerData.php");
    EXPECT_EQ(names(download.fields), withHead({"send_id", "send_name", "send_password"}));
    EXPECT_EQ(value(download.fields, "send_id"), "0042");  // as typed
    EXPECT_EQ(value(download.fields, "send_password"), "typed pw");

    const CloudRequest load_update = cloudLoadUpdateRequest("Hero", 42);
    EXPECT_EQ(load_update.script, "dh2UserLoadUpdate.php");
    EXPECT_EQ(names(load_update.fields), withHead({"user_name", "user_password", "user_id"}));
    EXPECT_EQ(value(load_update.fields, "user_password"), "");
    EXPECT_EQ(value(load_update.fields, "user_id"), "42");
}

TEST(CloudAccountRefusalTest, NameThenPasswordChecksInOrder) {
    struct Case {
        const char* name;
        const char* password;
        bool cloud_save;
        int comment;
    };
    // The cases fix the order of the checks: name empty (1), forbidden text in the name (9), then,
    // just for a cloud save, password length (6) and forbidden text (9). "abcd" has four
    // characters and gives 6, "abcde" has five and passes.
    const Case cases[] = {
        {"", "", false, 1},
        {"", "a b", true, 1},  // the name is checked first
        {"A B", "", false, 9},
        {"A,B", "", true, 9},
        {"A<BR>B", "", false, 9},
        {"xEOFx", "", false, 9},
        {"A\nB", "", false, 9},
        {"A\tB", "", false, 9},
        {"A\x7F", "", false, 9},
        {"Hero", "", false, 0},  // a registration needs no password
        {"Hero", "", true, 6},
        {"Hero", "abcd", true, 6},
        {"Hero", "ab cde", true, 9},
        {"Hero", "ab,cde", true, 9},
        {"Hero", "abcde", true, 0},
        {"ゆうしゃ", "あいうえお", true, 0},  // five characters, fifteen bytes
        {"ゆうしゃ", "あいうえ", true, 6},
        {"eof<br>", "abcde", true, 0},  // the markers are case-sensitive, as the split is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cloudAccountRefusal(c.name, c.password, c.cloud_save), c.comment)
            << "name \"" << c.name << "\" password \"" << c.password << "\"";
    }
}

}  // namespace
