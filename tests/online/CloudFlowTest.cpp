/*
 * Plays whole visits to the cloud screen against a running server: registration, cloud save,
 * ranking, download preview and load. A test presses buttons, waits for the remark that ends a
 * step, and then compares the recorded requests with the live state and the store. Order matters
 * throughout: changes made in memory have to be stored before they count as the slot's old
 * content, and a download must be previewed before Yes can apply it. Some tests also arm a canned
 * or held reply to reach a moment the server would not show by itself.
 */
#include "tests/online/CloudScreenFixture.h"

#include "core/CharacterObject.h"
#include "core/FacilityScreen.h"
#include "core/TempObject.h"

namespace {

// The screen against the reference server, pressed as a player would.
class CloudFlowTest : public CloudScreenTest {
protected:
    // Recording is switched on before any screen opens, because the tests read the requests from
    // the first one on.
    void SetUp() override {
        CloudScreenTest::SetUp();
        startServer().testHooks().recordRequests(true);
    }
    // Back to the title and into slot 1 again: fresh persistent objects read the store.
    void reenterSlot() {
        if (SceneCotrol* scenes = game.game().find<SceneCotrol>()) scenes->ToTitleScene();
        game.step();
        // A fatal assertion in a helper ends only the helper. If the press fails here, the test
        // itself runs on, with the failure recorded.
        ASSERT_TRUE(game.press("Canvas/Save1Button"));
        game.advance(2.0f);
        ASSERT_EQ(currentScene(), "Prologue");
    }
    // The slot state and all ten records of the roster in memory, stored as they are.
    void storeSlotAndRoster() {
        DataSave& saver = *game.game().find<DataSave>();
        // The batch is opened before the saves so that the slot state and the ten records go out
        // together in one commit.
        DataSave::Batch batch = saver.batch();
        saver.Save();
        for (int id = 0; id < 10; ++id) saver.CharaSave(record(id));
        ASSERT_TRUE(batch.commit());
    }
    // Until the screen has been loaded afresh after a load: its panels are hidden again.
    bool waitForReload() {
        // The load panel must be open when this is called. If it were hidden already, the wait
        // would end at once and prove nothing.
        return waitUntil([&] { return !shown("PassInputPanel"); });
    }
    // The names come in id order. A record with an empty name is a free place and is skipped, so
    // the result shows who is in the roster but not under which id.
    std::vector<std::string> namedRecords() {
        std::vector<std::string> names;
        for (int id = 0; id < 10; ++id) {
            if (!record(id).chara_name.empty()) names.push_back(record(id).chara_name);
        }
        return names;
    }
};

// Follows one registration from the three requests through the screen and the log to the store,
// and then reads it back by entering the slot again.
TEST_F(CloudFlowTest, AFirstRegistrationSendsCreateUpdateAndDataSendAndKeepsTheAccount) {
    enterSlot();
    // A member whose name holds a line feed and the separator's marker stays one piece.
    addMember(1, "Bo\nVivamGxie=@\xC2\xA5-::@-", 1);
    // An amount that is easy to find: if a save text reached a log, the last check would see
    // "gold":1234.
    state().gold = 1234;
    open("Cloud");
    DataSave& saver = *game.game().find<DataSave>();
    // Taken before the registration, because the first request has to carry the slot as it was
    // without an account.
    const std::string slot_before = saver.SaveDataOut();

    registerAs("Aldo");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    EXPECT_EQ(scriptsSent(), (std::vector<std::string>{kCreate, kUpdate, kDataSend}));
    const std::vector<RecordedRequest> sent = hooks().requests();
    const char* account_fields[] = {
        "pass",   "demo",   "os_info", "user_name", "user_password",   "point",       "point1",
        "point2", "point3", "point4",  "data",      "data_user_level", "data_job_id", "data_user_name"};
    // The names are compared as a list, so their order counts too. The create sends the 14 fields
    // above; the other two add user_id as a fifteenth, which does not exist until the create is
    // answered.
    for (std::size_t r = 0; r < sent.size(); ++r) {
        SCOPED_TRACE(sent[r].script);
        std::vector<std::string> names;
        for (const auto& f : sent[r].fields) names.push_back(f.first);
        std::vector<std::string> expected(std::begin(account_fields), std::end(account_fields));
        if (r > 0) expected.push_back("user_id");
        EXPECT_EQ(names, expected);
        EXPECT_EQ(field(sent[r], "pass"), cloud_test::kPassPhrase);
        EXPECT_EQ(field(sent[r], "user_name"), "Aldo");
        EXPECT_EQ(field(sent[r], "data_user_name"), "Aldo");
        EXPECT_EQ(field(sent[r], "user_password"), "");
    }
    EXPECT_EQ(sent[1].fields, sent[2].fields);  // data-send repeats the update's form

    // "data" byte for byte: the slot as it stood, then the roster's records, the
    // line feeds and the yen sign of every separator intact.
    const std::string sent_data = field(sent[0], "data");
    EXPECT_EQ(sent_data, joinSaveText(slot_before, {storedRecord(0), storedRecord(1)}));
    EXPECT_NE(sent_data.find("\"www_user_password\":\"\""), std::string::npos);
    // One piece for the slot state and ten for the roster, where free places are empty pieces. A
    // member's name that was cut at the marker would make the number larger.
    EXPECT_EQ(splitSaveText(sent_data).size(), 11u);

    // The account on screen and in the slot; the registration button goes.
    const int id = std::stoi(field(sent[1], "user_id"));
    // The id is read from the update, since the create has none to send. It must be 1 or more, as
    // -1 means no account.
    EXPECT_GE(id, 1);
    EXPECT_FALSE(shown("AddRankingPanel/AddRanking"));
    EXPECT_EQ(game.text("Canvas/Cloud_ID"), "ID:" + std::to_string(id));
    EXPECT_EQ(game.text("Canvas/Cloud_Name"), label(2, 171) + "Aldo");
    EXPECT_TRUE(game.logContains("POST:mode=0/" + std::to_string(id)));
    EXPECT_TRUE(game.logContains("POST:mode=1"));
    EXPECT_TRUE(game.logContains("POST:mode=2"));

    // Read back by fresh persistent objects.
    reenterSlot();
    EXPECT_EQ(state().www_user_id, id);
    EXPECT_EQ(state().www_user_name, "Aldo");
    EXPECT_EQ(state().www_user_password, "");
    EXPECT_TRUE(storedHas("\"www_user_password\":\"\""));

    // The save panel now offers the password and its button.
    open("Cloud");
    ASSERT_TRUE(press("CloudSave"));
    EXPECT_EQ(commentLine(), cloudComment(18));
    EXPECT_TRUE(shown("PassOutPanel/SaveCloudButton"));
    expectNoSecretLogged({cloud_test::kPassPhrase, "VivamGxie", "\"gold\":1234"});
}

// Holding the create keeps the registration pending for as long as the test needs, with two more
// presses made in that time.
TEST_F(CloudFlowTest, ASecondRegistrationPressWhileOneIsPendingDoesNothing) {
    openCloud();
    hooks().failNext(kCreate, CloudFault::hold());
    registerAs("Aldo");
    ASSERT_TRUE(waitUntil([&] { return hooks().held() == 1; }));
    ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
    // A ranking that ends meanwhile does not unlock the registration.
    ASSERT_TRUE(press("Ranking"));
    ASSERT_TRUE(waitUntil([&] { return game.game().find<TempObject>()->common_list_up; }));
    game.game().find<SceneCotrol>()->deleteCommonList();  // as the list's close button does
    game.step();
    ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
    // Gives a request sent by mistake time to reach the server before the held one is let go.
    settle();
    hooks().releaseHeld();
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    settle();
    // The ranking stands second because it was answered while the create was held. One create for
    // three presses is the point of the test.
    EXPECT_EQ(scriptsSent(), (std::vector<std::string>{kCreate, kRanking, kUpdate, kDataSend}));
}

// The reply is canned, so each value can be followed from the text to its place in the list.
TEST_F(CloudFlowTest, TheRankingReplyFillsTheLiveStateAndOpensTheListInItsRankingMode) {
    openCloud();
    hooks().failNext(kRanking, CloudFault::reply("1,50,Aldo,3,12,900<BR>2,40,Bea,5,8,700<BR>EOF,7"));
    ASSERT_TRUE(press("Ranking1"));
    EXPECT_EQ(commentLine(), cloudComment(7));
    TempObject& live = *game.game().find<TempObject>();
    ASSERT_TRUE(waitUntil([&] { return live.common_list_up; }));
    // The reply is cut at EOF: the rows come first, closing <BR> included, and ",7" is the rest.
    // Without its comma that rest is the player's own rank, "7".
    EXPECT_EQ(live.rank_data, (std::vector<std::string>{"1,50,Aldo,3,12,900<BR>2,40,Bea,5,8,700<BR>", ",7"}));
    EXPECT_EQ(live.rank_data_under, "7");
    EXPECT_EQ(live.common_list_status_id, 22);
    EXPECT_EQ(game.scenes().back(), "CommonList");
    // The list shows both rows and the player's own rank.
    const std::string rows = "Canvas/InfoPanel/Scroll View/Content/Row";
    EXPECT_EQ(game.text(rows + "0/Text2"), "Aldo");
    EXPECT_EQ(game.text(rows + "0/Text4"), label(2, 169) + ":1");
    EXPECT_EQ(game.text(rows + "1/Text2"), "Bea");
    // The last field of a row goes to Text6: "2,40,Bea,5,8,700" gives 700. The third is the name
    // in Text2 and the first the rank in Text4.
    EXPECT_EQ(game.text(rows + "1/Text6"), label(2, 167) + ":700");
    EXPECT_EQ(game.text("Canvas/InfoPanel/CommonText"), label(2, 175) + ":7");
    ASSERT_EQ(scriptsSent(), std::vector<std::string>{kRanking});
    // The button Ranking1 asks for mode 1. A slot without an account may ask as well and sends the
    // id -1 with an empty password.
    EXPECT_EQ(field(hooks().requests()[0], "mode"), "1");
    EXPECT_EQ(field(hooks().requests()[0], "user_id"), "-1");
    EXPECT_EQ(field(hooks().requests()[0], "user_password"), "");
}

TEST_F(CloudFlowTest, TheServersOwnRankingListsTheRegisteredPlayer) {
    openCloud();
    registerAs("Aldo");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    ASSERT_TRUE(press("Ranking"));
    TempObject& live = *game.game().find<TempObject>();
    ASSERT_TRUE(waitUntil([&] { return live.common_list_up; }));
    ASSERT_FALSE(live.rank_data.empty());
    // rfind with position 0 matches only at the start of the text, so the fields after the name
    // are left open. The message prints the real row if the check fails.
    EXPECT_EQ(live.rank_data[0].rfind("1,1,Aldo,", 0), 0u) << live.rank_data[0];
    EXPECT_EQ(live.rank_data_under, "1");
}

// Uploads a slot, changes it, loads the upload back and uploads again. Values differ at each
// stage, so a mix of old and new content would be seen.
TEST_F(CloudFlowTest, ACloudCopyRoundTripsThroughThePreviewTheTwoYesPressesAndTheReload) {
    enterSlot();
    addMember(1, "Bea", 1, 7);
    addMember(2, "Cid", 2, 9);
    state().gold = 4321;
    state().crystal = 55;
    state().year = 2;
    state().month = 6;
    state().date = 14;
    open("Cloud");
    registerAs("Aldo");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    // The registration left the password empty. This save sets "secret1", which the download below
    // has to give.
    cloudSave("secret1");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    const int id = state().www_user_id;
    const std::string uploaded_bea = storedRecord(1);

    // The slot moves on (away from the screen, whose live members would be saved
    // over the records): less gold, a changed record, two more members, five in all.
    open("Departure");
    state().gold = 99;
    record(1).LEVEL = 30;
    addMember(3, "Dan", 3);
    addMember(4, "Eve", -1);
    // Gold, level and the new members exist only in memory until this call; storing them makes the
    // load really replace something.
    storeSlotAndRoster();
    open("Cloud");
    ASSERT_EQ(namedRecords().size(), 5u);

    download(std::to_string(id), "Aldo", "secret1");
    ASSERT_TRUE(waitForComment(fairy(13)));
    // The preview is built from the copy and not from the live slot: year 2, month 6, day 14 and
    // gold 4321, while the slot now holds 99.
    EXPECT_EQ(game.text("Canvas/PassInputPanel/Load_Cloud_YYYMMDD"), label(2, 179) + ":2年6月14日");
    EXPECT_EQ(game.text("Canvas/PassInputPanel/Load_Cloud_Cry"), label(3, 18) + ":55");
    EXPECT_EQ(game.text("Canvas/PassInputPanel/Load_Cloud_Gold"), label(3, 17) + ":4321");
    EXPECT_FALSE(shown("PassInputPanel/LoadCloudButton"));
    EXPECT_TRUE(game.logContains("x3:Success"));

    // The first Yes only asks.
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    EXPECT_EQ(commentLine(), fairy(17));
    EXPECT_EQ(state().gold, 99);
    // The second applies, tells the server, and the screen comes back afresh.
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    // Checked without a wait: the copy is applied during the press itself, before the server
    // answers the load update.
    EXPECT_EQ(state().gold, 4321);
    ASSERT_TRUE(waitForReload());
    EXPECT_EQ(commentLine(), fairy(15));
    EXPECT_EQ(scriptsSent().back(), kLoadUpdate);
    EXPECT_EQ(field(hooks().requests().back(), "user_id"), std::to_string(id));
    EXPECT_EQ(field(hooks().requests().back(), "user_name"), "Aldo");
    EXPECT_TRUE(game.logContains("POST:mode=4"));
    EXPECT_TRUE(game.logContains("save_data Load!"));
    // One line for each record in the copy: Aldo, Bea and Cid.
    EXPECT_EQ(logCount("chara_save_data Load!"), 3u);

    // The stored slot is the uploaded one, its records the three uploaded.
    EXPECT_EQ(namedRecords(), (std::vector<std::string>{"Aldo", "Bea", "Cid"}));
    EXPECT_EQ(storedRecord(1), uploaded_bea);
    // Dan was not in the copy, so his record has to be cleared and not merely left alone.
    EXPECT_EQ(storedRecord(3).find("Dan"), std::string::npos);
    EXPECT_EQ(state().save_id, 0);
    reenterSlot();
    EXPECT_EQ(state().gold, 4321);
    EXPECT_EQ(state().www_user_id, id);
    EXPECT_EQ(state().www_user_name, "Aldo");
    EXPECT_EQ(namedRecords(), (std::vector<std::string>{"Aldo", "Bea", "Cid"}));
    // 7 is the uploaded level; 30 was set after the upload and must be gone.
    EXPECT_EQ(record(1).LEVEL, 7);

    // The copy was used: a second download finds nothing.
    open("Cloud");
    download(std::to_string(id), "Aldo", "secret1");
    ASSERT_TRUE(waitForComment(fairy(14)));
    EXPECT_FALSE(shown("PassInputPanel/LoadYesButton"));
    // A cloud save uploads the loaded members and makes the copy loadable again.
    ASSERT_TRUE(press("CloudLoad"));  // the load panel closes first: it lies over the save panel
    const std::size_t before = hooks().requests().size();
    cloudSave("secret2");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    const std::vector<RecordedRequest> sent = hooks().requests();
    // An update and a data-send, with no create, because the loaded slot brought its account
    // along. So sent[before] is the update.
    ASSERT_EQ(sent.size(), before + 2);
    // Piece 0 is the slot state, so the record with id n is piece n + 1: Bea, id 1, is piece 2 and
    // Cid, id 2, is piece 3. Piece 4 was Dan's place and is empty now.
    const std::vector<std::string> pieces = splitSaveText(field(sent[before], "data"));
    EXPECT_NE(pieces[2].find("\"chara_name\":\"Bea\""), std::string::npos);
    EXPECT_NE(pieces[3].find("\"chara_name\":\"Cid\""), std::string::npos);
    EXPECT_TRUE(pieces[4].empty());
    EXPECT_EQ(field(sent[before], "user_password"), "secret2");
    download(std::to_string(id), "Aldo", "secret2");
    ASSERT_TRUE(waitForComment(fairy(13)));
    expectNoSecretLogged({cloud_test::kPassPhrase, "secret1", "secret2", "VivamGxie", "\"gold\":4321"});
}

// Two names meet here: the one typed on this visit and the one in the copy. A data-send reply
// takes over the typed name; the load update's reply must not, or Bea's slot would be called
// "Aldo".
TEST_F(CloudFlowTest, AfterALoadTheLoadUpdateReplyKeepsTheDownloadedName) {
    const Account bea = uploadAccount("Bea", "beapass", 600);
    openCloud();
    registerAs("Aldo");  // this visit's name is "Aldo"
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    download(std::to_string(bea.id), "Bea", "beapass");
    ASSERT_TRUE(waitForComment(fairy(13)));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    ASSERT_TRUE(waitForReload());
    EXPECT_EQ(commentLine(), fairy(15));
    EXPECT_EQ(scriptsSent().back(), kLoadUpdate);
    EXPECT_EQ(state().www_user_name, "Bea");
    EXPECT_EQ(state().www_user_id, bea.id);
    EXPECT_EQ(game.text("Canvas/Cloud_Name"), label(2, 171) + "Bea");
    EXPECT_TRUE(storedHas("\"www_user_name\":\"Bea\""));
}

// The copy keeps the default account id, -1, so there is no account to report the load for, and
// the download is the only request.
TEST_F(CloudFlowTest, ACopyOfASlotWithoutAnAccountIsAppliedWithoutALoadUpdate) {
    SlotState slot;
    slot.gold = 777;
    CharacterSave hero;
    hero.chara_name = "Zed";
    // The server has no such copy, so the reply is canned. It is armed for the download script and
    // waits there until that request comes.
    hooks().failNext(kDownload, CloudFault::reply(joinSaveText(slotStateJson(slot), {hero.toJson()})));
    openCloud();
    download("-1", "Zed", "whatever");
    ASSERT_TRUE(waitForComment(fairy(13)));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    // One step is enough, because no reply has to come in before the screen is loaded again.
    game.step();
    EXPECT_FALSE(shown("PassInputPanel"));  // loaded afresh at once
    EXPECT_EQ(commentLine(), fairy(15));
    settle();
    EXPECT_EQ(scriptsSent(), std::vector<std::string>{kDownload});
    EXPECT_EQ(state().gold, 777);
    EXPECT_EQ(namedRecords(), std::vector<std::string>{"Zed"});
}

// The store refuses the one commit that would apply the copy. Both the stored texts and the live
// state have to stay as they were.
TEST_F(CloudFlowTest, AFailedApplyCommitKeepsTheSlotAndSendsNoLoadUpdate) {
    const Account bea = uploadAccount("Bea", "beapass", 600);
    enterSlot();
    state().gold = 50;
    // Gold 50 must be in the store before the texts are noted; otherwise the comparison at the end
    // would be against a slot without it.
    storeSlotAndRoster();
    open("Cloud");
    const std::string slot_before = storedSlot();
    const std::string hero_before = storedRecord(0);
    download(std::to_string(bea.id), "Bea", "beapass");
    ASSERT_TRUE(waitForComment(fairy(13)));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    // Armed between the two presses, so that it meets the commit of the second Yes and no earlier
    // write.
    memoryStore().failNextFlush();
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    game.step();
    EXPECT_FALSE(shown("PassInputPanel"));
    EXPECT_EQ(commentLine(), fairySaveFailed(&state(), 0));
    settle();
    // The last request is still the download, so the server has not been told of a load that did
    // not happen.
    EXPECT_EQ(scriptsSent().back(), kDownload);
    EXPECT_EQ(storedSlot(), slot_before);
    EXPECT_EQ(storedRecord(0), hero_before);
    EXPECT_EQ(state().gold, 50);
    // The hero on screen is checked too: it must still be Aldo and not the Bea of the copy.
    EXPECT_EQ(member(0)->chara.chara_name, "Aldo");
}

// The slot is not entered again in between, so the panels have to follow the account that was
// gained during this visit.
TEST_F(CloudFlowTest, ARegistrationOnTheSameVisitOpensTheCloudSaveAndTheRegistrationButtonComesBack) {
    openCloud();
    ASSERT_TRUE(press("CloudSave"));
    // Without an account there is nothing to save to, so the panel opens without its button. The
    // next press closes it again.
    EXPECT_FALSE(shown("PassOutPanel/SaveCloudButton"));
    ASSERT_TRUE(press("CloudSave"));
    registerAs("Aldo");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    EXPECT_FALSE(shown("AddRankingPanel/AddRanking"));
    ASSERT_TRUE(press("AddRankingPanel/CloseButton"));
    // Opening the panel anew is what brings the button back; after the registration it stayed
    // hidden while the panel was open.
    ASSERT_TRUE(press("OpenAddRanking"));
    EXPECT_TRUE(shown("AddRankingPanel/AddRanking"));
    ASSERT_TRUE(press("OpenAddRanking"));
    ASSERT_TRUE(press("CloudSave"));
    EXPECT_EQ(commentLine(), cloudComment(18));
    EXPECT_TRUE(shown("PassOutPanel/Save_Cloud_PASS_Input"));
    EXPECT_TRUE(shown("PassOutPanel/SaveCloudButton"));
}

TEST_F(CloudFlowTest, CancelOrReopeningTheLoadPanelDropsThePreviewAndTheNextYesAsksAgain) {
    const Account bea = uploadAccount("Bea", "beapass", 600);
    openCloud();
    // The lambda returns the result instead of asserting, because a fatal GoogleTest assertion
    // cannot be used in a function that returns a value.
    const auto previewed = [&] {
        download(std::to_string(bea.id), "Bea", "beapass");
        return waitForComment(fairy(13));
    };
    ASSERT_TRUE(previewed());
    // No closes the panel, and the comment line goes back to the two-part text of group 9.
    ASSERT_TRUE(press("PassInputPanel/LoadNoButton"));
    EXPECT_FALSE(shown("PassInputPanel"));
    EXPECT_EQ(commentLine(), comment(9, 0) + comment(9, 1));

    ASSERT_TRUE(previewed());
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    EXPECT_EQ(commentLine(), fairy(17));
    // The first press closes the panel, the second opens it. That must drop the preview and also
    // the Yes already given.
    ASSERT_TRUE(press("CloudLoad"));
    ASSERT_TRUE(press("CloudLoad"));
    for (const char* emptied : {"Load_Cloud_ID_Input", "Load_Cloud_Name_Input", "Load_Cloud_PASS_Input",
                                "Load_Cloud_YYYMMDD", "Load_Cloud_Cry", "Load_Cloud_Gold"}) {
        EXPECT_EQ(game.text(std::string("Canvas/PassInputPanel/") + emptied), "") << emptied;
    }
    EXPECT_FALSE(shown("PassInputPanel/LoadYesButton"));
    EXPECT_TRUE(shown("PassInputPanel/LoadCloudButton"));
    ASSERT_TRUE(previewed());
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    // If the earlier Yes still counted, this press would be the second and apply the copy, and
    // gold would become 600 instead of staying 0.
    EXPECT_EQ(commentLine(), fairy(17));
    EXPECT_EQ(state().gold, 0);
}

}  // namespace
