/*
 * Checks how raw server replies become results the game can act on. cloudReplyText first reduces a
 * finished or failed request to a text, with an empty text standing for no usable reply;
 * readPostReply and readRankingReply then interpret such texts, and readRankingRows takes one
 * piece of a ranking apart into rows. cloudWholeNumber and cloudLogPrefix are tested by
 * themselves, for strict number reading and for short log excerpts. All of these run on literal
 * strings, so no server or fixture is needed.
 */
#include "online/CloudReplies.h"

#include <gtest/gtest.h>

#include <string>

#include "online/CloudText.h"

namespace {

TEST(CloudReplyTextTest, OnlyACompletedRequestWithASuccessStatusHasAReply) {
    using engine::HttpState;
    EXPECT_EQ(cloudReplyText(HttpState::Completed, 200, "OK"), "OK");
    // An empty 204 and a failed request both give "", so a caller working from the text cannot
    // tell them apart.
    EXPECT_EQ(cloudReplyText(HttpState::Completed, 204, ""), "");
    EXPECT_EQ(cloudReplyText(HttpState::Completed, 500, "OK"), "");  // an error page is no success
    EXPECT_EQ(cloudReplyText(HttpState::Completed, 404, "12"), "");
    EXPECT_EQ(cloudReplyText(HttpState::Completed, 302, "OK"), "");
    EXPECT_EQ(cloudReplyText(HttpState::Failed, 0, ""), "");
    EXPECT_EQ(cloudReplyText(HttpState::Cancelled, 200, "OK"), "");
    // A request still under way reads like a failed one, so callers must wait for it to finish
    // before asking for the text.
    EXPECT_EQ(cloudReplyText(HttpState::Running, 0, ""), "");
    EXPECT_EQ(cloudReplyText(engine::HttpRequest{}), "");
}

TEST(PostReplyTest, FailuresNamesInUseAndSuccessForEveryMode) {
    for (const CloudPostMode mode :
         {CloudPostMode::Create, CloudPostMode::Update, CloudPostMode::DataSend, CloudPostMode::LoadUpdate}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EXPECT_EQ(readPostReply("", mode).outcome, PostOutcome::Unreachable);
        // "EOF" counts as a failure only as the whole reply: "EOF " with a trailing blank is
        // accepted below. "ERROR" is instead found anywhere in the text, but in capitals only, so
        // "error" is accepted as well.
        EXPECT_EQ(readPostReply("EOF", mode).outcome, PostOutcome::Unreachable);
        EXPECT_EQ(readPostReply("ERROR", mode).outcome, PostOutcome::NameInUse);
        EXPECT_EQ(readPostReply("ERROR: taken", mode).outcome, PostOutcome::NameInUse);
        EXPECT_EQ(readPostReply("name taken ERROR!", mode).outcome, PostOutcome::NameInUse);
    }
    // Any other text counts as success except for a create, which needs an id.
    EXPECT_EQ(readPostReply("OK", CloudPostMode::Update).outcome, PostOutcome::Accepted);
    EXPECT_EQ(readPostReply("EOF ", CloudPostMode::DataSend).outcome, PostOutcome::Accepted);
    EXPECT_EQ(readPostReply("error", CloudPostMode::LoadUpdate).outcome, PostOutcome::Accepted);
}

TEST(PostReplyTest, ACreateReplyIsANewIdFromZeroUpOrElseNoReply) {
    struct Case {
        const char* reply;
        bool accepted;
        int id;
    };
    // Whitespace around the number and leading zeros are tolerated, so "000123" gives 123.
    // Anything else beside the digits, a negative value, or a value above 2147483647 makes the
    // create unreachable and leaves the id at -1.
    const Case cases[] = {
        {"1", true, 1},
        {"2147483647", true, 2147483647},
        {"0", true, 0},
        {"000123", true, 123},
        {"123\n", true, 123},
        {" 77 ", true, 77},
        {"-3", false, -1},  // a negative id would go out as a create again, for ever
        {"-1", false, -1},
        {"2147483648", false, -1},
        {"99999999999999999999", false, -1},
        {"abc", false, -1},
        {"12a", false, -1},
        {"1 2", false, -1},
        {"+5", false, -1},
        {"-", false, -1},
        {" ", false, -1},
        {"OK", false, -1},
    };
    for (const Case& c : cases) {
        const PostReply reply = readPostReply(c.reply, CloudPostMode::Create);
        EXPECT_EQ(reply.outcome, c.accepted ? PostOutcome::Accepted : PostOutcome::Unreachable) << c.reply;
        EXPECT_EQ(reply.user_id, c.id) << c.reply;
    }
}

TEST(RankingReplyTest, RowsOwnRankAndPiecesOfTheExampleReply) {
    // The rows end at "EOF"; what follows is piece 1, here ",7". Split at the comma it has an
    // empty first field and "7" as its second, which is the player's own rank.
    const std::string reply = "1,50,Alpha,3,12,9000<BR>2,40,Beta,5,30,8000<BR>EOF,7";
    const std::optional<RankingReply> ranking = readRankingReply(reply);
    // Must be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(ranking);
    ASSERT_EQ(ranking->pieces.size(), 2u);
    EXPECT_EQ(ranking->pieces[0], "1,50,Alpha,3,12,9000<BR>2,40,Beta,5,30,8000<BR>");
    EXPECT_EQ(ranking->pieces[1], ",7");
    EXPECT_EQ(ranking->own_rank, "7");
}

TEST(RankingReplyTest, TheOwnRankIsTheSecondCommaFieldOfPieceOne) {
    struct Case {
        const char* reply;
        const char* own_rank;  // nullptr: no ranking (comment 24/5)
    };
    // "rowsEOF," still yields a ranking, with an empty own rank, because the comma creates a
    // second field. "rowsEOF7" has no comma, hence no second field and no ranking at all.
    const Case cases[] = {
        {"EOF,3", "3"},
        {"rowsEOFx,12,extra", "12"},
        {"rowsEOF,", ""},
        {"rowsEOF,0", "0"},
        {"aEOF,5EOF,9", "5"},  // every "EOF" cuts; piece 1 is the one between
        {"", nullptr},
        {"EOF", nullptr},
        {"rows without the marker", nullptr},
        {"rowsEOF", nullptr},
        {"rowsEOF7", nullptr},
        {"rowsEOFEOF,7", nullptr},  // piece 1 is empty
    };
    for (const Case& c : cases) {
        const std::optional<RankingReply> ranking = readRankingReply(c.reply);
        // Cases without a ranking leave the loop here, before the optional is dereferenced and
        // before the null pointer could be compared as a string.
        if (!c.own_rank) {
            EXPECT_FALSE(ranking) << c.reply;
            continue;
        }
        ASSERT_TRUE(ranking) << c.reply;
        EXPECT_EQ(ranking->own_rank, c.own_rank) << c.reply;
    }
    // Two markers cut the text into "a", ",5" and ",9".
    EXPECT_EQ(readRankingReply("aEOF,5EOF,9")->pieces.size(), 3u);
}

TEST(RankingReplyTest, RowsAreReadWholeAndDamagedOnesLeftOut) {
    struct Case {
        const char* piece;
        std::vector<int> ranks;  // of the rows read, in order
    };
    // A damaged row is dropped alone and its neighbours survive: with "1,50,Alpha" cut short, rank
    // 2 is still read. A row needs six fields, and the numeric ones must be whole numbers in the
    // int range.
    const Case cases[] = {
        {"1,50,Alpha,3,12,9000<BR>2,40,Beta,5,30,8000<BR>", {1, 2}},
        {"1,50,Alpha,3,12,9000<BR><BR>2,40,Beta,5,30,8000", {1, 2}},  // empty pieces are no rows
        {"", {}},
        {"<BR><BR>", {}},
        {"1,50,Alpha<BR>2,40,Beta,5,30,8000", {2}},               // too few fields
        {"x,50,Alpha,3,12,9000<BR>3,4.5,Gamma,3,12,9000", {}},    // not whole numbers
        {"4,50,Delta,3,12,99999999999", {}},                     // past the int range
        {"5,50,Eps,99,12,9000,extra", {5}},                       // a seventh field is not read
        {"0,1,Zero,0,0,0<BR>-3,1,Minus,0,0,0", {0, -3}},         // the list decides what to show
    };
    for (const Case& c : cases) {
        std::vector<int> ranks;
        for (const RankingRow& row : readRankingRows(c.piece)) ranks.push_back(row.rank);
        EXPECT_EQ(ranks, c.ranks) << c.piece;
    }
    // Pins the column order: rank, level, name, job, slime, points. Tags in the name are kept as
    // they came.
    const std::vector<RankingRow> rows = readRankingRows("7,41,<b>Arus</b>,2,17,9000");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].level, 41);
    EXPECT_EQ(rows[0].name, "<b>Arus</b>");
    EXPECT_EQ(rows[0].job, 2);
    EXPECT_EQ(rows[0].slime, 17);
    EXPECT_EQ(rows[0].points, 9000);
}

TEST(CloudLogPrefixTest, AtMostThirtyTwoCharactersWithControlsAndBrokenBytesReplaced) {
    EXPECT_EQ(cloudLogPrefix(""), "");
    EXPECT_EQ(cloudLogPrefix("EOF"), "EOF");
    EXPECT_EQ(cloudLogPrefix(std::string(100, 'x')), std::string(32, 'x'));
    // Carriage return and line feed each become one "?", so a reply cannot start a new line in the
    // log.
    EXPECT_EQ(cloudLogPrefix("<html>\r\nfake: line"), "<html>??fake: line");
    // The explicit length of 3 is needed, as a plain literal would end at the zero byte and drop
    // the "b".
    EXPECT_EQ(cloudLogPrefix(std::string("a\0b", 3)), "a?b");
    EXPECT_EQ(cloudLogPrefix("\xEF\xBB\xBF{\"data_json\""),
              "\xEF\xBB\xBF{\"data_json\"");                  // a BOM stays one character
    EXPECT_EQ(cloudLogPrefix("\xC2\x85x"), "?x");             // a C1 control
    // Each bad byte gets its own "?": one for FF, one for C3 because "x" cannot continue it, and
    // two for the unfinished E3 81.
    EXPECT_EQ(cloudLogPrefix("\xFF\xC3x\xE3\x81"), "??x??");  // stray and cut-off bytes
    // Characters, not bytes: 40 kana give 32 kana.
    std::string kana;
    for (int i = 0; i < 40; ++i) kana += "あ";
    // Each kana takes three bytes in UTF-8, so the expected text is the first 96 of 120 bytes.
    EXPECT_EQ(cloudLogPrefix(kana), kana.substr(0, 32 * 3));
}

TEST(CloudWholeNumberTest, DigitsWithAnOptionalSignInTheIntRange) {
    EXPECT_EQ(cloudWholeNumber("-1"), -1);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(cloudWholeNumber("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(cloudWholeNumber("-2147483649"), std::nullopt);
    EXPECT_EQ(cloudWholeNumber("--1"), std::nullopt);
    EXPECT_EQ(cloudWholeNumber("1e3"), std::nullopt);
    EXPECT_EQ(cloudWholeNumber("１２"), std::nullopt);  // full-width digits
    EXPECT_EQ(cloudWholeNumber(""), std::nullopt);
}

}  // namespace
