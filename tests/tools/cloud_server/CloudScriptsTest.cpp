/*
 * Feeds the cloud scripts with forms built by the game's own request builders and checks the
 * replies, either as text or through the game's reply readers. The fixture keeps one store, the
 * scripts that work on it and a clock that stands still until a test moves it. A typical test
 * registers accounts, sends further requests as one client or several, and compares what comes
 * back. Limits have to be set before open() is called again, because open() builds the scripts
 * from them.
 */
#include "tools/cloud_server/CloudScripts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tools/cloud_server/CloudServerFixture.h"
#include "tools/cloud_server/CloudStore.h"

namespace {

using cloud_test::asFields;
using cloud_test::kPassPhrase;
using cloud_test::upload;

// The six scripts over a store in a temporary file, with no HTTP around them.
class CloudScriptsTest : public ::testing::Test {
protected:
    // The pass phrase has to be in the game's settings before a request is built, since the
    // builders put it into the form. A form with another phrase gets EOF from the scripts,
    // whatever else it holds.
    void SetUp() override {
        cloud_test::useTestPassPhrase(game);
        open();
    }

    // The scripts work on a reference to the store, so they are dropped before it, and the old
    // store is gone before the same file is opened again. The return type is void because
    // ASSERT_TRUE can only be used in a function that returns nothing.
    void open() {
        scripts.reset();
        store.reset();
        std::string why;
        store = CloudStore::open(folder.path() / "cloud.sqlite3", &why);
        ASSERT_TRUE(store) << why;
        // The clock handed over reads the member `now` at each call, so adding to `now` lets a
        // back-off run out without any real waiting.
        scripts =
            std::make_unique<CloudScripts>(*store, kPassPhrase, kIterations, limits, [this] { return now; });
    }

    std::string answer(const CloudRequest& request, const std::string& client = "") {
        return answer(request.script, asFields(request.fields), client);
    }
    std::string answer(const std::string& script, const CloudFields& fields, const std::string& client = "") {
        const std::optional<CloudAnswer> reply = scripts->handle(script, fields, client);
        // An empty optional means that no script has this name. The marker keeps that case apart
        // from an empty body, which is what a 429 answer has.
        return reply ? reply->body : "<no script>";
    }
    // Keeps the status, outcome, refused flag and waiting time that answer() drops. An unknown
    // script gives a default CloudAnswer here instead of a marker.
    CloudAnswer full(const CloudRequest& request, const std::string& client) {
        return scripts->handle(request.script, asFields(request.fields), client).value_or(CloudAnswer{});
    }

    // The id -1 asks for a new account, and the reply then carries its id. EXPECT is used because
    // the function must return a value; the raw reply is printed when it was not accepted.
    int create(const CloudAccountUpload& account) {
        const std::string reply = answer(cloudAccountRequest(account, -1));
        const PostReply read = readPostReply(reply, CloudPostMode::Create);
        EXPECT_EQ(read.outcome, PostOutcome::Accepted) << reply;
        return read.user_id;
    }
    // A first registration (create, update, data-send); the new id.
    int registerAccount(const CloudAccountUpload& account) {
        const int id = create(account);
        const CloudRequest update = cloudAccountRequest(account, id);
        EXPECT_EQ(answer(update), "OK");
        EXPECT_EQ(answer(cloudDataSendRequest(update)), "OK");
        return id;
    }
    // Mode 0 ranks by `point` and mode 1 by `point1`. Without an id the request is for the list
    // alone, and the rank after EOF is 0.
    std::string ranking(int mode, int id = -1) { return answer(cloudRankingRequest("", id, mode)); }
    std::string download(int id, const std::string& name, const std::string& password,
                         const std::string& client = "") {
        return answer(cloudDownloadRequest(std::to_string(id), name, password), client);
    }

    // Few rounds keep the tests quick. The value also serves as the yardstick for the test that
    // counts the rounds spent on each request.
    static constexpr int kIterations = 1000;
    engine::testing::TestGame game;
    CloudServerLimits limits;
    FailureLimiter::Clock::time_point now{};  // moved on by the tests alone
    // Members are destroyed in reverse order: first the scripts, then the store with its open
    // file, and only then the folder is removed.
    cloud_test::Folder folder;
    std::unique_ptr<CloudStore> store;
    std::unique_ptr<CloudScripts> scripts;
};

TEST_F(CloudScriptsTest, AFirstRegistrationMakesARandomIdFromOneAndARankingEntry) {
    const int first = registerAccount(upload("Hero", 900, 12));
    const int second = registerAccount(upload("Mage", 500, 40));
    EXPECT_GE(first, 1);
    EXPECT_GE(second, 1);
    EXPECT_NE(first, second);
    EXPECT_NE(second, first + 1);  // drawn at random, not counted up (a 1 in 2^31 chance of a false alarm)
    // A row reads rank, level, name, job, `point1`, `point`; level 10 and job 2 come from
    // upload(). The number after EOF is the asker's own rank, here 1 because Hero's 900 points
    // beat Mage's 500.
    EXPECT_EQ(ranking(0, first), "1,10,Hero,2,12,900<BR>2,10,Mage,2,40,500<BR>EOF,1");
    const std::optional<RankingReply> read = readRankingReply(ranking(1, first));
    ASSERT_TRUE(read);
    // By `point1` the order turns round: Mage's 40 beats Hero's 12, so the same asker is now
    // second. The reader splits this rank from the rows, which is why pieces[0] has no EOF.
    EXPECT_EQ(read->own_rank, "2");
    EXPECT_EQ(read->pieces[0], "1,10,Mage,2,40,500<BR>2,10,Hero,2,12,900<BR>");
}

TEST_F(CloudScriptsTest, ATakenNameOrARefusedOneGetsError) {
    const int hero = registerAccount(upload("Hero", 1, 1));
    const int mage = registerAccount(upload("Mage", 1, 1));
    // An id of -1 creates and a real id updates; both ways of getting a name have to respect the
    // one who holds it.
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 1, 1), -1)), "ERROR");
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 1, 1), mage)), "ERROR");  // held by another id
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 5, 1), hero)), "OK");     // its own name
    EXPECT_EQ(answer(cloudAccountRequest(upload("Sage", 5, 1), hero)), "OK");     // renamed
    // A successful create answers with a random id, so the test can only say what the reply must
    // not be.
    EXPECT_NE(answer(cloudAccountRequest(upload("Hero", 1, 1), -1)), "ERROR");    // free again

    std::string long_kana;
    for (int i = 0; i < 32; ++i) long_kana += "あ";
    // Commas, <BR> and EOF would break up the ranking text if a name held them. The others are
    // blanks, control characters, bytes that are not whole UTF-8 characters, and names of 33
    // characters, in Latin letters and in kana.
    for (const std::string& name :
         {std::string(""), std::string("A B"), std::string("A,B"), std::string("A<BR>"), std::string("xEOF"),
          std::string("A\nB"), std::string("\x7F"), std::string("\xC2\x85"), std::string("\xFF"),
          std::string("\xE3\x81"), std::string(33, 'x'), long_kana + "あ"}) {
        EXPECT_EQ(answer(cloudAccountRequest(upload(name, 1, 1), -1)), "ERROR") << name;
        // The same name is tried as a rename too, so that an existing account cannot take a name
        // that a new one is refused.
        EXPECT_EQ(answer(cloudAccountRequest(upload(name, 1, 1), hero)), "ERROR") << name;
    }
    // A name as long as the game's field allows, in kana, and 32 characters of anything.
    EXPECT_NE(answer(cloudAccountRequest(upload("ゆうしゃゆうしゃゆうしゃゆうしゃ", 1, 1), -1)), "ERROR");
    // Each kana takes three bytes in UTF-8, so this name has 32 characters in 96 bytes. It passes
    // while 33 plain letters fail, which shows that the limit counts characters and not bytes.
    EXPECT_NE(answer(cloudAccountRequest(upload(long_kana, 1, 1), -1)), "ERROR");
    EXPECT_NE(answer(cloudAccountRequest(upload(std::string(32, 'y'), 1, 1), -1)), "ERROR");
}

TEST_F(CloudScriptsTest, AnUnknownIdGetsEofAndAskingForARankingWithoutOneGivesRankZero) {
    registerAccount(upload("Hero", 1, 1));
    EXPECT_EQ(answer(cloudAccountRequest(upload("Nobody", 1, 1), 12345)), "EOF");
    EXPECT_EQ(answer(cloudAccountRequest(upload("Nobody xx", 1, 1), 12345)), "EOF");  // the id comes first
    EXPECT_EQ(answer(cloudDataSendRequest(cloudAccountRequest(upload("Nobody", 1, 1), 12345))), "EOF");
    EXPECT_EQ(answer(cloudLoadUpdateRequest("Nobody", 12345)), "EOF");
    EXPECT_EQ(download(12345, "Nobody", "password"), "EOF");
    // The ranking differs from the other scripts here: an asker without a known id still gets all
    // the rows, and only the rank after EOF drops to 0.
    EXPECT_EQ(ranking(0, -1), "1,10,Hero,2,1,1<BR>EOF,0");
    EXPECT_EQ(ranking(0, 12345), "1,10,Hero,2,1,1<BR>EOF,0");
    // Created but never sent: no ranking entry yet.
    const int quiet = create(upload("Quiet", 99, 99));
    EXPECT_EQ(ranking(0, quiet), "1,10,Hero,2,1,1<BR>EOF,0");
}

TEST_F(CloudScriptsTest, AWrongPassPhraseMissingFieldOrMalformedNumberGetsEofAndStoresNothing) {
    const CloudRequest create_form = cloudAccountRequest(upload("Hero", 1, 1), -1);
    CloudFields fields = asFields(create_form.fields);
    // The changes below reach the phrase as element 0, so the test stops here if the form begins
    // with another field.
    ASSERT_EQ(fields[0].first, "pass");

    CloudFields wrong = fields;
    // One character too many, then only the first ten, then none: a comparison that stopped at the
    // shorter of the two texts would let some of these through.
    wrong[0].second = kPassPhrase + "x";
    EXPECT_EQ(answer(create_form.script, wrong), "EOF");
    wrong[0].second = kPassPhrase.substr(0, 10);
    EXPECT_EQ(answer(create_form.script, wrong), "EOF");
    wrong[0].second = "";
    EXPECT_EQ(answer(create_form.script, wrong), "EOF");
    EXPECT_EQ(answer(create_form.script, CloudFields(fields.begin() + 1, fields.end())), "EOF");
    // Takes one field out at a time and leaves the rest valid, so an EOF can only come from the
    // missing one.
    for (const char* name : {"point", "point1", "data_user_level", "data_job_id", "user_name"}) {
        CloudFields missing;
        for (const auto& field : fields) {
            if (field.first != name) missing.push_back(field);
        }
        EXPECT_EQ(answer(create_form.script, missing), "EOF") << name;
    }
    // Trailing letters, an empty text, a fraction, and a number beyond the 2147483647 of a 32-bit
    // int. None may be cut down to a number that happens to fit.
    for (const char* number : {"12a", "", "1.5", "99999999999"}) {
        CloudFields bad = fields;
        for (auto& field : bad) {
            if (field.first == "point") field.second = number;
        }
        EXPECT_EQ(answer(create_form.script, bad), "EOF") << number;
    }
    // An account enters the ranking only when its data is sent, so an empty list does not yet
    // prove that nothing was stored. The create that follows does, since a stored Hero would make
    // it answer ERROR.
    EXPECT_EQ(ranking(0), "EOF,0");
    EXPECT_NE(answer(create_form), "ERROR");  // the name was never taken

    // The form is complete and has the right phrase; only the mode is one that the ranking does
    // not have.
    CloudFields other_mode = asFields(cloudRankingRequest("", -1, 2).fields);
    EXPECT_EQ(answer("dh2GetRankData.php", other_mode), "EOF");
    EXPECT_EQ(answer("dh2Other.php", fields), "<no script>");
    // The phrase is checked by these scripts as well, not only by the create. They too carry it as
    // the first field.
    for (const CloudRequest& request : {cloudRankingRequest("", -1, 0), cloudDownloadRequest("1", "a", "b"),
                                        cloudLoadUpdateRequest("a", 1)}) {
        CloudFields no_pass = asFields(request.fields);
        no_pass[0].second = "wrong";
        EXPECT_EQ(answer(request.script, no_pass), "EOF") << request.script;
    }
}

TEST_F(CloudScriptsTest, ADownloadNeedsTheIdTheNameThePasswordAndACopyNotYetUsed) {
    const int id = registerAccount(upload("Hero", 1, 1));
    EXPECT_EQ(download(id, "Hero", ""), "EOF");  // registered without a password: no copy

    const std::string text = cloud_test::saveText("Hero", 4321);
    const CloudRequest save = cloudAccountRequest(upload("Hero", 1, 1, "secret1", text), id);
    EXPECT_EQ(answer(save), "OK");
    EXPECT_EQ(download(id, "Hero", "secret1"), text);  // verbatim, separators and all
    EXPECT_EQ(download(id, "Hero", "secret2"), "EOF");
    EXPECT_EQ(download(id, "Hero", ""), "EOF");
    // The name is compared with its case, and a right password does not help with another id or
    // with an id that is not a plain number.
    EXPECT_EQ(download(id, "hero", "secret1"), "EOF");
    EXPECT_EQ(download(id + 1, "Hero", "secret1"), "EOF");
    EXPECT_EQ(answer(cloudDownloadRequest("x" + std::to_string(id), "Hero", "secret1")), "EOF");

    // A registration without a password leaves the copy as it was.
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 2, 2, "", "other"), id)), "OK");
    EXPECT_EQ(download(id, "Hero", "secret1"), text);

    // Loaded once, the copy waits for the next cloud save.
    EXPECT_EQ(answer(cloudLoadUpdateRequest("Hero", id)), "OK");
    // The load update marks the copy as used. An update without a password does not bring it back;
    // only the save with "newpass" does, and it replaces the text and the password together.
    EXPECT_EQ(download(id, "Hero", "secret1"), "EOF");
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 2, 2, "", "other"), id)), "OK");
    EXPECT_EQ(download(id, "Hero", "secret1"), "EOF");
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 2, 2, "newpass", "newer"), id)), "OK");
    EXPECT_EQ(download(id, "Hero", "secret1"), "EOF");
    EXPECT_EQ(download(id, "Hero", "newpass"), "newer");
}

TEST_F(CloudScriptsTest, TheRankingListsTheTopHundredTiesToTheOlderAccountAndTheAskersOwnRank) {
    std::vector<int> ids;
    // Points are i % 10, so 0, 1 and 2 occur eleven times each and 3 to 9 ten times: 33 + 70 = 103
    // accounts, three more than the list holds. `point1` is 200 - i and differs for each account.
    for (int i = 0; i < 103; ++i)
        ids.push_back(registerAccount(upload("P" + std::to_string(i), i % 10, 200 - i)));
    const std::optional<RankingReply> by_points = readRankingReply(ranking(0, ids[100]));
    ASSERT_TRUE(by_points);
    std::vector<std::string> rows;
    std::string piece = by_points->pieces[0];
    // Cuts off one row per round: the condition finds the next <BR>, the body takes the text
    // before it, and the step erases that text with the four characters of the mark.
    for (std::size_t at; (at = piece.find("<BR>")) != std::string::npos; piece.erase(0, at + 4)) {
        rows.push_back(piece.substr(0, at));
    }
    ASSERT_EQ(rows.size(), 100u);
    // Points 9 first, oldest first among equals: P9, P19, P29, ...
    EXPECT_EQ(rows[0], "1,10,P9,2,191,9");
    EXPECT_EQ(rows[1], "2,10,P19,2,181,9");
    // Ten accounts have 9 points, from P9 to P99, so they fill the first ten rows and the eighth
    // points group starts with P8 in the eleventh.
    EXPECT_EQ(rows[9], "10,10,P99,2,101,9");
    EXPECT_EQ(rows[10], "11,10,P8,2,192,8");
    EXPECT_EQ(rows[99].substr(0, 4), "100,");
    // P100 has 0 points and is the youngest of the eleven with 0: the last place, past the list.
    EXPECT_EQ(by_points->own_rank, "103");
    // P102 is the youngest of the eleven with 2 points, after the seventy with 3 to 9.
    EXPECT_EQ(readRankingReply(ranking(0, ids[102]))->own_rank, "81");

    const std::optional<RankingReply> by_slime = readRankingReply(ranking(1, ids[102]));
    ASSERT_TRUE(by_slime);
    // By `point1` the order is that of registration: P0 has 200 and leads, while P102 has 98 and
    // comes last, at 103.
    EXPECT_EQ(by_slime->pieces[0].substr(0, by_slime->pieces[0].find("<BR>")), "1,10,P0,2,200,0");
    EXPECT_EQ(by_slime->own_rank, "103");
}

TEST_F(CloudScriptsTest, ANameWithSqlInItIsStoredAndRankedLiterally) {
    // The game refuses blanks, so the attempt comes with comments for blanks.
    const std::string name = "x');DROP/**/TABLE/**/accounts;--";
    const int id = registerAccount(upload(name, 7, 3));
    // At 26 characters this one is short enough, so its blanks are what gets it refused.
    EXPECT_EQ(answer(cloudAccountRequest(upload("x');DROP TABLE accounts;--", 1, 1), -1)), "ERROR");
    const int quoted = registerAccount(upload("O'Neil\"--", 5, 3));
    EXPECT_EQ(ranking(0, id), "1,10," + name + ",2,3,7<BR>2,10,O'Neil\"--,2,3,5<BR>EOF,1");
    // The password and the save text carry quotes as well, because they reach the store by the
    // same request as the name.
    EXPECT_EQ(answer(cloudAccountRequest(upload(name, 8, 3, "pw'--x", "copy'); --"), id)), "OK");
    EXPECT_EQ(download(id, name, "pw'--x"), "copy'); --");
    EXPECT_GT(quoted, 0);
    EXPECT_GT(create(upload("After", 1, 1)), 0);  // the table is still there
}

TEST_F(CloudScriptsTest, AccountsCopiesAndTheRankingSurviveARestart) {
    const int id = registerAccount(upload("Hero", 50, 5));
    const std::string text = cloud_test::saveText("Hero", 77);
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 50, 5, "secret1", text), id)), "OK");
    const std::string before = ranking(0, id);

    // Both objects are built anew, so whatever still answers correctly below must have come from
    // the file: the ranking, the copy with its password, and the hold on the name.
    open();  // the same file, opened afresh
    EXPECT_EQ(ranking(0, id), before);
    EXPECT_EQ(download(id, "Hero", "secret1"), text);
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 1, 1), -1)), "ERROR");
    EXPECT_EQ(answer(cloudAccountRequest(upload("Hero", 60, 5), id)), "OK");
}

TEST_F(CloudScriptsTest, WrongPasswordsHoldTheAccountBackFromAnywhereEvenForTheRightOne) {
    // Three wrong tries are allowed before the first wait of 2 seconds. The open() that follows is
    // needed for the scripts to work with these numbers.
    limits.account_back_off = {3, std::chrono::seconds(2), std::chrono::minutes(1), std::chrono::hours(1)};
    open();
    const int id = registerAccount(upload("Hero", 1, 1));
    const std::string text = cloud_test::saveText("Hero", 50);
    ASSERT_EQ(answer(cloudAccountRequest(upload("Hero", 1, 1, "secret1", text), id)), "OK");
    const CloudRequest right = cloudDownloadRequest(std::to_string(id), "Hero", "secret1");
    const CloudRequest wrong = cloudDownloadRequest(std::to_string(id), "Hero", "secret2");

    // Each try comes from another address, so no address gathers three failures and the wait can
    // only belong to the account.
    for (const char* client : {"198.51.100.1", "198.51.100.2", "198.51.100.3"}) {
        EXPECT_EQ(full(wrong, client).outcome, "no such copy");
    }
    // Three wrong tries, from three addresses: the account waits 2 s, the right password too.
    const CloudAnswer held = full(right, "198.51.100.4");
    EXPECT_EQ(held.body, "EOF");
    EXPECT_EQ(held.outcome, "account backing off");
    EXPECT_TRUE(held.refused);
    // One millisecond short of 2 seconds the account is still held; at exactly 2000 ms it is free.
    // The refused tries in between did not lengthen the wait, or the next one would not be looked
    // at.
    now += std::chrono::milliseconds(1999);
    EXPECT_EQ(download(id, "Hero", "secret1", "198.51.100.4"), "EOF");
    now += std::chrono::milliseconds(1);
    // Past the wait one more wrong try doubles it to 4 s.
    EXPECT_EQ(full(wrong, "198.51.100.5").outcome, "no such copy");
    now += std::chrono::milliseconds(3999);
    EXPECT_EQ(download(id, "Hero", "secret1", "198.51.100.4"), "EOF");
    now += std::chrono::milliseconds(1);
    EXPECT_EQ(download(id, "Hero", "secret1", "198.51.100.4"), text);
    // The right password cleared the count: three free tries again.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(full(wrong, "198.51.100.6").outcome, "no such copy");
    EXPECT_EQ(download(id, "Hero", "secret1", "198.51.100.6"), text);
}

TEST_F(CloudScriptsTest, AnAddressThatKeepsFailingGets429ForEverythingUntilItsWaitIsOver) {
    // Four failures from one address start a wait of 1 second. The accounts are registered under
    // the empty client name, so that traffic does not count for the guesser.
    limits.address_back_off = {4, std::chrono::seconds(1), std::chrono::minutes(1), std::chrono::hours(1)};
    open();
    const int id = registerAccount(upload("Hero", 1, 1));
    const std::string guesser = "198.51.100.7";
    const CloudRequest ranking = cloudRankingRequest("", -1, 0);
    // Asking without an id, or with one that exists, is no failure.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(answer(ranking, guesser), "1,10,Hero,2,1,1<BR>EOF,0");
    EXPECT_EQ(answer(cloudRankingRequest("", id, 0), guesser), "1,10,Hero,2,1,1<BR>EOF,1");

    CloudFields wrong_phrase = asFields(ranking.fields);
    wrong_phrase[0].second = "not-the-phrase";
    EXPECT_EQ(answer(ranking.script, wrong_phrase, guesser), "EOF");
    const CloudRequest unknown_update = cloudAccountRequest(upload("Nobody", 1, 1), 12345);
    EXPECT_EQ(answer(unknown_update, guesser), "EOF");
    EXPECT_EQ(answer(cloudDataSendRequest(unknown_update), guesser), "EOF");
    // The fourth failure, after the wrong phrase and two requests for an unknown id. The reply
    // looks like that of an ordinary ranking, yet the unknown id in it counts.
    EXPECT_EQ(answer(cloudRankingRequest("", 12345, 0), guesser), "1,10,Hero,2,1,1<BR>EOF,0");

    const CloudAnswer refused = full(ranking, guesser);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body, "");
    EXPECT_EQ(refused.outcome, "address backing off");
    EXPECT_EQ(refused.retry_after, std::chrono::seconds(1));
    EXPECT_EQ(full(cloudDownloadRequest(std::to_string(id), "Hero", ""), guesser).status, 429);
    EXPECT_EQ(answer(ranking, "198.51.100.8"), "1,10,Hero,2,1,1<BR>EOF,0");  // another address

    now += std::chrono::seconds(1);
    EXPECT_EQ(answer(ranking, guesser), "1,10,Hero,2,1,1<BR>EOF,0");
    // One more failure after the wait brings the next one at once, twice as long: 2 seconds
    // instead of 1.
    EXPECT_EQ(answer(cloudLoadUpdateRequest("Nobody", 12345), guesser), "EOF");
    EXPECT_EQ(full(ranking, guesser).retry_after, std::chrono::seconds(2));
}

TEST_F(CloudScriptsTest, AnUnknownIdAnIdWithoutACopyAndAWrongPasswordCostTheSameAndReadTheSame) {
    const int plain = registerAccount(upload("Plain", 1, 1));
    const int saved = registerAccount(upload("Saved", 1, 1));
    ASSERT_EQ(answer(cloudAccountRequest(upload("Saved", 1, 1, "secret1"), saved)), "OK");
    int client = 0;
    const auto check = [&](const char* what, int id, const char* name, const char* password) {
        // The scripts keep a running total of hashing rounds, so the difference is the work of
        // this one request. It must be one full hash in each case; less would let the time taken
        // tell which part was wrong.
        const long long before = scripts->passwordRounds();
        const CloudAnswer reply = full(cloudDownloadRequest(std::to_string(id), name, password),
                                       "client-" + std::to_string(++client));
        EXPECT_EQ(scripts->passwordRounds() - before, kIterations) << what;
        EXPECT_EQ(reply.body, "EOF") << what;
        EXPECT_EQ(reply.status, 200) << what;
        EXPECT_TRUE(reply.refused) << what;
    };
    check("an unknown id", 54321, "Saved", "secret1");
    check("an id without a copy", plain, "Plain", "secret1");
    check("a wrong password", saved, "Saved", "secret2");
    check("a wrong name", saved, "Plain", "secret1");
    // Five wrong tries in all put the account in its back-off, which must not show either.
    for (int i = 0; i < 3; ++i) download(saved, "Saved", "guess", "198.51.100.9");
    check("an account in its back-off", saved, "Saved", "secret1");

    // An update with a password hashes it whether or not the id exists.
    for (const int id : {54321, plain}) {
        const long long before = scripts->passwordRounds();
        answer(cloudAccountRequest(upload("Plain", 1, 1, "secret3"), id), "updater");
        EXPECT_EQ(scripts->passwordRounds() - before, kIterations) << id;
    }
}

TEST(CloudFormBodyTest, DecodesTheGamesEncodingKeepingOrderAndBytes) {
    // The value holds characters with a meaning in the encoding (+, %, &, =) and some outside
    // ASCII; there is also an empty value and a blank in a name. All must come back unchanged.
    const engine::FormFields form = {
        {"pass", "p"}, {"data", "{\"a\":1}\n\xC2\xA5+%&="}, {"demo", ""}, {"x y", "a b"}};
    const CloudFields decoded = decodeFormBody(engine::encodeForm(form));
    EXPECT_EQ(decoded, cloud_test::asFields(form));
    // A plus sign becomes a blank and %41 the letter A. %zz and the cut-off %4 are no valid
    // escapes and stay as they are, the empty part between && is skipped, and c without an equals
    // sign gets an empty value.
    EXPECT_EQ(decodeFormBody("a=1+2&b=%41%zz%4&&c"), (CloudFields{{"a", "1 2"}, {"b", "A%zz%4"}, {"c", ""}}));
}

}  // namespace
