/*
 * Runs the cloud screen against a local server that is told to spoil a chosen request, then checks
 * what the player sees and what the slot still holds. A case usually arms one fault for a script
 * with failNext, presses the screen's buttons, waits for the expected remark, and compares stored
 * texts, live state and request counts with values noted earlier. The fault has to be armed before
 * the press that sends the request. A second press of the same button then shows that the failure
 * left no lock behind.
 */
#include "tests/online/CloudScreenFixture.h"

#include "core/TempObject.h"

namespace {

// A server that fails: every case ends with its message on an unlocked
// screen, where the next press sends, and nothing of the slot's stored
// texts changed; nothing secret reaches either log.
class CloudFaultTest : public CloudScreenTest {
protected:
    // The base fixture goes first; freshServer then gives the test a server on its own database
    // file.
    void SetUp() override {
        CloudScreenTest::SetUp();
        freshServer();
    }
    // A server with an empty database of its own.
    void freshServer() {
        // The old server is dropped before the settings name another file. With servers_ raised
        // first, SetUp uses cloud1.sqlite3 and the first table case cloud2.sqlite3, so an account
        // name taken in one case is free again in the next.
        server.reset();
        settings_.database = folder_.path() / ("cloud" + std::to_string(++servers_) + ".sqlite3");
        startServer().testHooks().recordRequests(true);
    }
    // A new slot 1 entered afresh, its records stored, on the cloud screen.
    void freshScreen() {
        // Only the game side starts over here. The server keeps its accounts, which the download
        // cases rely on: they upload an account, call this, and then fetch that account's copy.
        restart();
        enterSlot();
        open("Cloud");
    }
    // Tests note this count before a press and wait for it to grow, which proves that the press
    // reached the server.
    int handled() { return hooks().handled(); }
    std::string lastScript() {
        // With nothing sent yet the result is an empty string, so a wait that compares it with a
        // script name simply goes on instead of calling back() on an empty vector.
        const std::vector<std::string> scripts = scriptsSent();
        return scripts.empty() ? std::string() : scripts.back();
    }
    // The slot as the store holds it: its state and the hero's record.
    std::string storedTexts() { return storedSlot() + "|" + storedRecord(0) + "|" + storedRecord(1); }

    // A copy for account `id` as a server would hand it back.
    static std::string copyFor(int id, float version = DataConst::float_ver, int hero_id = 0) {
        // The defaults give a copy fit to load, and each argument spoils one property: copyFor(id,
        // 0.33f) is too new, copyFor(id + 1) belongs to another account. The gold of 321 and the
        // name "Secretia" are there to be noticed if the copy is applied or logged.
        SlotState slot;
        slot.www_user_id = id;
        slot.float_ver = version;
        slot.gold = 321;
        CharacterSave hero;
        hero.player_id = hero_id;
        hero.chara_name = "Secretia";
        return joinSaveText(slotStateJson(slot), {hero.toJson()});
    }

    // Besides the pass phrase and the passwords, the list holds the hero's name from copyFor and
    // the separator's marker, so a save text written to a log is caught even if no password is in
    // it.
    static inline const std::vector<std::string> kSecrets = {cloud_test::kPassPhrase, "secret1", "beapass",
                                                             "Secretia", "VivamGxie"};
    // GoogleTest builds a new fixture object for each test, so the numbering starts again at 1 in
    // each of them.
    int servers_ = 0;
};

// One row of the account table. The script has two uses: it selects the request to spoil, and it
// tells the test how far the chain create, update, data-send may get.
struct AccountFault {
    const char* what;
    std::string script;  // the request that fails
    CloudFault fault;
    // 2 goes with a reply that starts or ends with the ERROR mark, 5 with the other failures.
    int comment;  // of group 24, plain
};

// The three requests form a chain, so a fault in a later one means that the earlier ones
// succeeded. This is why some checks below depend on the script.
TEST_F(CloudFaultTest, AFailedAccountRequestShowsItsMessageStoresNothingAndUnlocks) {
    // Two rows sit on an edge. 2147483648 is one more than the largest 32-bit int, so it must
    // count as unreadable and not wrap to a negative id. The error page has the body "OK" with
    // status 500, so the status must decide and not the text.
    const AccountFault cases[] = {
        {"create, empty reply", kCreate, CloudFault::reply(""), 5},
        {"create, connection closed", kCreate, CloudFault::close(), 5},
        {"create, EOF", kCreate, CloudFault::reply("EOF"), 5},
        {"create, name in use", kCreate, CloudFault::reply("ERROR: taken"), 2},
        {"create, name in use at the end", kCreate, CloudFault::reply("that name ERROR!"), 2},
        {"create, not a number", kCreate, CloudFault::reply("abc"), 5},
        {"create, a negative id", kCreate, CloudFault::reply("-3"), 5},
        {"create, an id past the int range", kCreate, CloudFault::reply("2147483648"), 5},
        {"update, empty reply", kUpdate, CloudFault::reply(""), 5},
        {"update, connection closed", kUpdate, CloudFault::close(), 5},
        {"update, EOF", kUpdate, CloudFault::reply("EOF"), 5},
        {"update, name in use", kUpdate, CloudFault::reply("ERROR"), 2},
        {"update, name in use at the end", kUpdate, CloudFault::reply("x ERROR!"), 2},
        {"update, an error page", kUpdate, CloudFault::reply("OK", 500), 5},
        {"data-send, empty reply", kDataSend, CloudFault::reply(""), 5},
        {"data-send, connection closed", kDataSend, CloudFault::close(), 5},
        {"data-send, EOF", kDataSend, CloudFault::reply("EOF"), 5},
    };
    for (const AccountFault& c : cases) {
        SCOPED_TRACE(c.what);
        freshServer();
        freshScreen();
        // The update and the data-send go out on a slot that already has its account.
        if (c.script != kCreate) {
            // Giving the slot an id other than -1 makes the press start with the update instead of
            // a create. It is saved at once so that the stored texts compared later already
            // contain the account.
            const Account account = uploadAccount("Aldo", "", 10);
            state().www_user_id = account.id;
            state().www_user_name = "Aldo";
            ASSERT_TRUE(game.game().find<DataSave>()->Save());
        }
        hooks().failNext(c.script, c.fault);
        const int before = handled();
        registerAs("Aldo");
        // Taken once the press is done, so the comparison covers only what the failing request
        // changes afterwards.
        const std::string stored = storedTexts();
        const int password_before = static_cast<int>(state().www_user_password.size());
        // In a data-send row the update goes out first, so the wait is for the script that fails
        // and not for the first request seen.
        ASSERT_TRUE(waitUntil([&] { return lastScript() == c.script && hooks().held() == 0; }));
        settle();
        EXPECT_EQ(commentLine(), cloudComment(c.comment));
        // Nothing was sent after the failed request: no re-sent create, no data-send.
        EXPECT_EQ(lastScript(), c.script);
        // A data-send row is left out because the update before it succeeded, and the reply to a
        // good update saves the slot.
        if (c.script != kDataSend) {
            EXPECT_EQ(storedTexts(), stored);
        }
        // Comparing lengths means that a failed check prints two numbers and not the password.
        EXPECT_EQ(static_cast<int>(state().www_user_password.size()), password_before);
        if (c.script == kCreate) {
            // -1 is the id of a slot without an account, so an unreadable id must not replace it.
            EXPECT_EQ(state().www_user_id, -1);
        }
        // Unlocked: the next press sends at once (after a good update the button
        // shows again when the panel is opened again).
        const int sent = handled();
        EXPECT_GT(sent, before);
        // OpenAddRanking is a toggle: the first press closes the panel, the second opens it with
        // the button shown again.
        if (!shown("AddRankingPanel/AddRanking")) {
            ASSERT_TRUE(press("OpenAddRanking"));
            ASSERT_TRUE(press("OpenAddRanking"));
        }
        ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
        EXPECT_TRUE(waitUntil([&] { return handled() > sent; }));
        settle();
        expectNoSecretLogged(kSecrets);
    }
}

// The account is registered in full first, so the cloud save begins with an update.
TEST_F(CloudFaultTest, AnErrorPageForAnUpdateKeepsNoPasswordAndSendsNoData) {
    freshScreen();
    registerAs("Aldo");
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    hooks().failNext(kUpdate, CloudFault::reply("OK", 500));
    const std::size_t before = hooks().requests().size();
    cloudSave("secret1");
    ASSERT_TRUE(waitForComment(cloudComment(5)));
    settle();
    // One request more is the update alone; a data-send would make it two.
    EXPECT_EQ(hooks().requests().size(), before + 1);
    // The password typed was "secret1". It may enter the slot only with a good update reply, as
    // the next test shows.
    EXPECT_EQ(state().www_user_password, "");
    expectNoSecretLogged(kSecrets);
}

// Update and data-send are both held, which lets the test stop between the steps of one save and
// look at the slot after each reply. The ranking fails while the first is still waiting.
TEST_F(CloudFaultTest, ARankingThatFailsWhileAnUpdateIsOnItsWayKeepsTheNameButTheSlotIsSaved) {
    freshScreen();
    const Account account = uploadAccount("Aldo", "", 10);
    state().www_user_id = account.id;
    state().www_user_name = "Aldo";
    ASSERT_TRUE(game.game().find<DataSave>()->Save());
    ASSERT_TRUE(press("OpenAddRanking"));
    // The typed name differs from the slot's "Aldo", so the moment it is taken over can be seen.
    ASSERT_TRUE(type("AddRankingPanel/WWWUserName", "Rell"));
    hooks().failNext(kUpdate, CloudFault::hold());
    hooks().failNext(kDataSend, CloudFault::hold());
    hooks().failNext(kRanking, CloudFault::reply(""));
    cloudSave("secret1");
    ASSERT_TRUE(waitUntil([&] { return hooks().held() == 1; }));
    ASSERT_TRUE(press("Ranking"));
    ASSERT_TRUE(waitForComment(cloudComment(5)));

    // The update's reply: the name is not taken over, but the slot is saved
    // with what the request set (the hero's level sent along with it).
    ASSERT_FALSE(storedHas("\"www_user_level\":" + std::to_string(record(0).LEVEL)));
    // Noted before the release, so the reply must account for exactly one commit. The assertion
    // above makes sure the level was not in the store already.
    const int flushes = memoryStore().flushCount();
    hooks().releaseHeld();
    // The screen stays at this remark because the data-send is held; without that hold it could
    // move on to remark 4 before the checks below.
    ASSERT_TRUE(waitForComment(cloudComment(3)));
    EXPECT_EQ(state().www_user_name, "Aldo");
    EXPECT_EQ(state().www_user_password, "secret1");
    EXPECT_EQ(memoryStore().flushCount(), flushes + 1);
    EXPECT_TRUE(storedHas("\"www_user_level\":" + std::to_string(record(0).LEVEL)));
    EXPECT_TRUE(storedHas("\"www_user_name\":\"Aldo\""));
    EXPECT_TRUE(shown("PassOutPanel/SaveCloudButton"));

    // The data-send went out afresh; its reply takes the name over.
    ASSERT_TRUE(waitUntil([&] { return hooks().held() == 1; }));
    EXPECT_EQ(lastScript(), kDataSend);
    hooks().releaseHeld();
    ASSERT_TRUE(waitForComment(cloudComment(4)));
    EXPECT_EQ(state().www_user_name, "Rell");
    EXPECT_TRUE(storedHas("\"www_user_name\":\"Rell\""));
    expectNoSecretLogged(kSecrets);
}

// No remark number is needed, since each ranking fault ends with the same one, 5.
struct RankingFault {
    const char* what;
    CloudFault fault;
};

// A readable reply is made of rows closed by <BR>, then EOF, a comma and the player's own rank.
// The rows of the table take away one part at a time; the last is complete but comes with status
// 503.
TEST_F(CloudFaultTest, ARankingThatCannotBeReadOpensNoList) {
    const RankingFault cases[] = {
        {"empty reply", CloudFault::reply("")},
        {"connection closed", CloudFault::close()},
        {"EOF", CloudFault::reply("EOF")},
        {"no EOF", CloudFault::reply("1,5,Aldo,1,2,30<BR>")},
        {"no own rank", CloudFault::reply("1,5,Aldo,1,2,30<BR>EOF")},
        {"an error page", CloudFault::reply("1,5,Aldo,1,2,30<BR>EOF,1", 503)},
    };
    for (const RankingFault& c : cases) {
        SCOPED_TRACE(c.what);
        freshScreen();
        hooks().failNext(kRanking, c.fault);
        const int before = handled();
        ASSERT_TRUE(press("Ranking"));
        ASSERT_TRUE(waitForComment(cloudComment(5)));
        EXPECT_FALSE(game.game().find<TempObject>()->common_list_up);
        EXPECT_EQ(game.scenes(), std::vector<std::string>{"Cloud"});
        ASSERT_TRUE(press("Ranking"));
        // The failed request accounts for before + 1, so only a second one satisfies the wait.
        EXPECT_TRUE(waitUntil([&] { return handled() > before + 1; }));
    }
}

// The fault is a function because the table is built before any account exists; a row receives the
// id once its case has uploaded Bea.
struct DownloadFault {
    const char* what;
    // The reply the server gives instead of the copy (for the account's id),
    // or nothing for a fault of another kind.
    std::function<CloudFault(int id)> fault;
    // 5 means no usable answer, 14 an answer that is no copy for this account, 12 a save text
    // whose content fails the checks, 22 a copy from a newer version.
    int comment;           // the fairy's remark of group 24
    const char* log_line;  // a line the download writes, or ""
};

TEST_F(CloudFaultTest, ADownloadThatCannotBeAppliedIsNeverOfferedAndMakesNoCommit) {
    // The body is captured by value because the returned function is called later, when the
    // argument of this lambda is gone.
    const auto reply = [](std::string body) { return [body](int) { return CloudFault::reply(body); }; };
    const std::string separator = DataConst::CharaDataKey;
    // Roster ids run from 0 to 9, so 12 lies outside. A copy whose one record has id 3 is refused
    // as well, because the hero's record, id 0, is missing.
    const DownloadFault cases[] = {
        {"empty reply", reply(""), 5, "NetWorkError:"},
        {"connection closed", [](int) { return CloudFault::close(); }, 5, "NetWorkError:"},
        {"EOF", reply("EOF"), 14, "NonHitError:EOF"},
        {"not a save text", reply("<html>busy</html>"), 14, "NonHitError:<html>busy</html>"},
        {"piece 0 cut short", reply("{\"data_json\":\"\",\"gold\":" + separator), 12, "x4:AnotherError"},
        {"an empty object", reply("{}"), 12, "x4:AnotherError"},
        {"a record with roster id 12", [](int id) { return CloudFault::reply(copyFor(id, 0.32f, 12)); }, 12,
         "x4:AnotherError"},
        {"no hero's record", [](int id) { return CloudFault::reply(copyFor(id, 0.32f, 3)); }, 12,
         "x4:AnotherError"},
        {"a newer version", [](int id) { return CloudFault::reply(copyFor(id, 0.33f)); }, 22,
         "x2:VersionError:"},
        {"another account's copy", [](int id) { return CloudFault::reply(copyFor(id + 1)); }, 14,
         "NonHitError:a copy of another account"},
    };
    for (const DownloadFault& c : cases) {
        SCOPED_TRACE(c.what);
        freshServer();
        const Account bea = uploadAccount("Bea", "beapass", 600);
        freshScreen();
        hooks().failNext(kDownload, c.fault(bea.id));
        const std::string stored = storedTexts();
        download(std::to_string(bea.id), "Bea", "beapass");
        // Looking at a copy must not write, so the count of commits has to stay the same until the
        // remark appears and after it.
        const int flushes = memoryStore().flushCount();
        ASSERT_TRUE(waitForComment(fairy(c.comment)));
        settle(10);
        EXPECT_TRUE(game.logContains(c.log_line));
        EXPECT_FALSE(shown("PassInputPanel/LoadYesButton"));
        EXPECT_FALSE(shown("PassInputPanel/LoadNoButton"));
        EXPECT_TRUE(shown("PassInputPanel/LoadCloudButton"));
        EXPECT_EQ(memoryStore().flushCount(), flushes);
        EXPECT_EQ(storedTexts(), stored);
        // The spoiled copies from copyFor hold 321 and Bea's own holds 600, so 0 shows that
        // neither was applied.
        EXPECT_EQ(state().gold, 0);
        // The load button sends again; the sound copy is offered this time.
        ASSERT_TRUE(press("PassInputPanel/LoadCloudButton"));
        ASSERT_TRUE(waitForComment(fairy(13)));
        EXPECT_TRUE(shown("PassInputPanel/LoadYesButton"));
        expectNoSecretLogged(kSecrets);
    }
}

// Game time is moved by hand up to the limit and just over it, while the server still holds the
// request.
TEST_F(CloudFaultTest, ARequestHeldPastFifteenSecondsTimesOutAndItsLateReplyChangesNothing) {
    // The registration.
    freshScreen();
    hooks().failNext(kCreate, CloudFault::hold());
    registerAs("Aldo");
    const double sent_at = game.game().unscaledTime();
    ASSERT_TRUE(waitUntil([&] { return hooks().held() == 1; }));
    // The wait above used some game time, which is taken off here. If it took 0.5 s, the advance
    // is 14.3 s and the request is 14.8 s old; the 0.3 s that follow bring it to 15.1 s, past the
    // limit.
    game.advance(static_cast<float>(14.8 - (game.game().unscaledTime() - sent_at)));
    EXPECT_EQ(commentLine(), cloudComment(21));
    game.advance(0.3f);
    EXPECT_EQ(commentLine(), cloudComment(5));
    EXPECT_EQ(logCount("TimeOut"), 1u);
    hooks().releaseHeld();
    settle();
    EXPECT_EQ(state().www_user_id, -1);
    // The late reply carries a usable id, yet no update may follow it.
    EXPECT_EQ(scriptsSent(), std::vector<std::string>{kCreate});
    EXPECT_EQ(commentLine(), cloudComment(5));
    // Unlocked: the next press sends (the late create took the name meanwhile).
    ASSERT_TRUE(press("AddRankingPanel/AddRanking"));
    ASSERT_TRUE(waitForComment(cloudComment(2)));

    // The download.
    const Account bea = uploadAccount("Bea", "beapass", 600);
    freshScreen();
    hooks().failNext(kDownload, CloudFault::hold());
    download(std::to_string(bea.id), "Bea", "beapass");
    ASSERT_TRUE(waitUntil([&] { return hooks().held() == 1; }));
    EXPECT_EQ(commentLine(), fairy(11));  // asked for, while the server holds it
    // 15.1 s is over the limit by itself, however long the wait for the hold took.
    game.advance(15.1f);
    EXPECT_EQ(commentLine(), fairy(5));
    hooks().releaseHeld();
    settle();
    EXPECT_EQ(commentLine(), fairy(5));
    EXPECT_FALSE(shown("PassInputPanel/LoadYesButton"));
    ASSERT_TRUE(press("PassInputPanel/LoadCloudButton"));
    ASSERT_TRUE(waitForComment(fairy(13)));
    expectNoSecretLogged(kSecrets);
}

// The same refusal shows differently by request: remark 5 for the registration and the ranking, 14
// for the download, as in the tables above.
TEST_F(CloudFaultTest, AWrongPassPhraseGetsTheServersEof) {
    const Account bea = uploadAccount("Bea", "beapass", 600);
    freshScreen();
    // The new settings carry the server's address too, so that requests still arrive and only the
    // pass phrase is wrong.
    engine::DeploymentSettings wrong;
    wrong.set("server_angou", "wrongphrase0123456789abc");
    wrong.set("server_name", "http://127.0.0.1:" + std::to_string(server->port()) + "/php/");
    game.setDeploymentSettings(std::move(wrong));
    registerAs("Aldo");
    ASSERT_TRUE(waitForComment(cloudComment(5)));
    EXPECT_EQ(state().www_user_id, -1);
    download(std::to_string(bea.id), "Bea", "beapass");
    ASSERT_TRUE(waitForComment(fairy(14)));
    ASSERT_TRUE(press("Ranking"));
    ASSERT_TRUE(waitForComment(cloudComment(5)));
    // kSecrets does not contain the wrong phrase, so this test brings its own list.
    expectNoSecretLogged({"wrongphrase0123456789abc", cloud_test::kPassPhrase, "beapass"});
}

// The copy is applied before the server is told about it, so losing that last request must not
// undo the load: gold is Bea's 600 and the name is hers.
TEST_F(CloudFaultTest, AFailedLoadUpdateStillLoadsTheScreenAfresh) {
    const Account bea = uploadAccount("Bea", "beapass", 600);
    freshScreen();
    hooks().failNext(kLoadUpdate, CloudFault::close());
    download(std::to_string(bea.id), "Bea", "beapass");
    ASSERT_TRUE(waitForComment(fairy(13)));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    ASSERT_TRUE(press("PassInputPanel/LoadYesButton"));
    ASSERT_TRUE(waitUntil([&] { return !shown("PassInputPanel"); }));
    EXPECT_EQ(commentLine(), fairy(15));
    EXPECT_EQ(state().gold, 600);
    EXPECT_EQ(state().www_user_name, "Bea");
}

}  // namespace
