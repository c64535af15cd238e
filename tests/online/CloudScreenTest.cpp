/*
 * Drives the Cloud screen through its buttons and input fields and checks captions, visible panels
 * and the comment line. Tests that need an account put its id and name into the state between
 * enterSlot() and open("Cloud"), so the screen finds them when it opens; the others use
 * openCloud() directly. Most checks concern what the screen decides by itself. Only the refusal
 * test starts the reference server, whose count of handled requests shows whether something was
 * sent; elsewhere the game points at a closed port.
 */
#include "tests/online/CloudScreenFixture.h"

#include "engine/scene/Widgets.h"
#include "online/Cloud.h"

namespace {

class CloudPanelsTest : public CloudScreenTest {
protected:
    // The remark shown while no panel is open: two table entries joined without a separator.
    // Closing a panel must bring it back.
    std::string defaultRemark(int language = 0) { return comment(9, 0, language) + comment(9, 1, language); }
    // Looks for the field on the object or below it, and gives null when either is missing.
    engine::InputField* input(const std::string& path) {
        engine::GameObject* object = game.object("Canvas/" + path);
        return object ? object->getComponentInChildren<engine::InputField>() : nullptr;
    }
};

TEST_F(CloudPanelsTest, TheScreenOpensWithItsCaptionsTheMusicOfThePrologueAndThePanelsHidden) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        // Each language gets a fresh game, so captions and state from the first pass cannot
        // satisfy the second.
        restart();
        openCloud(language);
        EXPECT_EQ(game.text("Canvas/TopPanel/Title"), label(5, 20, language));
        EXPECT_EQ(commentLine(), defaultRemark(language));
        EXPECT_EQ(game.text("Canvas/Cloud_ID"), label(2, 170, language));  // no account: the label alone
        EXPECT_EQ(game.text("Canvas/Cloud_Name"), label(2, 171, language));
        EXPECT_EQ(game.text("Canvas/OpenAddRanking"), label(2, 168, language));
        EXPECT_EQ(game.text("Canvas/Ranking"), label(2, 169, language));
        EXPECT_EQ(game.text("Canvas/Ranking1"), label(2, 184, language));
        EXPECT_EQ(game.text("Canvas/CloudSave"), label(16, 0, language));
        EXPECT_EQ(game.text("Canvas/CloudLoad"), label(16, 1, language));
        EXPECT_EQ(game.text("Canvas/NextButton"), label(2, 11, language));
        for (const char* panel : {"AddRankingPanel", "PassOutPanel", "PassInputPanel"})
            EXPECT_FALSE(shown(panel));
        // The expected track comes from column 1 of the Prologue row in the sound table, so a
        // change to that table does not break the test.
        EXPECT_EQ(lastMusic(), tables::cellInt(DataCommon::getSoundDataTitle("Prologue")[1]));
    }
    // The password fields are masked, the name fields hold 16 characters.
    EXPECT_TRUE(input("PassOutPanel/Save_Cloud_PASS_Input")->password);
    EXPECT_TRUE(input("PassInputPanel/Load_Cloud_PASS_Input")->password);
    EXPECT_EQ(input("AddRankingPanel/WWWUserName")->characterLimit, 16);
    EXPECT_EQ(input("PassInputPanel/Load_Cloud_Name_Input")->characterLimit, 16);
    // The door leads to the gate.
    ASSERT_TRUE(press("NextButton"));
    // The scene is read after one more frame, which gives the press time to take effect.
    game.step();
    EXPECT_EQ(currentScene(), "Departure");
}

TEST_F(CloudPanelsTest, AnAccountShowsOnTheMainLineFromIdOne) {
    enterSlot();
    // Has to happen before the screen opens, as the captions checked below are expected straight
    // after opening.
    state().www_user_id = 4242;
    state().www_user_name = "Aldo";
    open("Cloud");
    EXPECT_EQ(game.text("Canvas/Cloud_ID"), "ID:4242");
    EXPECT_EQ(game.text("Canvas/Cloud_Name"), label(2, 171) + "Aldo");
    ASSERT_TRUE(press("OpenAddRanking"));
    // The registration field starts with the stored account name, so the player need not type it
    // again.
    EXPECT_EQ(game.text("Canvas/AddRankingPanel/WWWUserName"), "Aldo");
}

TEST_F(CloudPanelsTest, EachPanelTogglesWithItsButtonAndShowsItsRemark) {
    openCloud();
    // Registration: its remark, the stored name, its button; a second press closes it.
    ASSERT_TRUE(press("OpenAddRanking"));
    EXPECT_TRUE(shown("AddRankingPanel"));
    EXPECT_EQ(commentLine(), cloudComment(21));
    EXPECT_EQ(game.text("Canvas/AddRankingPanel/AddRankingPanelText"), cloudComment(0));
    EXPECT_TRUE(shown("AddRankingPanel/AddRanking"));
    ASSERT_TRUE(press("AddRankingPanel/CloseButton"));
    EXPECT_FALSE(shown("AddRankingPanel"));
    EXPECT_EQ(commentLine(), defaultRemark());

    // Cloud save without an account: the lines with -1, no password field, no button.
    ASSERT_TRUE(press("CloudSave"));
    EXPECT_TRUE(shown("PassOutPanel"));
    EXPECT_EQ(game.text("Canvas/PassOutPanel/Save_Cloud_ID"), "ID:-1");
    EXPECT_EQ(game.text("Canvas/PassOutPanel/Save_Cloud_PASS"), "PASS:");
    EXPECT_FALSE(shown("PassOutPanel/Save_Cloud_PASS_Input"));
    EXPECT_FALSE(shown("PassOutPanel/SaveCloudButton"));
    // fairy() puts the supporter's name and a line break before the comment, while cloudComment()
    // is the bare text. The two are not interchangeable in these checks.
    EXPECT_EQ(commentLine(), fairy(20));
    ASSERT_TRUE(press("CloudSave"));
    EXPECT_FALSE(shown("PassOutPanel"));
    EXPECT_EQ(commentLine(), defaultRemark());

    // Cloud load: its remark and captions, the load button, no Yes and No.
    ASSERT_TRUE(press("CloudLoad"));
    EXPECT_TRUE(shown("PassInputPanel"));
    EXPECT_EQ(commentLine(), cloudComment(19));
    EXPECT_EQ(game.text("Canvas/PassInputPanel/Text"), label(2, 143));
    EXPECT_EQ(game.text("Canvas/PassInputPanel/Load_Cloud_ID"), label(2, 170));
    EXPECT_TRUE(shown("PassInputPanel/LoadCloudButton"));
    EXPECT_FALSE(shown("PassInputPanel/LoadYesButton"));
    EXPECT_FALSE(shown("PassInputPanel/LoadNoButton"));
    // An empty field: the fairy asks for all three, nothing is sent.
    ASSERT_TRUE(type("PassInputPanel/Load_Cloud_ID_Input", "12"));
    ASSERT_TRUE(press("PassInputPanel/LoadCloudButton"));
    EXPECT_EQ(commentLine(), fairy(10));
    ASSERT_TRUE(press("CloudLoad"));
    EXPECT_FALSE(shown("PassInputPanel"));
    EXPECT_EQ(commentLine(), defaultRemark());
}

TEST_F(CloudPanelsTest, WithAnAccountTheSavePanelOffersThePasswordAndItsButton) {
    enterSlot();
    state().www_user_id = 7;
    state().www_user_name = "Aldo";
    open("Cloud");
    ASSERT_TRUE(press("CloudSave"));
    // Remark 18 replaces the 20 shown without an account, so the id in the state decides both the
    // remark and whether the password field and button appear.
    EXPECT_EQ(commentLine(), cloudComment(18));
    EXPECT_EQ(game.text("Canvas/PassOutPanel/Save_Cloud_ID"), "ID:7");
    EXPECT_EQ(game.text("Canvas/PassOutPanel/Save_Cloud_Name"), label(2, 171) + "Aldo");
    EXPECT_TRUE(shown("PassOutPanel/Save_Cloud_PASS_Input"));
    EXPECT_TRUE(shown("PassOutPanel/SaveCloudButton"));
}

TEST_F(CloudPanelsTest, RefusedNamesAndPasswordsSendNothingAndLeaveTheScreenUnlocked) {
    struct Case {
        const char* what;
        int mode;  // 0 registration, 1 cloud save
        std::string name;
        std::string password;
        int refusal;
    };
    // Refusal numbers are entries of the comment table: 1 for an empty name, 6 for a password
    // under five characters, 9 for forbidden text. Cloud saves with a bad name carry a good
    // password, so the refusal can come only from the name.
    const Case cases[] = {
        {"empty name", 0, "", "", 1},
        {"blank in the name", 0, "Al do", "", 9},
        {"comma in the name", 0, "Al,do", "", 9},
        {"list break in the name", 0, "Al<BR>do", "", 9},
        {"end marker in the name", 0, "AlEOF", "", 9},
        {"blank in the name, cloud save", 1, "Al do", "secret1", 9},
        {"comma in the name, cloud save", 1, "Al,do", "secret1", 9},
        {"marker in the name, cloud save", 1, "EOFAl", "secret1", 9},
        {"empty name, cloud save", 1, "", "secret1", 1},
        {"four-character password", 1, "Aldo", "abcd", 6},
        {"no password", 1, "Aldo", "", 6},
        {"six characters with a blank", 1, "Aldo", "abc de", 9},
        {"six characters with a comma", 1, "Aldo", "abc,de", 9},
    };
    startServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        enterSlot();
        state().www_user_id = 7;  // an account, so the save panel offers its button
        state().www_user_name = "Aldo";
        open("Cloud");
        ASSERT_TRUE(press("OpenAddRanking"));
        // A cloud save also checks this typed name: the state holds "Aldo", yet typing "Al do"
        // here must lead to refusal 9.
        ASSERT_TRUE(type("AddRankingPanel/WWWUserName", c.name));
        if (c.mode == 0) {
            ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
        } else {
            cloudSave(c.password);
        }
        // Requests complete over later frames, so an unchanged count means something only after
        // settle(10) has given a stray one ten frames of real time to arrive.
        const int handled = hooks().handled();
        EXPECT_EQ(commentLine(), cloudComment(c.refusal));
        settle(10);
        // The server is started once for the whole table and its count keeps growing, so the test
        // compares with an earlier reading and not with zero.
        EXPECT_EQ(hooks().handled(), handled);
        // Not locked: a good name goes out at once.
        ASSERT_TRUE(type("AddRankingPanel/WWWUserName", "Aldo"));
        // Read before the press: the server works alongside the game, and a count taken afterwards
        // might already include the new request.
        const int before = hooks().handled();
        if (c.mode == 0) {
            ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
        } else {
            // cloudSave() presses the panel's toggle only when the panel is hidden, so calling it
            // again does not close an open panel.
            cloudSave("secret1");
        }
        // Waits for the request to be handled, whatever the reply says. On failure the comment
        // line is printed, which shows a refusal if there was one.
        EXPECT_TRUE(waitUntil([&] { return hooks().handled() > before; })) << commentLine();
    }
}

TEST_F(CloudPanelsTest, ASlotWithNoNamedMemberHasNothingToUpload) {
    openCloud();
    // The roster's hero loses its name in memory only: the screen has no member to send.
    member(0)->chara.chara_name.clear();
    // The name is a valid one, so the name check passes and comment 23 must come from the empty
    // roster. No server runs here, so it cannot come from a reply either.
    registerAs("Aldo");
    EXPECT_EQ(commentLine(), cloudComment(23));
}

}  // namespace
